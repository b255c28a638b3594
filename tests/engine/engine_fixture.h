#pragma once
// A main window with small, distinct door bitmaps for every train and helpers that give a
// train its times in seconds of day. Times are written (0, 0, s), which the timetable reads
// as s seconds of the day. UI thread only, as the window itself.
#include <cstdint>
#include <memory>

#include "engine/train_motion.h"
#include "platform/surface.h"
#include "station/test_window.h"
#include "support/fixtures.h"

inline std::shared_ptr<const Surface> tinyBitmap(std::uint32_t colour) {
  return std::make_shared<const Surface>(4, 2, colour);
}

struct EngineWindow : TestWindow {
  EngineWindow() {
    for (int k = 0; k < kTrainCount; ++k) {
      TrainEntry& t = train(k);
      t.closedPicture = "駅素材/train" + std::to_string(k) + ".bmp";
      t.openPicture = "駅素材/train" + std::to_string(k) + "開.bmp";
      trains().setBitmaps(k, tinyBitmap(0x100000 + static_cast<std::uint32_t>(k)),
                          tinyBitmap(0x200000 + static_cast<std::uint32_t>(k)));
      // Every train far off in the night unless a test gives it a timeline.
      setTimes(k, 90000, 90100, 90200);
      // As the load leaves it: every train shows its closed picture.
      trains().setClosedPicture(k);
    }
  }

  Trains& trains() { return Tovarek2Testing::trains(*main); }
  TrainEntry& train(int k) { return record().trains[k]; }
  TrainMotion& motion(int k) { return Tovarek2Testing::motion(*main, k); }
  PictureElement& element(int k) {
    return Tovarek2Testing::Picture1(*main, trainPictureElement(k));
  }
  const Surface* shown(int k) { return element(k).picture.get(); }
  const Surface* closed(int k) { return closedBitmap(k).get(); }
  const Surface* open(int k) { return openBitmap(k).get(); }
  // The door bitmaps as the load decoded them; a test may take one away or swap it.
  std::shared_ptr<const Surface>& closedBitmap(int k) {
    return Tovarek2Testing::closedBitmap(*main, k);
  }
  std::shared_ptr<const Surface>& openBitmap(int k) {
    return Tovarek2Testing::openBitmap(*main, k);
  }

  void setTimes(int k, double t1, double t2, double t3) {
    train(k).entryTime = {0, 0, t1};
    train(k).arrivalTime = {0, 0, t2};
    train(k).departureTime = {0, 0, t3};
  }
  // The clock at a second of the day, at the start of that second.
  void at(double second) { clock.set(0, 0, static_cast<int>(second)); }
  // Every train where the day's passes before this second have brought it.
  void placeFor(double second) { trains().placeForTime(static_cast<std::int64_t>(second) * 1000); }
  void pass() {
    main->MoveTrainsFirstHalf();
    main->MoveTrainsSecondHalf();
  }
};
