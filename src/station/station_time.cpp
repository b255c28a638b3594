// The settings window's "時間": the station clock moves, and the station is set up for the
// new time from what is already loaded.
#include "station/tovarek2.h"

// The station clock is moved to a time of day given to the second; from then on it runs
// on from there. The station is then set up for the new time as a load sets it up, from
// what is already loaded: no file is read.
void Tovarek2::setStationTime(int hour, int minute, int second) {
  clock_.setSecondOfDay(static_cast<int>(secondsOfDay(hour, minute, second)));
  if (!stationRunning()) return;
  setUpForTime(stationTime(), SetUpFor::NewTime);
}

void Tovarek2::setUpForNow() {
  if (!stationRunning()) return;
  // The sounds play on as they were; only what the screen shows is set afresh.
  boards_.hideStrips();
  setUpForTime(stationTime(), SetUpFor::Load);
}
