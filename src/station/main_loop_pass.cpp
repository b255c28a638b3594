// One pass of the main loop, after its pacing: the trains move, the boards roll over as
// trains leave, the day period picks its picture and ambient sound, the view is drawn.
#include "engine/seconds_of_day.h"
#include "station/tovarek2.h"

void Tovarek2::MainLoopPass() {
  ++passes_;
  const double now = currentSecond();
  trains_.MoveTrainsFirstHalf();
  trains_.MoveTrainsSecondHalf();
  boards_.rollAfterDepartures(now, sound_, voices_.board());
  followDayPeriod(now);
  if (drawView_) view_.ComposeTrackPicture();
}

// The third period also covers the small hours, but not the day's last second.
void Tovarek2::followDayPeriod(double now) {
  const double s0 = secondsOfDay(record_.periods[0].periodStart);
  const double s1 = secondsOfDay(record_.periods[1].periodStart);
  const double s2 = secondsOfDay(record_.periods[2].periodStart);
  auto period = [&](int p, int previous) {
    view_.showPeriodPicture(p);
    sound_.play(voices_.period(p), kPlayLooping);
    sound_.stop(voices_.period(previous));
    sound_.rewind(voices_.period(previous));
  };
  if (s0 <= now && now < s1) period(0, 2);
  if (s1 <= now && now < s2) period(1, 0);
  if (s2 <= now && now < 86399) period(2, 1);
  if (0 <= now && now < s0) period(2, 1);
}
