#pragma once
// Masked drawing of a train or overlay picture in one sweep per row. The bitmap holds the
// picture at its left and the mask from x = w, both w x h; drawing it gives exactly what
// ANDing the mask in and then XORing the picture in (two block transfers) gives, but skips
// what is transparent and copies what is opaque. Pixels and sizes in pixels; surfaces hold
// 0x00RRGGBB with the top byte zero, as every surface of the station does.
// SpriteSpans are built on any thread (the load); drawMasked runs on the thread that owns
// the destination.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/surface.h"

// What a run of a sprite row does to the destination.
enum class SpanKind : std::uint8_t {
  Copy,  // the mask is black: the picture replaces the destination
  Mix,   // destination = (destination AND mask) XOR picture
  Xor,   // no mask in the bitmap here (it is narrower than 2w): destination XOR picture
};

// Columns begin to end - 1 of one sprite row, counted from the sprite's left.
struct SpriteSpan {
  int begin = 0;
  int end = 0;
  SpanKind kind = SpanKind::Mix;
  bool operator==(const SpriteSpan&) const = default;
};

// The runs of each sprite row that change the destination, worked out once per bitmap and
// sprite size when the station loads. The columns left out are wholly transparent (white
// mask, black picture). Must be built again if the bitmap's pixels change.
class SpriteSpans {
 public:
  SpriteSpans() = default;
  static SpriteSpans of(const Surface& bitmap, int w, int h);

  // Sprite rows that the bitmap holds; row r's runs are left to right and do not overlap.
  int rows() const { return static_cast<int>(rowStart_.size()) - 1; }
  std::span<const SpriteSpan> row(int r) const {
    return {spans_.data() + rowStart_[r], spans_.data() + rowStart_[r + 1]};
  }
  // The smallest rectangle, from the sprite's top left, that holds every pixel a draw
  // changes: a moving train damages only this much of the view.
  PixelRect drawnBounds() const { return bounds_; }
  // Whether these runs were worked out for a bitmap of this size and this sprite size.
  bool fits(const Surface& bitmap, int w, int h) const {
    return w == w_ && h == h_ && bitmap.width == bitmapWidth_ && bitmap.height == bitmapHeight_;
  }

 private:
  int w_ = 0;
  int h_ = 0;
  int bitmapWidth_ = 0;
  int bitmapHeight_ = 0;
  std::vector<SpriteSpan> spans_;
  std::vector<std::uint32_t> rowStart_{0};  // rows() + 1 offsets into spans_
  PixelRect bounds_;
};

// Draws the w x h masked sprite of bitmap at (x, y) on dst, only within clip: the result
// is bit-identical to
//   BitBlt(dst, x, y, w, h, bitmap, w, 0, RasterOp::SRCAND, clip);
//   BitBlt(dst, x, y, w, h, bitmap, 0, 0, RasterOp::SRCINVERT, clip);
// for any coordinates and sizes. No allocation. Spans that do not fit the bitmap and size,
// or a bitmap that is the destination itself, fall back to those two transfers.
void drawMasked(Surface& dst, int x, int y, int w, int h, const Surface& bitmap,
                const SpriteSpans& spans, const PixelRect& clip);
