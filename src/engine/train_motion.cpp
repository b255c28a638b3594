// One pass of train motion: each train takes one step along its timeline, decided afresh
// from the current second and its three times; only position, speed and picture carry on.
#include "engine/train_rules.h"
#include "engine/trains.h"

Trains::Trains(const StationRecord& record, const Clock& stationClock)
    : record_(record), clock_(stationClock) {
  // The train layers only hold bitmaps for the station view; they are never shown.
  for (PictureElement& p : pictures_) {
    p.visible = false;
    p.backColour = 0xF0F0F0;
  }
}

void Trains::setBitmaps(int k, std::shared_ptr<const Surface> closed,
                        std::shared_ptr<const Surface> open) {
  closed_[k] = std::move(closed);
  open_[k] = std::move(open);
  // A train without a picture is not drawn, whatever the last station showed there.
  if (!closed_[k]) pictures_[k].clearPicture();
}

double Trains::currentSecond() const {
  return clock_.localTime().secondOfDay();
}

void Trains::setClosedPicture(int k) {
  pictures_[k].setPicture(record_.trains[k].closedPicture, closed_[k]);
}

void Trains::setOpenPicture(int k) {
  // A train with no open-door bitmap keeps its closed picture when its doors open.
  pictures_[k].setPicture(record_.trains[k].openPicture, open_[k]);
}

void Trains::moveTrain(int k, double s) {
  const TrainEntry& t = record_.trains[k];
  switch (trainPass(t, trainTimes(t), s, motion_[k])) {
    case DoorPicture::Closed: setClosedPicture(k); break;
    case DoorPicture::Open: setOpenPicture(k); break;
    case DoorPicture::Unchanged: break;
  }
}

void Trains::MoveTrainsFirstHalf() {
  const double s = currentSecond();
  for (int k = 0; k < kTrainCount / 2; ++k) moveTrain(k, s);
}

void Trains::MoveTrainsSecondHalf() {
  const double s = currentSecond();
  for (int k = kTrainCount / 2; k < kTrainCount; ++k) moveTrain(k, s);
}
