#pragma once
// Which of the day's three periods a second of the day falls in, as a pass takes them up:
// each period from its start time, the third also covering the small hours. A station whose
// start times are out of order may match several, taken up in this order; the last decides
// the picture. Seconds of the day; pure, any thread.
#include <array>

#include "record/station_record.h"

struct PeriodTurn {
  int period;
  int previous;  // the period it takes over from, whose sound stops
};

struct PeriodTurns {
  std::array<PeriodTurn, 4> turns{};
  int count = 0;
  const PeriodTurn* begin() const { return turns.data(); }
  const PeriodTurn* end() const { return turns.data() + count; }
};

PeriodTurns periodTurnsAt(const StationRecord& record, double now);
