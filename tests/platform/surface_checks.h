#pragma once
// Checks shared by the block transfer and masked drawing tests.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/surface.h"

inline bool inside(const PixelRect& r, int x, int y) {
  const long long px = x, py = y;
  return px >= r.left && py >= r.top && px < static_cast<long long>(r.left) + r.width &&
         py < static_cast<long long>(r.top) + r.height;
}

// Inside the clip the pixels are those of the whole draw; outside they are as before.
inline testing::AssertionResult sameWithinClip(const Surface& got, const Surface& whole,
                                               const Surface& before, const PixelRect& clip) {
  for (int y = 0; y < got.height; ++y) {
    for (int x = 0; x < got.width; ++x) {
      const bool in = inside(clip, x, y);
      const std::uint32_t want = in ? whole.at(x, y) : before.at(x, y);
      if (got.at(x, y) != want)
        return testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") " << (in ? "inside" : "outside")
               << " the clip is " << std::hex << got.at(x, y) << ", not " << want;
    }
  }
  return testing::AssertionSuccess();
}
