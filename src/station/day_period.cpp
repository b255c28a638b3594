#include "station/day_period.h"

#include "engine/seconds_of_day.h"

// The third period also covers the small hours, but not the day's last second.
void DayPeriod::follow(double now) {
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

void DayPeriod::silence() {
  for (int p = 0; p < kPeriodCount; ++p) {
    const VoiceId voice = voices_.period(p);
    if (voice == kNoVoice) continue;
    sound_.stop(voice);
    sound_.rewind(voice);
  }
}
