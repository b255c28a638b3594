#pragma once
// What the core tells the front end about its windows: one was shown or hidden, one that is
// already shown is to come forward, an error to show the user, the program ends. No call
// blocks; the front end acts on it after the handler that called it has returned. Called
// from the UI thread only.
#include <string>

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

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  virtual void windowChanged(WindowId window, WindowState state) = 0;
  // A window already on screen, perhaps behind another, is raised and made active.
  virtual void bringForward(WindowId window) = 0;
  virtual void showError(ErrorKind kind, const std::string& message) = 0;
  // The process is to end at once with this exit status; nothing of the station is saved.
  virtual void endProgram(int status) = 0;
};
