#pragma once
// The main window Tovarek2: the whole running station. It owns the station record, the
// voices and the subsystems (the station clock, the trains, the view, the boards, the
// bells, the menus, the start-up and settings windows) and the one element table of the
// three windows. Its methods keep the names the station's behaviour gives its handlers
// and operations, as short forwards to the subsystem that does the work. Front ends read
// what they show through the const accessors and the element table, and act through the
// input methods, run by the Runner. UI thread only; no call blocks.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "boards/boards.h"
#include "clock/bells.h"
#include "clock/station_clock.h"
#include "engine/trains.h"
#include "platform/clock.h"
#include "platform/program_folder.h"
#include "platform/program_folders.h"
#include "platform/sound_output.h"
#include "platform/window_system.h"
#include "record/station_record.h"
#include "record/station_voices.h"
#include "view/track_view.h"
#include "windows/element_table.h"
#include "windows/main_menus.h"
#include "windows/settings_window.h"
#include "windows/startup_window.h"

// Why a front end's input was not carried out.
enum class InputRefusal {
  None,            // carried out
  NoSuchWindow,    // no window of that name
  NoSuchElement,   // the window has no such element, or it takes no such input
  WindowNotShown,  // the window is not on screen
  SettingsOpen,    // the modal settings window holds the main window
};

class Tovarek2 {
 public:
  // `clock` gives the computer's time of day (the station clock runs from it) and the
  // tick; sound, window system and clock must outlive the station.
  Tovarek2(const Clock& clock, SoundOutput& sound, WindowSystem& windows, ProgramFolder folder);
  // Every program folder offered; the chooser's drive list picks the one a station loads from.
  Tovarek2(const Clock& clock, SoundOutput& sound, WindowSystem& windows, ProgramFolders folders);
  Tovarek2(const Tovarek2&) = delete;
  Tovarek2& operator=(const Tovarek2&) = delete;

  // ---- The program starts: the start-up window is loaded and shown -------------------
  void start();
  // The station clock reads this time of day now and runs on from it (--at).
  void startClockAt(std::int64_t msOfDay) { clock_.startAt(msOfDay); }
  // The station the chooser chooses when it lists the station folder, if listed (the
  // desktop program's last boarded); otherwise it chooses the first.
  void preferStation(std::string name) { startup_.setPreferred(std::move(name)); }

  // ---- Load and start ------------------------------------------------------------------
  // Loads the start-up window's chosen station and starts it: trains placed, boards set
  // for the load's minute, title, window shown; the runner then runs the passes. Returns
  // false when the load failed: the running station, if any, is untouched, the error has
  // gone to the window system, and for a first load the program has been told to end
  // with status 1.
  bool Form_Load();
  // The named station is loaded; returns the error message instead of reporting it.
  std::optional<std::string> loadStation(const std::string& name);

  // ---- The main loop, the clock tick, bells, menus ----------------------------------------
  // One pass after its pacing: one `now`, the trains move, the boards roll over as trains
  // leave, the day period picks its picture and ambient sound, the view is composed.
  void MainLoopPass();
  void TMC_Timer();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void Command7_Click();
  void Command8_Click();
  void IDMNew_Click();
  void IDMExit_Click();
  void IDMSet2_Click();
  void Chang_Click();
  void Form_QueryUnload();
  // "時間" of the settings window: the station clock now reads this time of day, and the
  // station is set up for it as a load would, without reading any file.
  void setStationTime(int hour, int minute, int second);

  // The behaviour's own operations, each carried out by its subsystem.
  void PlaceTrains() { trains_.PlaceTrains(loadSecond_); }
  void MoveTrainsFirstHalf() { trains_.MoveTrainsFirstHalf(); }
  void MoveTrainsSecondHalf() { trains_.MoveTrainsSecondHalf(); }
  void PlaceRow(int b, int r, int k) { boards_.PlaceRow(b, r, k); }
  void FillBoard(int b, int j) { boards_.FillBoard(b, j); }
  void AnimateRow(int b, int r) { boards_.AnimateRow(b, r); }
  void ComposeTrackPicture() { view_.ComposeTrackPicture(); }

