#pragma once
// The one way tests reach inside a running station: set up a timetable, a voice or a
// bitmap without a station file, and look at state no front end sees (motion, the
// station clock's offset). A friend of Tovarek2 and of every subsystem it
// owns; tests only, UI thread only, like the station itself.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "station/tovarek2.h"

struct Tovarek2Testing {
  // ---- The station's own state ------------------------------------------------------------
  static StationRecord& record(Tovarek2& m) { return m.record_; }
  static StationVoices& voices(Tovarek2& m) { return m.voices_; }
  static std::string& title(Tovarek2& m) { return m.title_; }
  // Sets the main window's state as a load would leave it, without telling the window
  // system.
  static void setMainWindowState(Tovarek2& m, WindowState state) { m.mainWindowState_ = state; }

  // ---- Trains ---------------------------------------------------------------------------------
  static Trains& trains(Tovarek2& m) { return m.trains_; }
  static TrainMotion& motion(Tovarek2& m, int k) { return m.trains_.motion_[k]; }
  // The door bitmaps of train k as a load would have decoded them; null where it has none.
  static std::shared_ptr<const Surface>& closedBitmap(Tovarek2& m, int k) {
    return m.trains_.closed_[k];
  }
  static std::shared_ptr<const Surface>& openBitmap(Tovarek2& m, int k) {
    return m.trains_.open_[k];
  }

  // ---- The view ---------------------------------------------------------------------------
  static TrackView& view(Tovarek2& m) { return m.view_; }
  // Element e of Picture1: one of the view's layers or a train's picture.
  static PictureElement& Picture1(Tovarek2& m, int e) {
    for (int k = 0; k < kTrainCount; ++k)
      if (trainPictureElement(k) == e) return m.trains_.pictures_[k];
    return *m.view_.layer(e);
  }
  static Surface& trackPicture(Tovarek2& m) { return m.view_.trackPicture_; }
  // What the last composition is said to have changed on the window's surface.
  static std::vector<PixelRect>& presentedDamage(Tovarek2& m) { return m.view_.presented_; }
  static Surface& windowSurface(Tovarek2& m) { return m.view_.windowSurface_; }
  // The day period's picture as the load decoded it, and its path.
  static const std::shared_ptr<const Surface>& periodBitmap(const Tovarek2& m, int p) {
    return m.view_.periodBitmaps_[p];
  }
  static const std::string& periodPath(const Tovarek2& m, int p) { return m.view_.periodPaths_[p]; }

  // ---- The boards -------------------------------------------------------------------------
  static Boards& boards(Tovarek2& m) { return m.boards_; }
  static TextElement& Text1(Tovarek2& m, int i) { return m.boards_.Text1_[i]; }
  // Any text element of the element table, to write as the station would.
  static TextElement& text(Tovarek2&, const ElementEntry& e) {
    return *const_cast<TextElement*>(static_cast<const TextElement*>(e.element));
  }
  static TextElement& Text3(Tovarek2& m, int i) { return m.boards_.Text3_[i]; }
  static TextElement& Text5(Tovarek2& m, int i) { return m.boards_.Text5_[i]; }
  static PictureElement& Picture5(Tovarek2& m, int i) { return m.boards_.Picture5_[i]; }
  static PictureElement& Picture7(Tovarek2& m, int i) { return m.boards_.Picture7_[i]; }
  // Strip array a (0 Picture8 ... 4 Picture12), element i.
  static PictureElement& strip(Tovarek2& m, int a, int i) { return m.boards_.strips_[a][i]; }
  // Strip i (0..9) of board b's row r.
  static PictureElement& coverStrip(Tovarek2& m, int b, int r, int i) {
    return m.boards_.strip(b, r, i);
  }
  static RowFlapState& flaps(Tovarek2& m, int boardRow) { return m.boards_.flaps_[boardRow]; }
  static std::shared_ptr<const Surface>& rowBitmap(Tovarek2& m, int k) {
    return m.boards_.rowBitmaps_[k];
  }

  // ---- The station clock --------------------------------------------------------------------
  // The station clock reads the computer's clock `seconds` later from now on, as the
  // settings window's "時間" leaves it.
  static void setClockOffsetSeconds(Tovarek2& m, std::int64_t seconds) {
    ShiftedClock& time = m.clock_.time_;
    const LocalTime station = time.localTime();
    const std::int64_t stationMs = station.secondOfDay() * std::int64_t{1000} + station.millisecond;
    time.startAt(stationMs - time.offsetMs() + seconds * 1000);
  }
  static std::int64_t clockOffsetMs(const Tovarek2& m) { return m.clock_.time_.offsetMs(); }
  // The clock panel's seconds, which every tick of the clock writes.
  static LabelElement& clockSeconds(Tovarek2& m) { return m.clock_.AcumeByoLabel_; }

  // ---- The start-up and settings windows ------------------------------------------------------
  static StartupWindow& startupWindow(Tovarek2& m) { return m.startup_; }
  // The start-up window's state and choice as the user left them, without telling the
  // window system.
  static void setStartupState(Tovarek2& m, WindowState state) { m.startup_.state_ = state; }
  static void choose(Tovarek2& m, const std::string& name) { m.startup_.chosen_ = name; }
  static SettingsWindow& settingsWindow(Tovarek2& m) { return m.settings_; }
  // The start-up window's lists as a listing of the station folder would leave them.
  static void setStartupLists(Tovarek2& m, const std::filesystem::path& drive,
                              const std::filesystem::path& folder,
                              const std::vector<std::string>& files, const std::string& chosen,
                              const std::string& error = "") {
    StartupWindow& w = m.startup_;
    w.state_ = WindowState::Shown;
    w.drive_ = drive;
    w.folder_ = folder;
    w.listFolders();
    w.files_ = files;
    w.chosen_ = chosen;
    w.error_ = error;
    ++w.revision_;
  }
  // The start-up window's files changed on disk without a new listing.
  static void setStartupFiles(Tovarek2& m, const std::vector<std::string>& files) {
    m.startup_.files_ = files;
  }
  static void touchStartupWindow(Tovarek2& m) { ++m.startup_.revision_; }

  // ---- What the main window shows -------------------------------------------------------------
  static PictureElement& Picture38(Tovarek2& m) { return m.clock_.Picture38_; }
  static std::uint64_t& windowSurfaceRevision(Tovarek2& m) {
    return m.view_.windowSurfaceRevision_;
  }
};
