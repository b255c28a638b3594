// Masked sprites of any bitmap size, sprite size, place and clip: the one-sweep draw must
// give exactly what the mask's AND and the picture's XOR give as two whole transfers,
// inside the clip, and leave everything outside it as it was; so must the clipped transfers.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/masked_sprite.h"

namespace {

int take(const std::uint8_t*& data, std::size_t& size) {
  std::int32_t v = 0;
  const std::size_t n = size < 4 ? size : 4;
  std::memcpy(&v, data, n);
  data += n;
  size -= n;
  return v;
}

// Small values mostly, the whole range now and then.
int coordinate(const std::uint8_t*& data, std::size_t& size) {
  const int v = take(data, size);
  return (v & 0x70000000) == 0x70000000 ? v : v % 97;
}

// Fills the bitmap in runs, so the fuzzer can make long transparent and opaque stretches.
void fillInRuns(Surface& bitmap, const std::uint8_t* data, std::size_t size) {
  std::size_t i = 0;
  for (std::size_t b = 0; b < size && i < bitmap.pixels.size(); ++b) {
    const std::uint8_t v = data[b];
    const std::uint32_t colours[4] = {0, 0x00FFFFFF, 0x00808080, 0x00010203u * (v | 1)};
    const std::uint32_t colour = colours[v & 3] & 0x00FFFFFF;
    for (int n = ((v >> 2) & 15) + 1; n > 0 && i < bitmap.pixels.size(); --n)
      bitmap.pixels[i++] = colour;
  }
}

bool inside(const PixelRect& r, int x, int y) {
  return x >= static_cast<long long>(r.left) && y >= static_cast<long long>(r.top) &&
         x < static_cast<long long>(r.left) + r.width &&
         y < static_cast<long long>(r.top) + r.height;
}

void expectSame(const Surface& got, const Surface& whole, const Surface& before,
                const PixelRect& clip) {
  for (int y = 0; y < got.height; ++y)
    for (int x = 0; x < got.width; ++x)
      if (got.at(x, y) != (inside(clip, x, y) ? whole.at(x, y) : before.at(x, y))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int dw = take(data, size) & 47, dh = take(data, size) & 31;
  const int bw = take(data, size) & 127, bh = take(data, size) & 31;
  const int w = coordinate(data, size), h = coordinate(data, size);
  const int x = coordinate(data, size), y = coordinate(data, size);
  const PixelRect clip{coordinate(data, size), coordinate(data, size), coordinate(data, size),
                       coordinate(data, size)};
  Surface before(dw, dh);
  for (std::size_t i = 0; i < before.pixels.size(); ++i)
    before.pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0x00FFFFFF;
  Surface bitmap(bw, bh);
  fillInRuns(bitmap, data, size);

  Surface whole = before;
  BitBlt(whole, x, y, w, h, bitmap, w, 0, RasterOp::SRCAND);
  BitBlt(whole, x, y, w, h, bitmap, 0, 0, RasterOp::SRCINVERT);

  Surface drawn = before;
  drawMasked(drawn, x, y, w, h, bitmap, SpriteSpans::of(bitmap, w, h), clip);
  expectSame(drawn, whole, before, clip);

  Surface transferred = before;
  BitBlt(transferred, x, y, w, h, bitmap, w, 0, RasterOp::SRCAND, clip);
  BitBlt(transferred, x, y, w, h, bitmap, 0, 0, RasterOp::SRCINVERT, clip);
  expectSame(transferred, whole, before, clip);
  return 0;
}
