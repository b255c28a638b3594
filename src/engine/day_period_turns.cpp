/*
 * Lists the periods a second of the day falls in, each paired with the period it takes over from,
 * for a pass to take up in order.
 */
#include "engine/day_period_turns.h"

#include "engine/seconds_of_day.h"

PeriodTurns periodTurnsAt(const StationRecord& record, double now) {
  const double s0 = secondsOfDay(record.periods[0].periodStart);
  const double s1 = secondsOfDay(record.periods[1].periodStart);
  const double s2 = secondsOfDay(record.periods[2].periodStart);
  PeriodTurns out;
  auto take = [&](int period, int previous) { out.turns[out.count++] = {period, previous}; };
  if (s0 <= now && now < s1) take(0, 2);
  if (s1 <= now && now < s2) take(1, 0);
  // Second 86399 matches no period.
  if (s2 <= now && now < 86399) take(2, 1);  // not the day's last second
  if (0 <= now && now < s0) take(2, 1);
  return out;
}
