#pragma once
// The 32 trains of the running station: where each train picture stands on the track
// picture and how fast it moves (pixels, pixels per pass of the main loop), which door
// picture it shows, where it stands at a time of day and the step it takes on every pass, decided
// afresh from the station clock's current second and the train's three times. The record
// and the clock belong to the station, which outlives this. UI thread only.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/train_motion.h"
#include "platform/clock.h"
#include "platform/elements.h"
#include "platform/surface.h"
#include "record/station_record.h"

class Trains {
 public:
  Trains(const StationRecord& record, const Clock& stationClock);

  // The door bitmaps of train k as the load decoded them; null where it has none. A train
  // without a closed-door bitmap is an unused place and shows nothing.
  void setBitmaps(int k, std::shared_ptr<const Surface> closed,
                  std::shared_ptr<const Surface> open);

  const TrainMotion& motion(int k) const { return motion_[k]; }
  // Train k stands here and moves at this speed from now on, as a placement for a time
  // leaves it: a train caught mid-way through its day.
  void setMotion(int k, const TrainMotion& m) { motion_[k] = m; }
  // The element of Picture1 that holds train k's picture (see trainPictureElement).
  const PictureElement& picture(int k) const { return pictures_[k]; }
  const std::shared_ptr<const Surface>& closedBitmap(int k) const { return closed_[k]; }
  const std::shared_ptr<const Surface>& openBitmap(int k) const { return open_[k]; }

  // Train k shows its closed (open) door picture; without that bitmap it keeps what it
  // shows. Asking for the picture it already shows costs nothing.
  void setClosedPicture(int k);
  void setOpenPicture(int k);

  // Every train at home and at rest.
  void homeTrains();
  // Every train where the passes of the day before `msOfDay` (milliseconds of the day,
  // one pass every 25 ms from midnight) have brought it, with the door picture they left.
  void placeForTime(std::int64_t msOfDay);

  // One pass: trains 0 to 15, then 16 to 31, each half reading the clock once.
  void MoveTrainsFirstHalf();
  void MoveTrainsSecondHalf();
  void moveTrain(int k, double s);

 private:
  double currentSecond() const;

  const StationRecord& record_;
  const Clock& clock_;
  std::array<TrainMotion, kTrainCount> motion_{};
  std::array<PictureElement, kTrainCount> pictures_;
  std::array<std::shared_ptr<const Surface>, kTrainCount> closed_;
  std::array<std::shared_ptr<const Surface>, kTrainCount> open_;

  friend struct Tovarek2Testing;
};
