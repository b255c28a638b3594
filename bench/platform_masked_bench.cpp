// Masked sprites on a track picture (1600 x 573): a full set of 32 trains and a mostly
// transparent overlay, drawn as two block transfers each and in one sweep with their runs;
// a set of trains clipped to one damaged rectangle; the runs worked out at load.
// Counter x_memcpy: the time of one iteration over the best memcpy of one track picture's
// bytes, measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/bench_ratio.h"
#include "platform/masked_sprite.h"

namespace {

constexpr int kTrackWidth = 1600;
constexpr int kTrackHeight = 573;
constexpr int kTrainWidth = 400;
constexpr int kTrainHeight = 90;
constexpr int kTrainCount = 32;
constexpr std::uint32_t kWhite = 0x00FFFFFF;

Surface noise(int w, int h, std::uint32_t seed) {
  Surface s(w, h);
  for (auto& p : s.pixels) {
    seed = seed * 1664525u + 1013904223u;
    p = (seed >> 8) & kWhite;
  }
  return s;
}

// Sets a pixel of a masked bitmap: its picture at x, its mask at w + x.
void put(Surface& bitmap, int w, int x, int y, std::uint32_t picture, std::uint32_t mask) {
  bitmap.row(y)[x] = picture;
  bitmap.row(y)[w + x] = mask;
}

// A train of four 100-pixel carriages: opaque bodies with rounded roof corners edged in grey,
// transparent gaps between carriages bridged by a coupler, and wheels on a transparent
// underframe.
Surface trainBitmap() {
  constexpr int w = kTrainWidth, h = kTrainHeight;
  constexpr int kCarriagePx = 100, kGapPx = 4, kCornerPx = 12, kWheelRowsPx = 10;
  Surface bitmap(2 * w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) put(bitmap, w, x, y, 0, kWhite);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int cx = x % kCarriagePx;
      const bool gap = cx >= kCarriagePx - kGapPx;
      const bool coupler = gap && y >= 60 && y < 64;
      const int bodyWidth = kCarriagePx - kGapPx;
      if (gap && !coupler) continue;
      if (y >= h - kWheelRowsPx && !coupler) {
        // Two bogies of two wheels under each carriage.
        const int wx = cx % 48;
        if (wx < 8 || wx > 24) continue;
      }
      if (!coupler) {
        // Rounded corners: outside the quarter circle is transparent, its rim grey.
        const int dx = std::max({0, kCornerPx - cx, cx - (bodyWidth - 1 - kCornerPx)});
        const int dy = std::max(0, kCornerPx - y);
        const int d2 = dx * dx + dy * dy;
        if (d2 > kCornerPx * kCornerPx) continue;
        if (d2 > (kCornerPx - 1) * (kCornerPx - 1)) {
          put(bitmap, w, x, y, 0x00202020, 0x00808080);
          continue;
        }
      }
      const std::uint32_t colour = y < 30 && cx % 20 > 4 ? 0x00406080 : 0x00C03020 + cx;
      put(bitmap, w, x, y, colour, 0);
    }
  }
  return bitmap;
}

// An overlay the size of half the view that is mostly see-through: catenary masts and a
// station sign.
Surface overlayBitmap(int w, int h) {
  Surface bitmap(2 * w, h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool mast = x % 200 < 6;
      const bool sign = x >= 300 && x < 420 && y >= 40 && y < 64;
      const bool opaque = mast || sign;
      put(bitmap, w, x, y, opaque ? 0x00505050 + static_cast<std::uint32_t>(y) : 0,
          opaque ? 0 : kWhite);
    }
  }
  return bitmap;
}

struct Place {
  int x, y;
};

// Trains along four tracks, some running in or out past the view's edges.
std::vector<Place> trainPlaces() {
  std::vector<Place> places;
  for (int k = 0; k < kTrainCount; ++k)
    places.push_back({-250 + k * 57, 120 + 100 * (k % 4) - kTrainHeight / 2});
  return places;
}

