// Where a train stands once it has run in, worked out by hand from the per-pass rules: a
// second is forty passes; the train gains a pixel per pass up to its top speed until seven
// seconds before its arrival, brakes by 0.02 a pass down to a creep of 0.1 in the last six,
// and stops dead at its arrival second.
#include "engine/standing_place.h"

#include <gtest/gtest.h>

TEST(StandingPlace, ReplaysTheRunInPassByPass) {
  StationRecord r;
  TrainEntry& t = r.trains[5];
  t.entryTime = {8, 0, 0};
  t.arrivalTime = {8, 0, 8};
  t.departureTime = {8, 1, 0};
  t.startOffset = 100;
  t.topSpeed = 2;
  t.spriteWidth = 300;
  // 80 passes of run-in: 1 + 2 + 78 x 2 = 159 from -100; then 240 passes of braking: 95
  // passes from 1.98 down to 0.1 (98.8 pixels) and 145 at a creep (14.5 pixels).
  const auto place = standingPlace(r, 5);
  ASSERT_TRUE(place);
  EXPECT_NEAR(place->left, 59 + 98.8 + 14.5, 1e-6);
  EXPECT_NEAR(place->right, place->left + 300, 1e-9);
  EXPECT_TRUE(place->inView());

  t.startOffset = 2000;  // far off: it stops short of the view
  EXPECT_FALSE(standingPlace(r, 5)->inView());
  t.arrivalTime = {7, 59, 0};  // arrives before it enters: it never runs in
  EXPECT_FALSE(standingPlace(r, 5));
}
