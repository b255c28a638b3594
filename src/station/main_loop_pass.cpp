// One pass of the main loop, after its pacing: the trains move, the boards roll over as
// trains leave, the day period picks its picture and ambient sound, the view is drawn.
#include "station/tovarek2.h"

void Tovarek2::MainLoopPass() {
  ++passes_;
  // A clock that stepped since the last pass (or while the settings window held the
  // passes) sets the station up for its new time before this pass moves anything.
  const LocalTime time = stationTime();
  const std::int64_t tick = clock_.time().tickMs();
  if (clockSteps_.stepped(time, tick)) setUpForTime(time, SetUpFor::NewTime);
  clockSteps_.settle(time, tick);

  const double now = time.secondOfDay();
  trains_.MoveTrainsFirstHalf();
  trains_.MoveTrainsSecondHalf();
  boards_.rollAfterDepartures(now, sound_, voices_.board());
  dayPeriod_.follow(now);
  if (drawView_) view_.ComposeTrackPicture();
}
