#pragma once
// The program's three windows, the states a window can be in and the kinds of error the
// core reports; what the core tells a front end about them goes through the Outbox.
// Plain values; any thread.

enum class WindowId { Miselu起動, Tovarek2, 設定 };

// A window of the program is not created yet (or was discarded), hidden or on screen.
enum class WindowState { Unloaded, Hidden, Shown };

// What failed, so that a front end can say it in the interface's own words above the
// message, which names the file, value and position.
enum class ErrorKind {
  StationLoad,      // a station could not be loaded ("乗車", --station)
  StationChange,    // 乗換実行 could not load the chosen station; the running one goes on
  StationFolder,    // the station folder could not be listed
  NoStationChosen,  // "乗車" with no station file chosen
  Unexpected,       // a handler failed in a way nothing above foresaw
};
