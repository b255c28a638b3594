#pragma once
// Where a train stands at a time of day: the per-pass rules replayed from midnight, as if
// the main loop had run all day at exactly 40 passes a second, one pass every 25 ms of the
// day. At second 0 every train is at home, at rest, with its closed picture. Stretches in
// which a pass can change nothing, or only adds a constant speed, are taken at once, with
// the very result the passes one by one would give. Any thread.
#include <cstdint>

#include "engine/train_motion.h"
#include "engine/train_rules.h"
#include "record/station_record.h"

inline constexpr std::int64_t kReplayPassIntervalMs = 25;

// The passes of the day that fall strictly before `msOfDay` (0..86'399'999).
constexpr std::int64_t passesBefore(std::int64_t msOfDay) {
  return (msOfDay + kReplayPassIntervalMs - 1) / kReplayPassIntervalMs;
}

struct ReplayedTrain {
  TrainMotion motion;
  DoorPicture picture = DoorPicture::Closed;  // Closed or Open
};

// Train `train` after the first `passes` passes of the day.
ReplayedTrain replayTrain(const TrainEntry& train, std::int64_t passes);

// `position` after `count` more passes that each add `speed`: bit for bit what adding it
// `count` times gives, in one step where that can be shown to be exact.
double addRepeatedly(double position, double speed, std::int64_t count);
