#pragma once
// The main window Tovarek2: the whole running station. It owns the station record, the
// voices and the subsystems (the station clock, the trains, the view, the boards, the
// bells, the menus, the start-up and settings windows) and the one element table of the
// three windows. Its methods keep the names the station's behaviour gives its handlers
// and operations, as short forwards to the subsystem that does the work. Front ends read
// what they show through the const accessors and the element table, and act through the
// input methods, run by the Runner; what the station tells them waits in its outbox until
// they drain it after the call. UI thread only; no call blocks.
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
#include "platform/outbox.h"
#include "platform/program_folder.h"
#include "platform/program_folders.h"
#include "platform/sound_output.h"
#include "record/station_record.h"
#include "record/station_voices.h"
#include "station/clock_step_watch.h"
#include "station/day_period.h"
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

// What a front end's input came to: refused, and why, or carried out, and what it did.
// What followed from it for the front end (a window shown, an error, a load) is in the
// outbox.
struct InputOutcome {
  enum class Did {
    Nothing,  // refused
    Raised,   // a click raised `command`
    Typed,    // text reached a text box
    Closed,   // a close box was pressed
    Chose,    // the start-up window's lists changed their choice
    Boarded,  // a double click on a file chose it and pressed "乗車"
  };
  InputRefusal refusal = InputRefusal::None;
  Did did = Did::Nothing;
  Command command = Command::None;  // what a click raised

  static InputOutcome refused(InputRefusal why) { return {why, Did::Nothing, Command::None}; }
  bool carriedOut() const { return refusal == InputRefusal::None; }
  bool operator==(InputRefusal r) const { return refusal == r; }
};

class Tovarek2 {
 public:
  // `clock` gives the computer's time of day (the station clock runs from it) and the
  // tick; sound and clock must outlive the station. What the station tells its front end
  // waits in outbox().
  Tovarek2(const Clock& clock, SoundOutput& sound, ProgramFolder folder);
  // Every program folder offered; the chooser's drive list picks the one a station loads from.
  Tovarek2(const Clock& clock, SoundOutput& sound, ProgramFolders folders);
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
  // gone to the outbox, and for a first load the program has been told to end
  // with status 1.
  bool Form_Load();
  // The named station is loaded; returns the error message instead of reporting it.
  std::optional<std::string> loadStation(const std::string& name);

  // ---- The main loop, the clock tick, bells, menus ----------------------------------------
  // One pass after its pacing: one `now`, the trains move, the boards roll over as trains
  // leave, the day period picks its picture and ambient sound, the view is composed.
  void mainLoopPass();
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
  // The screen wakes after its hours off: the station is set up for the current second as
  // a load sets it up, from what is already loaded, so it shows what a fresh start would.
  // The sounds play on as they were.
  void setUpForNow();

  // Why the station is set up for a time of day: a station just loaded, or a running one
  // whose clock was moved (時間, or the computer's clock stepped).
  enum class SetUpFor { Load, NewTime };
  // The station as it stands at `now`: board texts, the boards for its minute, every train
  // where the day's passes would have brought it, the view drawn afresh. A running station
  // first silences its board and period sounds and hides the board's cover strips. From
  // here on the clock is watched for steps.
  void setUpForTime(const LocalTime& now, SetUpFor why);

  // The behaviour's own operations, each carried out by its subsystem.
  void MoveTrainsFirstHalf() { trains_.MoveTrainsFirstHalf(); }
  void MoveTrainsSecondHalf() { trains_.MoveTrainsSecondHalf(); }
  void PlaceRow(int b, int r, int k) { boards_.PlaceRow(b, r, k); }
  void FillBoard(int b, int j) { boards_.FillBoard(b, j); }
  void AnimateRow(int b, int r) { boards_.AnimateRow(b, r); }
  void ComposeTrackPicture() { view_.ComposeTrackPicture(); }

  // ---- Input from a front end, by the element table's names ------------------------------
  // A click on an element: runs the command the table gives it.
  InputOutcome click(WindowId window, std::string_view element);
  void raise(Command command);
  // Text typed into a text box (the settings window's time boxes).
  InputOutcome type(WindowId window, std::string_view element, const std::string& text);
  // A window's own close box.
  InputOutcome closeBox(WindowId window);
  // The start-up window's lists: a file clicked or double-clicked, a drive or folder
  // chosen.
  InputOutcome select(const std::string& file);
  InputOutcome doubleClick(const std::string& file);
  InputOutcome chooseDrive(const std::filesystem::path& drive);
  InputOutcome chooseFolder(const std::filesystem::path& folder);

  // ---- What front ends read ------------------------------------------------------------
  const ElementTable& elements() const { return elements_; }
  // Whether the last pass changed nothing at all: no train moved or changed its picture,
  // no element changed, no board or ambient sound was started, stopped or rewound. Every
  // rule of a pass reads only the station's state and the whole second, so the passes
  // left in that second would change nothing either.
  bool lastPassChangedNothing() const { return lastPassQuiet_; }
  // Whether passes look for that at all: only a front end that sleeps through quiet passes
  // pays for looking.
  void noticeQuietPasses(bool notice) {
    noticeQuiet_ = notice;
    lastPassQuiet_ = false;
  }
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
  // The program folder the chooser loads from: the one the running station came from.
  const ProgramFolder& programFolder() const { return startup_.programFolder(); }
  const std::string& loadedStation() const { return loadedStation_; }
  std::uint64_t passes() const { return passes_; }  // passes since the start
  // The program's end, once asked for: its exit status. The first end asked for holds.
  std::optional<int> endStatus() const { return endStatus_; }
  bool ended() const { return endStatus_.has_value(); }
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
  void showError(ErrorKind kind, const std::string& message) {
    outbox_.post(ErrorShown{kind, message});
  }
  // The program ends at once with this status.
  void endProgram(int status);

  // What the station has told its front end since the front end last drained it.
  Outbox& outbox() { return outbox_; }

 private:
  void setMainWindowState(WindowState state);
  // What a pass can change, folded into one number (see lastPassChangedNothing).
  std::uint64_t passFingerprint() const;
  void boardTrain();  // "乗車", and the double click on a file

  Outbox outbox_;
  SoundOutput& sound_;
  ProgramFolders programFolders_;
  StationRecord record_;
  StationVoices voices_;
  StationClock clock_;
  Trains trains_;
  TrackView view_;
  Boards boards_;
  DayPeriod dayPeriod_;
  Bells bells_;
  MainMenus menus_;
  StartupWindow startup_;
  SettingsWindow settings_;
  ElementTable elements_;

  WindowState mainWindowState_ = WindowState::Unloaded;
  std::string title_;
  ClockStepWatch clockSteps_;
  std::string loadedStation_;
  std::uint64_t passes_ = 0;
  bool drawView_ = true;
  bool lastPassQuiet_ = false;
  bool noticeQuiet_ = false;
  std::optional<int> endStatus_;

  friend struct Tovarek2Testing;
};
