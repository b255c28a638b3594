#pragma once
// The desktop front end: Qt's ordinary event loop drives the station's Runner. One
// single-shot timer wakes the runner at its next deadline (a pass or a clock tick),
// without busy waiting; clicks, typed text and menu commands go to the station through
// the runner and the element table. After every wake and every input what the station
// posted to its outbox is carried out, in order, and the windows are brought in line with
// the station: widgets are created, shown or hidden as the station's window states say,
// and refreshed where their elements moved. The program also
// keeps what belongs to the person at the screen rather than to the station: the main
// window's size, place and fullscreen, the sound's volume and mute, remembered between
// runs in a settings file, saved also when the session ends under the program; and it
// keeps the display lit while the station fills the screen. UI thread only.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/desktop_settings.h"
#include "gui/display_sound_dialog.h"
#include "gui/findings_panel.h"
#include "gui/help_menu.h"
#include "gui/main_window.h"
#include "gui/pack_drops.h"
#include "gui/screen_saver_inhibitor.h"
#include "gui/settings_dialog.h"
#include "gui/startup_window_view.h"
#include "gui/station_watcher.h"
#include "platform/mixer.h"
#include "platform/program_folders.h"
#include "station/runner.h"
#include "station/tovarek2.h"

class DesktopProgram : public QObject {
 public:
  // How long a notice stays in a window's title.
  static constexpr int kNoticeMs = 10'000;

  struct Options {
    std::optional<std::string> station;                 // a station file name to load at once
    std::optional<std::filesystem::path> stationDrive;  // the program folder that holds it
    std::optional<std::string> snapshot;
    std::optional<double> quitAfterSeconds;
    bool interactiveErrors = true;  // false: errors only go to standard error (tests)
    bool fullScreen = false;        // the main window fills the screen from the start
    bool watch = false;             // the running station reloads when one of its files is saved
    // Where the window, the sound and the station boarded last are remembered between runs
    // (a QSettings INI file); empty: nothing is.
    std::string settingsFile;
    Mixer* mixer = nullptr;    // what the volume and mute act on; null: no sound at all
    std::string soundProblem;  // why no sound device could be opened, said once
    int noticeMs = kNoticeMs;
    // Held off while the main window fills the screen; null: the screen saver is let be.
    ScreenSaverInhibitor* screenSaver = nullptr;  // how long a notice stays in a window's title
    AboutFacts about;                             // what the ヘルプ menu shows and opens
    // The program folders offered afresh, after a pack is installed or removed; null when
    // they never change (--data).
    std::function<ProgramFolders()> findFolders;
  };

  // `tickClock` is the clock whose monotonic tick paces the passes.
  DesktopProgram(Tovarek2& station, const Clock& tickClock, Options options);
  ~DesktopProgram() override;

  // Opens the start-up window, or loads --station at once. Call from the event loop.
  void start();
  // What the program ends with: by default the event loop is left with the status.
  void setEndHandler(std::function<void(int)> onEnd) { onEnd_ = std::move(onEnd); }

  MainWindow* mainWindow() const { return mainWindow_.get(); }
  StartupWindowView* startupView() const { return startup_.get(); }
  SettingsDialog* settingsDialog() const { return settings_.get(); }
  // The desktop's own window 表示と音…, once it has been opened.
  DisplaySoundDialog* displaySoundDialog() const { return displaySound_.get(); }
  void openDisplaySound();
  const Runner& runner() const { return runner_; }
  const QTimer& wakeTimer() const { return wake_; }
  const std::vector<std::string>& errorsShown() const { return errorsShown_; }
  // Messages that told the user something without stopping anything (no sound device).
  const std::vector<std::string>& noticesShown() const { return noticesShown_; }
  const DesktopSettings& remembered() const { return remembered_; }
  // The watch on the running station's files (--watch, 設定 ▸ 編集中の駅を監視).
  void setWatching(bool on);
  bool watching() const { return watching_; }
  const StationWatcher& watcher() const { return watcher_; }
  // What the last refused reload showed; null or hidden after a good one.
  const FindingsPanel* findingsPanel() const { return findings_.data(); }
  // What the watch does when the files have settled: the running station is loaded again
  // at the time it shows; a refusal keeps it and shows the findings.
  void reloadWatched();

  // What the wake timer does: everything due runs, the windows follow, the next wake is
  // set (public so tests can wake it on a virtual clock).
  void wake();
  // The station file boarded last, as `settingsFile` remembers it; empty if none.
  static QString lastStation(const std::string& settingsFile);
  // The end of a --quit-after run: the snapshot, if asked for, then the end.
  void finishRun();
  // The session ends under the program (a signal, a logout): the window and the sound are
  // saved and the program ends with `status` at once, even over an error box.
  void endSession(int status);
  // Writes the window's size, place and fullscreen, the volume and the mute to the settings
  // file now (a logout's save request, a display about to be lost).
  void saveNow();

 private:
  struct LaterDeleter {
    void operator()(QObject* o) const { o->deleteLater(); }
  };
  template <class W>
  using Owned = std::unique_ptr<W, LaterDeleter>;

  // Runs the user's input through the runner, then brings everything in line.
  void input(const std::function<void()>& action);
  // Carries out what the station posted, then the windows and the wake. The hours of the
  // night are followed too, unless the caller has just done so.
  void follow(bool homeFollowed = false);
  // Carries out every message of the station's outbox, oldest first; errors also go to
  // standard error.
  void deliver();
  // One loop over the three windows: each view made, shown, hidden or thrown away as the
  // station's state for its window says.
  void reconcile();
  QWidget* viewOf(WindowId window) const;
  QWidget* createView(WindowId window);
  void present(WindowId window);
  void discardView(WindowId window);
  void schedule();
  void showError(ErrorKind kind, const std::string& message);
  void showNotice(const std::string& message);
  void bringForward(WindowId window);
  void rememberBoardedStation(const std::string& station);
  void showMainWindow();
  void rememberWindow();
  void toggleMute();
  void stepVolume(int steps);
  void applySound();
  void keepDisplayOn();
  void takeDisplaySound(const DesktopSettings& chosen);
  // The hours of the night on the station's clock: quiet sound, a sleeping screen, dimming,
  // the burn-in shift.
  void followHome();
  // A station pack from a file or folder, installed in one step; the result is said.
  void installPack(const std::filesystem::path& source);
  void chooseAndInstallPack();
  void chooseAndRemovePack();
  void endProgram(int status);
  void finish(int status);
  bool saveSnapshot();

  Tovarek2& station_;
  const Clock& clock_;
  Options options_;
  Runner runner_;
  QTimer wake_;
  Owned<MainWindow> mainWindow_;
  Owned<StartupWindowView> startup_;
  Owned<SettingsDialog> settings_;
  Owned<DisplaySoundDialog> displaySound_;
  PackDrops drops_{[this](const std::filesystem::path& p) { installPack(p); }};
  std::function<void(int)> onEnd_;
  bool exitAsked_ = false;  // the event loop has been told to end
  std::optional<int> endAfterError_;
  int errorBoxesOpen_ = 0;
  bool ending_ = false;
  std::vector<std::string> errorsShown_;
  std::vector<std::string> noticesShown_;
  DesktopSettings remembered_;
  bool watching_ = false;
  bool watchStale_ = true;  // a station was loaded since the watch last looked
  std::uint64_t stationsLoaded_ = 0;
  StationWatcher watcher_;
  QPointer<FindingsPanel> findings_;
  void followWatchedStation();
};

// The first line of an error box: what failed, in the interface's language; the message
// with the file, value and position stands below it.
const char* errorHeadline(ErrorKind kind);
