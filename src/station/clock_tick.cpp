// The clock's tick, every 300 ms beside the passes: the station clock and its
// announcements.
#include "station/tovarek2.h"

void Tovarek2::TMC_Timer() {
  clock_.TMC_Timer(stationRunning());
}
