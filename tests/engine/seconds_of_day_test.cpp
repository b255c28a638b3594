/*
 * Checks that secondsOfDay is hours × 3600 + minutes × 60 + seconds with no wrapping, range check
 * or rounding, in both its forms, that trainTimes reads a train's entry, arrival and departure
 * triples, and that trainPictureElement gives each train its own picture element while leaving the
 * layer elements free.
 */
#include "engine/seconds_of_day.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/train_motion.h"

namespace {

struct SecondsCase {
  const char* name;
  double hours, minutes, seconds;
  double expected;
};
// Example: 1 h, −1 min, −1 s gives 3600 − 60 − 1 = 3539; 0.5 h and 0.5 min give 1800 + 30 = 1830.
const SecondsCase kSecondsCases[] = {
    {"midnight", 0, 0, 0, 0},
    {"ten past ten", 10, 10, 10, 36610},
    {"last second of the day", 23, 59, 59, 86399},
    {"75 minutes simply add up", 9, 75, 0, 36900},
    {"90 seconds simply add up", 0, 0, 90, 90},
    {"24 hours are not wrapped", 24, 0, 1, 86401},
    {"a fractional second stays", 8, 0, 12.5, 28812.5},
    {"fractional hours and minutes", 0.5, 0.5, 0, 1830},
    {"negative values are taken as they are", 1, -1, -1, 3539},
};

TEST(SecondsOfDay, HoursTimes3600PlusMinutesTimes60PlusSeconds) {
  for (const auto& c : kSecondsCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(secondsOfDay(c.hours, c.minutes, c.seconds), c.expected);
    EXPECT_EQ(secondsOfDay(TimeTriple{c.hours, c.minutes, c.seconds}), c.expected);
  }
}

TEST(SecondsOfDay, TrainTimesAreTheThreeTriplesInFileOrder) {
  TrainEntry t;
  t.entryTime = {10, 0, 5};
  t.arrivalTime = {10, 1, 0};
  t.departureTime = {10, 3, 30};
  const TrainTimes times = trainTimes(t);
  EXPECT_EQ(times.entry, 36005);
  EXPECT_EQ(times.arrival, 36060);
  EXPECT_EQ(times.departure, 36210);
}

// Trains 0 to 3 take elements 3 to 6; from train 4 on the element is the train plus 7, so 4 is 11
// and 31 is 38.
TEST(TrainPictureElement, TrainsZeroToThreeThenElevenOn) {
  const struct {
    int train;
    int element;
  } cases[] = {{0, 3}, {3, 6}, {4, 11}, {15, 22}, {16, 23}, {31, 38}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.train);
    EXPECT_EQ(trainPictureElement(c.train), c.element);
  }
}

TEST(TrainPictureElement, NoTwoTrainsShareAnElementAndNoneTakesALayer) {
  std::array<int, 41> owners{};
  for (int k = 0; k < kTrainCount; ++k) ++owners.at(trainPictureElement(k));
  for (int e = 0; e < 41; ++e) {
    // Elements 0–2, 7–10 and 39–40 are layers and must stay unowned, every other element owned by
    // exactly one train; owners.at also fails on any element past 40.
    const bool layer = e <= 2 || (e >= 7 && e <= 10) || e >= 39;
    EXPECT_EQ(owners[e], layer ? 0 : 1) << "element " << e;
  }
}

}  // namespace
