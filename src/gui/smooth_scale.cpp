/*
 * Scales an RGB32 picture bilinearly into one rectangle of a copy, clipped to the copy. A tap maps
 * a copy pixel back onto its two nearest picture pixels and a weight in 256ths. Column taps are
 * worked out once; row taps once per row. Each copy pixel blends four picture pixels with integer
 * weights, colour byte by colour byte.
 */
#include "gui/smooth_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Where a copied column or row reads the picture: the two neighbours and the weight of
// the second, in 256ths.
struct Tap {
  int first;
  int second;
  int weight;
};

// The copy pixel's centre mapped back into picture coordinates. Example: factor 2, copied 3 gives
// at = 3.5 / 2 - 0.5 = 1.25, so first 1, second 2, weight 64.
Tap tapFor(int copied, double factor, int length) {
  const double at = (copied + 0.5) / factor - 0.5;
  const double floor = std::floor(at);
  int first = static_cast<int>(floor);
  int weight = static_cast<int>(std::lround((at - floor) * 256));
  // A fraction that rounds up to a whole pixel is carried into `first`, so the weight stays within
  // 0..255.
  if (weight == 256) {
    ++first;
    weight = 0;
  }
  // Before the first pixel's centre (copied 0 at factor 2 gives at = -0.25), the edge pixel is
  // repeated rather than read out of range.
  if (first < 0) return {0, 0, 0};
  // At or past the last pixel both taps read it, so `first + 1` never leaves the picture.
  if (first >= length - 1) return {length - 1, length - 1, 0};
  return {first, first + 1, weight};
}

}  // namespace

void scaleSmoothly(const QImage& picture, double factor, QImage& copy, const QRect& part) {
  const QRect inside = part & copy.rect();
  if (inside.isEmpty() || picture.isNull() || factor <= 0) return;
  // Column taps depend only on x, so every row reuses them.
  std::vector<Tap> columns(static_cast<std::size_t>(inside.width()));
  for (int x = 0; x < inside.width(); ++x)
    columns[x] = tapFor(inside.left() + x, factor, picture.width());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    const Tap row = tapFor(y, factor, picture.height());
    const auto* upper = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(row.first));
    const auto* lower = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(row.second));
    auto* out = reinterpret_cast<std::uint32_t*>(copy.scanLine(y)) + inside.left();
    const std::uint32_t wy = static_cast<std::uint32_t>(row.weight);
    for (const Tap& c : columns) {
      const std::uint32_t wx = static_cast<std::uint32_t>(c.weight);
      // The four weights sum to 65536, so the blended byte is at most 255 * 65536, which fits in
      // 32 bits.
      const std::uint32_t w00 = (256 - wx) * (256 - wy), w01 = wx * (256 - wy);
      const std::uint32_t w10 = (256 - wx) * wy, w11 = wx * wy;
      const std::uint32_t p00 = upper[c.first], p01 = upper[c.second];
      const std::uint32_t p10 = lower[c.first], p11 = lower[c.second];
      // Alpha is set opaque; only the three colour bytes at shifts 0, 8 and 16 are blended.
      std::uint32_t pixel = 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t sum = ((p00 >> shift) & 0xFF) * w00 + ((p01 >> shift) & 0xFF) * w01 +
                                  ((p10 >> shift) & 0xFF) * w10 + ((p11 >> shift) & 0xFF) * w11;
        // Adding 32768 before the shift by 16 rounds to the nearest value instead of down.
        pixel |= ((sum + 32768) >> 16) << shift;
      }
      *out++ = pixel;
    }
  }
}
