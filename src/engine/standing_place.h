#pragma once
// Where a train comes to a stand: its picture's left and right pixel on the 1600-pixel
// track picture once it has run in, found by replaying the day's passes at 40 a second to
// the end of its arrival second. For the checker's table; UI thread or a
// command line.
#include <optional>

#include "record/station_record.h"

inline constexpr double kTrackPictureWidth = 1600;

struct StandingPlace {
  double left = 0;   // pixels
  double right = 0;  // left + spriteWidth
  bool inView() const { return left >= 0 && right <= kTrackPictureWidth; }
};

// Train k's standing place; none when it never runs in (its arrival is not a whole second
// at or after its entry, within a day).
std::optional<StandingPlace> standingPlace(const StationRecord& record, int k);
