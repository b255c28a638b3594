// Placement for a time of day: every train is put where the day's passes would have brought
// it, so a station loaded, or set to a new time, shows each train exactly where a station
// running since midnight would.
#include "engine/train_replay.h"
#include "engine/trains.h"

void Trains::homeTrains() {
  for (int k = 0; k < kTrainCount; ++k) {
    motion_[k].position = -record_.trains[k].startOffset;
    motion_[k].speed = 0;
  }
}

void Trains::placeForTime(std::int64_t msOfDay) {
  const std::int64_t passes = passesBefore(msOfDay);
  for (int k = 0; k < kTrainCount; ++k) {
    const ReplayedTrain r = replayTrain(record_.trains[k], passes);
    motion_[k] = r.motion;
    setClosedPicture(k);
    if (r.picture == DoorPicture::Open) setOpenPicture(k);
  }
}
