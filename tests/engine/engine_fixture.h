#pragma once
// The 32 trains on a record and a virtual clock of their own, with small, distinct door
// bitmaps for every train and helpers that give a train its times in seconds of day. Times
// are written (0, 0, s), which the timetable reads as s seconds of the day. UI thread only,
// as the trains themselves.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/train_motion.h"
#include "engine/trains.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "record/station_record.h"

inline std::shared_ptr<const Surface> tinyBitmap(std::uint32_t colour) {
  return std::make_shared<const Surface>(4, 2, colour);
}

struct EngineFixture {
  StationRecord record;
  VirtualClock clock;
  Trains trains{record, clock};

  EngineFixture() {
    for (int k = 0; k < kTrainCount; ++k) {
      TrainEntry& t = train(k);
      t.closedPicture = "駅素材/train" + std::to_string(k) + ".bmp";
      t.openPicture = "駅素材/train" + std::to_string(k) + "開.bmp";
      trains.setBitmaps(k, tinyBitmap(0x100000 + static_cast<std::uint32_t>(k)),
                        tinyBitmap(0x200000 + static_cast<std::uint32_t>(k)));
      // Every train far off in the night unless a test gives it a timeline.
      setTimes(k, 90000, 90100, 90200);
      // As the load leaves it: every train shows its closed picture.
      trains.setClosedPicture(k);
    }
  }
  EngineFixture(const EngineFixture&) = delete;
  EngineFixture& operator=(const EngineFixture&) = delete;

  TrainEntry& train(int k) { return record.trains[k]; }
  const TrainMotion& motion(int k) const { return trains.motion(k); }
  void setMotion(int k, double position, double speed) { trains.setMotion(k, {position, speed}); }
  const PictureElement& element(int k) const { return trains.picture(k); }
  const Surface* shown(int k) const { return element(k).picture.get(); }
  const Surface* closed(int k) const { return trains.closedBitmap(k).get(); }
  const Surface* open(int k) const { return trains.openBitmap(k).get(); }
  // Train k's open-door bitmap as a load would have decoded it; null where it has none.
  void setOpenBitmap(int k, std::shared_ptr<const Surface> open) {
    trains.setBitmaps(k, trains.closedBitmap(k), std::move(open));
  }
  // Train k shows `bitmap`, as its closed picture of an earlier load would have left it;
  // its door bitmaps stay what they are.
  void show(int k, std::shared_ptr<const Surface> bitmap) {
    const auto closed = trains.closedBitmap(k), open = trains.openBitmap(k);
    trains.setBitmaps(k, std::move(bitmap), open);
    trains.setClosedPicture(k);
    trains.setBitmaps(k, closed, open);
  }

  void setTimes(int k, double t1, double t2, double t3) {
    train(k).entryTime = {0, 0, t1};
    train(k).arrivalTime = {0, 0, t2};
    train(k).departureTime = {0, 0, t3};
  }
  // The clock at a second of the day, at the start of that second.
  void at(double second) { clock.set(0, 0, static_cast<int>(second)); }
  // The second of the day a pass now reads.
  double currentSecond() const { return clock.localTime().secondOfDay(); }
  // Every train where the day's passes before this second have brought it.
  void placeFor(double second) { trains.placeForTime(static_cast<std::int64_t>(second) * 1000); }
  // One pass of the main loop, as far as the trains go.
  void pass() {
    trains.MoveTrainsFirstHalf();
    trains.MoveTrainsSecondHalf();
  }
};