void BM_Trains_TwoTransfers(benchmark::State& state) {
  const Surface train = trainBitmap();
  Surface track = noise(kTrackWidth, kTrackHeight, 1);
  const auto places = trainPlaces();
  timedAgainstMemcpy(state, [&] {
    for (const Place& p : places) {
      BitBlt(track, p.x, p.y, kTrainWidth, kTrainHeight, train, kTrainWidth, 0, RasterOp::SRCAND);
      BitBlt(track, p.x, p.y, kTrainWidth, kTrainHeight, train, 0, 0, RasterOp::SRCINVERT);
    }
  });
  state.SetItemsProcessed(state.iterations() * kTrainCount);
}

void BM_Trains_DrawMasked(benchmark::State& state) {
  const Surface train = trainBitmap();
  const SpriteSpans spans = SpriteSpans::of(train, kTrainWidth, kTrainHeight);
  Surface track = noise(kTrackWidth, kTrackHeight, 1);
  const PixelRect all = PixelRect::of(track);
  const auto places = trainPlaces();
  timedAgainstMemcpy(state, [&] {
    for (const Place& p : places)
      drawMasked(track, p.x, p.y, kTrainWidth, kTrainHeight, train, spans, all);
  });
  state.SetItemsProcessed(state.iterations() * kTrainCount);
}

// All 32 trains offered to one damaged rectangle, as a view redrawing a moved train does:
// most are clipped away whole.
void BM_Trains_DrawMaskedIntoDamage(benchmark::State& state) {
  const Surface train = trainBitmap();
  const SpriteSpans spans = SpriteSpans::of(train, kTrainWidth, kTrainHeight);
  Surface track = noise(kTrackWidth, kTrackHeight, 1);
  const PixelRect damage{700, 160, 120, 90};
  const auto places = trainPlaces();
  timedAgainstMemcpy(state, [&] {
    for (const Place& p : places)
      drawMasked(track, p.x, p.y, kTrainWidth, kTrainHeight, train, spans, damage);
  });
  state.SetItemsProcessed(state.iterations() * kTrainCount);
}

void mostlyTransparent(benchmark::State& state, bool runs) {
  constexpr int w = 800, h = 300;
  const Surface overlay = overlayBitmap(w, h);
  const SpriteSpans spans = SpriteSpans::of(overlay, w, h);
  Surface track = noise(kTrackWidth, kTrackHeight, 2);
  const PixelRect all = PixelRect::of(track);
  timedAgainstMemcpy(state, [&] {
    if (runs) {
      drawMasked(track, 400, 200, w, h, overlay, spans, all);
    } else {
      BitBlt(track, 400, 200, w, h, overlay, w, 0, RasterOp::SRCAND);
      BitBlt(track, 400, 200, w, h, overlay, 0, 0, RasterOp::SRCINVERT);
    }
  });
}

void BM_MostlyTransparent_TwoTransfers(benchmark::State& state) {
  mostlyTransparent(state, false);
}
void BM_MostlyTransparent_DrawMasked(benchmark::State& state) {
  mostlyTransparent(state, true);
}

// The runs of a station's 38 masked pictures (32 trains, 6 overlays) worked out at load.
void BM_SpriteSpans_StationLoad(benchmark::State& state) {
  const Surface train = trainBitmap();
  const Surface overlay = overlayBitmap(800, 300);
  timedAgainstMemcpy(state, [&] {
    for (int k = 0; k < kTrainCount; ++k)
      benchmark::DoNotOptimize(SpriteSpans::of(train, kTrainWidth, kTrainHeight));
    for (int k = 0; k < 6; ++k) benchmark::DoNotOptimize(SpriteSpans::of(overlay, 800, 300));
  });
}

BENCHMARK(BM_Trains_TwoTransfers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Trains_DrawMasked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Trains_DrawMaskedIntoDamage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MostlyTransparent_TwoTransfers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MostlyTransparent_DrawMasked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteSpans_StationLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