  // ---- Input from a front end, by the element table's names ------------------------------
  // A click on an element: runs the command the table gives it.
  InputRefusal click(WindowId window, std::string_view element);
  void raise(Command command);
  // Text typed into a text box (the settings window's time boxes).
  InputRefusal type(WindowId window, std::string_view element, const std::string& text);
  // A window's own close box.
  InputRefusal closeBox(WindowId window);
  // The start-up window's lists: a file clicked or double-clicked, a drive or folder
  // chosen.
  InputRefusal select(const std::string& file);
  InputRefusal doubleClick(const std::string& file);
  InputRefusal chooseDrive(const std::filesystem::path& drive);
  InputRefusal chooseFolder(const std::filesystem::path& folder);

  // ---- What front ends read ------------------------------------------------------------
  const ElementTable& elements() const { return elements_; }
  const StationRecord& record() const { return record_; }
  const StationVoices& voices() const { return voices_; }
  const Trains& trains() const { return trains_; }
  const TrackView& view() const { return view_; }
  const Boards& boards() const { return boards_; }
  const StationClock& stationClock() const { return clock_; }
  const StartupWindow& startupWindow() const { return startup_; }
  const SettingsWindow& settingsWindow() const { return settings_; }
  const ProgramFolders& programFolders() const { return programFolders_; }
  // A pack was installed or removed: the chooser's drive list follows.
  void setProgramFolders(ProgramFolders folders);
  WindowState windowState(WindowId window) const;
  const std::string& title() const { return title_; }
  const std::string& loadedStation() const { return loadedStation_; }
  std::uint64_t loads() const { return loads_; }    // stations loaded since the start
  std::uint64_t passes() const { return passes_; }  // passes since the start
  bool ended() const { return ended_; }
  int exitStatus() const { return exitStatus_; }
  // One reading of the station clock, and its current second of the day, 0..86399.
  LocalTime stationTime() const { return clock_.time().localTime(); }
  double currentSecond() const { return stationTime().secondOfDay(); }
  // No pass may start while the modal settings window is open.
  bool passesHeld() const { return settings_.isOpen(); }
  bool stationRunning() const { return mainWindowState_ != WindowState::Unloaded; }

  // A day-long headless run may leave the station view undrawn; everything else of a pass
  // happens as always.
  void setDrawView(bool draw) {
    if (draw && !drawView_) view_.invalidate();
    drawView_ = draw;
  }
  // A failure the user is to see; the running station goes on.
  void showError(ErrorKind kind, const std::string& message) { windows_.showError(kind, message); }
  // The program ends at once with this status.
  void endProgram(int status);

 private:
  void setMainWindowState(WindowState state);
  void boardTrain();  // "乗車", and the double click on a file
  void followDayPeriod(double now);

  SoundOutput& sound_;
  WindowSystem& windows_;
  ProgramFolders programFolders_;
  StationRecord record_;
  StationVoices voices_;
  StationClock clock_;
  Trains trains_;
  TrackView view_;
  Boards boards_;
  Bells bells_;
  MainMenus menus_;
  StartupWindow startup_;
  SettingsWindow settings_;
  ElementTable elements_;

  WindowState mainWindowState_ = WindowState::Unloaded;
  std::string title_;
  double loadSecond_ = 0;  // the load's one reading of the clock, whole seconds of day
  double loadMinute_ = 0;  // the same without its seconds
  std::string loadedStation_;
  std::uint64_t loads_ = 0;
  std::uint64_t passes_ = 0;
  bool drawView_ = true;
  bool ended_ = false;
  int exitStatus_ = 0;

  friend struct Tovarek2Testing;
};
