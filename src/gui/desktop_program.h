#pragma once
// The desktop front end: Qt's ordinary event loop drives the station's Runner. One
// single-shot timer wakes the runner at its next deadline (a pass or a clock tick),
// without busy waiting; clicks, typed text and menu commands go to the station through
// the runner and the element table. After every wake and every input the windows are
// brought in line with the station: widgets are created, shown or hidden as the
// station's window states say, and refreshed where their elements moved. The program also
// keeps what belongs to the person at the screen rather than to the station: the main
// window's size, place and fullscreen, the sound's volume and mute, remembered between
// runs in a settings file. UI thread only.
#include <QObject>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/desktop_settings.h"
#include "gui/main_window.h"
#include "gui/pack_drops.h"
#include "gui/qt_window_system.h"
#include "gui/settings_dialog.h"
#include "gui/startup_window_view.h"
#include "platform/mixer.h"
#include "platform/program_folders.h"
#include "station/runner.h"
#include "station/tovarek2.h"

class DesktopProgram : public QObject {
 public:
  struct Options {
    std::optional<std::string> station;                 // a station file name to load at once
    std::optional<std::filesystem::path> stationDrive;  // the program folder that holds it
    std::optional<std::string> snapshot;
    std::optional<double> quitAfterSeconds;
    bool interactiveErrors = true;  // false: errors only go to standard error (tests)
    bool fullScreen = false;        // the main window fills the screen from the start
    // Where the window, the sound and the station boarded last are remembered between runs
    // (a QSettings INI file); empty: nothing is.
    std::string settingsFile;
    Mixer* mixer = nullptr;    // what the volume and mute act on; null: no sound at all
    std::string soundProblem;  // why no sound device could be opened, said once
    // The program folders offered afresh, after a pack is installed or removed; null when
    // they never change (--data).
    std::function<ProgramFolders()> findFolders;
  };

  // `tickClock` is the clock whose monotonic tick paces the passes.
  DesktopProgram(Tovarek2& station, const Clock& tickClock, QtWindowSystem& windows,
                 Options options);
  ~DesktopProgram() override;

  // Opens the start-up window, or loads --station at once. Call from the event loop.
  void start();
  // What the program ends with: by default the event loop is left with the status.
  void setEndHandler(std::function<void(int)> onEnd) { onEnd_ = std::move(onEnd); }
  std::optional<int> endStatus() const { return endStatus_; }

  MainWindow* mainWindow() const { return mainWindow_.get(); }
  StartupWindowView* startupView() const { return startup_.get(); }
  SettingsDialog* settingsDialog() const { return settings_.get(); }
  const Runner& runner() const { return runner_; }
  const QTimer& wakeTimer() const { return wake_; }
  const std::vector<std::string>& errorsShown() const { return errorsShown_; }
  // Messages that told the user something without stopping anything (no sound device).
  const std::vector<std::string>& noticesShown() const { return noticesShown_; }
  const DesktopSettings& remembered() const { return remembered_; }

  // What the wake timer does: everything due runs, the windows follow, the next wake is
  // set (public so tests can wake it on a virtual clock).
  void wake();
  // The end of a --quit-after run: the snapshot, if asked for, then the end.
  void finishRun();

 private:
  struct LaterDeleter {
    void operator()(QObject* o) const { o->deleteLater(); }
  };
  template <class W>
  using Owned = std::unique_ptr<W, LaterDeleter>;

  // Runs the user's input through the runner, then brings everything in line.
  void input(const std::function<void()>& action);
  // Carries out what the station told the window system, then the windows and the wake.
  void follow();
  void reconcile();
  void schedule();
  void showError(ErrorKind kind, const std::string& message);
  void showNotice(const std::string& message);
  void bringForward(WindowId window);
  void rememberBoardedStation();
  void showMainWindow();
  void rememberWindow();
  void toggleMute();
  void stepVolume(int steps);
  void applySound();
  // A station pack from a file or folder, installed in one step; the result is said.
  void installPack(const std::filesystem::path& source);
  void chooseAndInstallPack();
  void chooseAndRemovePack();
  void endProgram(int status);
  void finish(int status);
  bool saveSnapshot();

  Tovarek2& station_;
  const Clock& clock_;
  QtWindowSystem& windows_;
  Options options_;
  Runner runner_;
  QTimer wake_;
  Owned<MainWindow> mainWindow_;
  Owned<StartupWindowView> startup_;
  Owned<SettingsDialog> settings_;
  PackDrops drops_{[this](const std::filesystem::path& p) { installPack(p); }};
  std::function<void(int)> onEnd_;
  std::optional<int> endStatus_;
  std::optional<int> endAfterError_;
  int errorBoxesOpen_ = 0;
  bool ending_ = false;
  std::vector<std::string> errorsShown_;
  std::uint64_t loadsSeen_ = 0;
  std::vector<std::string> noticesShown_;
  DesktopSettings remembered_;
};

// The first line of an error box: what failed, in the interface's language; the message
// with the file, value and position stands below it.
const char* errorHeadline(ErrorKind kind);
