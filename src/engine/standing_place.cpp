#include "engine/standing_place.h"

#include <cmath>

#include "engine/seconds_of_day.h"
#include "engine/train_replay.h"

// The day replayed pass by pass to the end of the train's arrival second, the second in
// which it stops: where it then stands is where it stays until it leaves.
std::optional<StandingPlace> standingPlace(const StationRecord& record, int k) {
  const TrainTimes times = trainTimes(record.trains[k]);
  if (times.arrival < times.entry || times.arrival - times.entry > 86400 ||
      times.arrival != std::floor(times.arrival) || times.arrival < 0 || times.arrival >= 86400)
    return std::nullopt;
  const std::int64_t endOfArrival = (static_cast<std::int64_t>(times.arrival) + 1) * 1000;
  const double left = replayTrain(record.trains[k], passesBefore(endOfArrival)).motion.position;
  return StandingPlace{left, left + record.trains[k].spriteWidth};
}
