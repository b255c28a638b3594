#pragma once
// The station view over trains of its own, on a record and a virtual clock of its own, and
// the few steps of a pass and of a set-up that move what the view draws: the trains, the
// day period's picture, the composition. Pixels; UI thread only, as the view itself.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/day_period_turns.h"
#include "engine/train_motion.h"
#include "engine/trains.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "record/station_record.h"
#include "view/track_view.h"

struct ViewFixture {
  StationRecord record;
  VirtualClock clock;
  Trains trains{record, clock};
  TrackView view;

  // The station's own size: a track picture 1600 pixels wide behind a window 909 wide.
  ViewFixture() : view(record, trains) {}
  // A view of `width` x `height` pixels, window and track picture alike.
  ViewFixture(int width, int height) : view(record, trains, width, width, height) {}
  ViewFixture(const ViewFixture&) = delete;
  ViewFixture& operator=(const ViewFixture&) = delete;

  // Train k shows `bitmap` as its closed picture, as a load leaves it, with no open one.
  void trainPicture(int k, std::shared_ptr<const Surface> bitmap,
                    std::shared_ptr<const Surface> open = nullptr) {
    trains.setBitmaps(k, std::move(bitmap), std::move(open));
    trains.setClosedPicture(k);
  }
  void place(int k, double position, double speed = 0) { trains.setMotion(k, {position, speed}); }

  // The period whose span holds second `now` shows its picture, as a pass picks it.
  void followPeriod(double now) {
    for (const PeriodTurn& t : periodTurnsAt(record, now)) view.showPeriodPicture(t.period);
  }
  // One pass of the main loop as the view sees it: the trains move, the day period picks
  // its picture, the view is composed.
  void pass() {
    trains.MoveTrainsFirstHalf();
    trains.MoveTrainsSecondHalf();
    followPeriod(clock.localTime().secondOfDay());
    view.ComposeTrackPicture();
  }
  // The station clock is moved to this second of the day and the station set up for it:
  // every train where the day's passes would have brought it, the view drawn afresh.
  void setTime(int second) {
    clock.set(0, 0, second);
    trains.placeForTime(clock.localTime().msOfDay());
    view.invalidate();
  }
};
