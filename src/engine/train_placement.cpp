// Placement at load: every train is put where the timetable says it is at this second,
// estimated from the seconds it has been on its way, without replaying the passes.
#include <algorithm>

#include "engine/seconds_of_day.h"
#include "engine/trains.h"

void Trains::HomeTrains() {
  for (int k = 0; k < kTrainCount; ++k) {
    motion_[k].position = -record_.trains[k].startOffset;
    motion_[k].speed = 0;
  }
}

void Trains::MeasureSinceEntry() {
  const double s = currentSecond();
  for (int k = 0; k < kTrainCount; ++k) {
    motion_[k].sinceEntry = std::max(0.0, s - trainTimes(record_.trains[k]).entry);
  }
}

void Trains::PlaceRunningTrains(double s) {
  for (int k = 0; k < kTrainCount; ++k) {
    const TrainEntry& t = record_.trains[k];
    const TrainTimes times = trainTimes(t);
    if (times.entry < s && s < times.arrival) {
      motion_[k].position =
          motion_[k].sinceEntry * kRunningPassesPerSecond * t.topSpeed - t.startOffset;
    }
  }
}

void Trains::PlaceStandingTrains() {
  const double s = currentSecond();
  for (int k = 0; k < kTrainCount; ++k) {
    const TrainEntry& t = record_.trains[k];
    const TrainTimes times = trainTimes(t);
    motion_[k].approachLength = std::max(0.0, times.arrival - times.entry);
    if (times.arrival < s && s < times.departure) {
      motion_[k].position =
          motion_[k].approachLength * kStandingPassesPerSecond * t.topSpeed - t.startOffset;
      // A train found at the platform shows its doors as they stand, whatever the second.
      setDoorPicture(k);
    }
  }
}

void Trains::PlaceDepartedTrains() {
  const double s = currentSecond();
  for (int k = 0; k < kTrainCount; ++k) {
    const TrainEntry& t = record_.trains[k];
    const TrainTimes times = trainTimes(t);
    motion_[k].sinceDeparture = std::max(0.0, s - times.departure);
    if (s > times.departure) {
      motion_[k].position = (motion_[k].approachLength + motion_[k].sinceDeparture) *
                                kDepartedPassesPerSecond * t.topSpeed -
                            t.startOffset;
    }
  }
}

void Trains::PlaceTrains(double loadSecond) {
  HomeTrains();
  MeasureSinceEntry();
  // The running-in trains are placed for the second the load began, not for now.
  PlaceRunningTrains(loadSecond);
  PlaceStandingTrains();
  PlaceDepartedTrains();
}
