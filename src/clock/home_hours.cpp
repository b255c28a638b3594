/*
 * Turns the listener's home preferences and the timetable into what one second of the station's
 * day means: which sound kinds are quiet, whether the screen sleeps, how bright the picture is and
 * where the burn-in shift stands. homeMomentAt gathers these from DailySpan::contains,
 * stationsNight, inNightPeriod and pixelShiftAt, and applyQuiet then hands the quiet flags to the
 * mixer.
 */
#include "clock/home_hours.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/seconds_of_day.h"
#include "platform/mixer.h"

bool DailySpan::contains(double secondOfDay) const {
  if (fromSecond == toSecond) return false;
  // A span that wraps midnight, such as 79200 to 21600, holds 23:00 (82800) by the first test and
  // 03:00 (10800) by the second.
  if (fromSecond < toSecond) return fromSecond <= secondOfDay && secondOfDay < toSecond;
  return secondOfDay >= fromSecond || secondOfDay < toSecond;
}

std::optional<DailySpan> stationsNight(const StationRecord& record) {
  std::optional<double> lastDeparture, firstEntry;
  // A time at or beyond midnight never comes round, so it ends or starts no day.
  auto withinDay = [](double t) { return t >= 0 && t < kSecondsPerDay; };
  for (const TrainEntry& train : record.trains) {
    const TrainTimes t = trainTimes(train);
    if (withinDay(t.departure)) lastDeparture = std::max(lastDeparture.value_or(0), t.departure);
    if (withinDay(t.entry)) firstEntry = std::min(firstEntry.value_or(kSecondsPerDay), t.entry);
  }
  if (!lastDeparture || !firstEntry) return std::nullopt;
  // The last departure is rounded up and the first entry cut down, so a departure at 3600.5 leaves
  // the night starting at 3601.
  return DailySpan{static_cast<int>(std::ceil(*lastDeparture)), static_cast<int>(*firstEntry)};
}

bool inNightPeriod(const StationRecord& record, double secondOfDay) {
  const double s0 = secondsOfDay(record.periods[0].periodStart);
  const double s2 = secondsOfDay(record.periods[2].periodStart);
  return secondOfDay >= s2 || secondOfDay < s0;
}

PixelShift pixelShiftAt(double secondOfDay) {
  constexpr int kSteps = 16;
  // Second 3660 is minute 61, step 13; the angle 13π/8 gives 4·0.383 → 2 and 4·(−0.924) → −4, a
  // shift of (2, −4).
  const int step = static_cast<int>(secondOfDay / 60) % kSteps;
  const double angle = 2 * std::numbers::pi * step / kSteps;
  return {static_cast<int>(std::lround(kPixelShiftRadius * std::cos(angle))),
          static_cast<int>(std::lround(kPixelShiftRadius * std::sin(angle)))};
}

HomeMoment homeMomentAt(const HomeHours& hours, const StationRecord& record, double secondOfDay) {
  HomeMoment m;
  if (hours.quietHours && hours.quiet.contains(secondOfDay)) {
    // With announcementsAndBells only those two kinds are silenced; outside the quiet span every
    // flag stays false.
    for (SoundKind kind : kAllSoundKinds)
      m.quiet[static_cast<int>(kind)] = hours.quietMode == QuietMode::everything ||
                                        kind == SoundKind::announcement || kind == SoundKind::bell;
  }
  switch (hours.screenSleep) {
    case ScreenSleep::never: break;
    case ScreenSleep::setHours: m.screenOff = hours.screenOff.contains(secondOfDay); break;
    case ScreenSleep::stationsNight:
      if (const auto night = stationsNight(record)) m.screenOff = night->contains(secondOfDay);
      break;
  }
  if (inNightPeriod(record, secondOfDay)) m.brightness = std::clamp(hours.nightBrightness, 0, 100);
  if (hours.pixelShift) m.shift = pixelShiftAt(secondOfDay);
  return m;
}

void applyQuiet(const HomeMoment& moment, Mixer& mixer) {
  for (SoundKind kind : kAllSoundKinds)
    mixer.setKindQuiet(kind, moment.quiet[static_cast<int>(kind)]);
}
