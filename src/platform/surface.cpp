#include "platform/surface.h"

#include <algorithm>
#include <cstring>

#include "platform/pixel_rows.h"

Surface::Surface(int w, int h, std::uint32_t fill)
    : width(std::max(0, w)),
      height(std::max(0, h)),
      pixels(static_cast<std::size_t>(width) * height, fill) {}

void Clear(Surface& s, std::uint32_t colour) {
  std::fill(s.pixels.begin(), s.pixels.end(), colour);
}

namespace {

// One row of a transfer between rows that do not share memory.
void combineRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n,
                RasterOp op) {
  switch (op) {
    case RasterOp::SRCCOPY: copyRow(d, s, n); break;
    case RasterOp::SRCAND: andRow(d, s, n); break;
    case RasterOp::SRCINVERT: xorRow(d, s, n); break;
  }
}

// One row of a transfer within a single row of one surface: every source pixel is read
// before the transfer writes over it, as if the source had been copied aside first.
void combineOverlappingRow(std::uint32_t* d, const std::uint32_t* s, int n, RasterOp op) {
  if (op == RasterOp::SRCCOPY) {
    std::memmove(d, s, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
    return;
  }
  const bool backwards = d > s;
  for (int k = 0; k < n; ++k) {
    const int i = backwards ? n - 1 - k : k;
    d[i] = op == RasterOp::SRCAND ? d[i] & s[i] : d[i] ^ s[i];
  }
}

// One axis of a transfer, in 64 bits so that no coordinate a station file can write
// overflows: it lands at dst, reads from src, and is len pixels long.
struct Axis {
  long long dst, src, len;
};

// Keeps the part of the axis that lands within [lo, hi).
void keepDestination(Axis& a, long long lo, long long hi) {
  if (a.dst < lo) {
    a.len -= lo - a.dst;
    a.src += lo - a.dst;
    a.dst = lo;
  }
  a.len = std::min(a.len, hi - a.dst);
}

// Keeps the part of the axis that reads from within [0, size).
void keepSource(Axis& a, long long size) {
  if (a.src < 0) {
    a.len += a.src;
    a.dst -= a.src;
    a.src = 0;
  }
  a.len = std::min(a.len, size - a.src);
}

}  // namespace

void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy,
            RasterOp op) {
  BitBlt(dst, x, y, w, h, src, sx, sy, op, PixelRect::of(dst));
}

void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy,
            RasterOp op, const PixelRect& clip) {
  Axis across{x, sx, w}, down{y, sy, h};
  keepDestination(across, 0, dst.width);
  keepDestination(down, 0, dst.height);
  keepDestination(across, clip.left, static_cast<long long>(clip.left) + clip.width);
  keepDestination(down, clip.top, static_cast<long long>(clip.top) + clip.height);
  keepSource(across, src.width);
  keepSource(down, src.height);
  if (across.len <= 0 || down.len <= 0) return;
  const int n = static_cast<int>(across.len);
  const int rows = static_cast<int>(down.len);
  const int d0 = static_cast<int>(down.dst), s0 = static_cast<int>(down.src);
  const int dcol = static_cast<int>(across.dst), scol = static_cast<int>(across.src);
  const bool sameSurface = &dst == &src;
  // Within one surface a copy downwards runs bottom-up so no row is read after it is written.
  const bool bottomUp = sameSurface && d0 > s0;
  for (int k = 0; k < rows; ++k) {
    const int r = bottomUp ? rows - 1 - k : k;
    std::uint32_t* d = dst.row(d0 + r) + dcol;
    const std::uint32_t* s = src.row(s0 + r) + scol;
    if (sameSurface && d0 == s0)
      combineOverlappingRow(d, s, n, op);
    else
      combineRow(d, s, n, op);
  }
}
