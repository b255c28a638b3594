#include "engine/standing_place.h"

#include <cmath>

#include "engine/seconds_of_day.h"
#include "engine/trains.h"

namespace {

constexpr int kPassesPerSecond = 40;

}  // namespace

// The run-in replayed pass by pass from home, with the same step the running station takes.
std::optional<StandingPlace> standingPlace(const StationRecord& record, int k) {
  const TrainTimes times = trainTimes(record.trains[k]);
  if (times.arrival < times.entry || times.arrival - times.entry > 86400 ||
      times.arrival != std::floor(times.arrival))
    return std::nullopt;
  VirtualClock clock;
  Trains trains(record, clock);
  trains.HomeTrains();
  for (double s = std::floor(times.entry); s <= times.arrival; ++s)
    for (int pass = 0; pass < kPassesPerSecond; ++pass) trains.moveTrain(k, s);
  const double left = trains.motion(k).position;
  return StandingPlace{left, left + record.trains[k].spriteWidth};
}
