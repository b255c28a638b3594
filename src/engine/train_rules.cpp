/*
 * Applies one pass as a chain of windows tested against the whole second s, in a fixed order.
 * Later steps see the speed that earlier ones left, so where windows overlap the later step wins.
 * The move uses the speed after all of them.
 */
#include "engine/train_rules.h"

namespace {

// A train at the platform: closed for doorsOpen 0, open for 1, any other value as is.
DoorPicture doorPicture(double doorsOpen) {
  if (doorsOpen == 0) return DoorPicture::Closed;
  if (doorsOpen == 1) return DoorPicture::Open;
  return DoorPicture::Unchanged;
}

}  // namespace

DoorPicture trainPass(const TrainEntry& t, const TrainTimes& times, double s, TrainMotion& m) {
  DoorPicture picture = DoorPicture::Unchanged;
  if (times.entry <= s && s <= times.arrival - kRunInEndSeconds) {
    m.speed = m.speed + kRunInGain;
    picture = DoorPicture::Closed;
    if (m.speed >= t.topSpeed) m.speed = t.topSpeed;
  }
  if (times.arrival - kBrakingLeadSeconds <= s && s <= times.arrival) {
    if (t.topSpeed > 0) {
      m.speed = m.speed - kBrakingRate;
      if (m.speed <= kCreepSpeed) m.speed = kCreepSpeed;
    } else {
      // Leftward trains are held back by their sign only: once past zero they creep again.
      m.speed = m.speed + kBrakingRate;
      if (m.speed > 0) m.speed = -kCreepSpeed;
    }
  }
  // This comes after braking, so at the arrival second the train stands still whatever braking
  // left.
  if (s == times.arrival) m.speed = 0;
  if (s == times.arrival + kDoorDelaySeconds) {
    const DoorPicture doors = doorPicture(t.doorsOpen);
    if (doors != DoorPicture::Unchanged) picture = doors;
  }
  if (s == times.departure - kDoorDelaySeconds) picture = DoorPicture::Closed;
  if (s >= times.departure) {
    if (t.topSpeed > 0) {
      m.speed = m.speed + kPullOutRate;
      if (m.speed >= t.topSpeed) m.speed = t.topSpeed;
    } else {
      m.speed = m.speed - kPullOutRate;
      if (m.speed <= t.topSpeed) m.speed = t.topSpeed;
    }
  }
  m.position = m.position + m.speed;
  // This runs after the move, so the reset overwrites this pass's move and the train stays home at
  // rest.
  if (s > times.departure + kHomeDelaySeconds) {
    m.position = -t.startOffset;
    m.speed = 0;
  }
  return picture;
}
