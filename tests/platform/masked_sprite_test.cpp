#include "platform/masked_sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/surface_checks.h"

namespace {

constexpr std::uint32_t kWhite = 0x00FFFFFF;

// A surface whose every pixel is distinct: base + y * 64 + x.
Surface patterned(int w, int h, std::uint32_t base) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.row(y)[x] = base + static_cast<std::uint32_t>(y * 64 + x);
  return s;
}

// A masked bitmap drawn in letters, one string per row, picture at the left and mask from
// x = w, cut to bitmapWidth x bitmapHeight (-1: the full 2w x rows):
//   '.' transparent (white mask, black picture)   '#' opaque (black mask, a colour)
//   'k' opaque black (black mask, black picture)   'g' grey mask over a colour
//   'w' white mask under a colour (the colour is XORed onto the view)
Surface sprite(const std::vector<std::string>& rows, int bitmapWidth = -1, int bitmapHeight = -1) {
  const int w = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  const int h = static_cast<int>(rows.size());
  Surface full(2 * w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t colour = 0x00200000u + static_cast<std::uint32_t>(y * 256 + x * 3 + 1);
      std::uint32_t picture = 0, mask = kWhite;
      switch (rows[y][x]) {
        case '#': picture = colour, mask = 0; break;
        case 'k': picture = 0, mask = 0; break;
        case 'g': picture = colour, mask = 0x00808080; break;
        case 'w': picture = colour, mask = kWhite; break;
      }
      full.row(y)[x] = picture;
      full.row(y)[w + x] = mask;
    }
  }
  if (bitmapWidth < 0 && bitmapHeight < 0) return full;
  Surface cut(bitmapWidth < 0 ? full.width : bitmapWidth,
              bitmapHeight < 0 ? full.height : bitmapHeight);
  BitBlt(cut, 0, 0, cut.width, cut.height, full, 0, 0, RasterOp::SRCCOPY);
  return cut;
}

// The masked draw as two whole transfers: the mask ANDed in, then the picture XORed in.
Surface twoTransfers(const Surface& before, int x, int y, int w, int h, const Surface& bitmap) {
  Surface out = before;
  BitBlt(out, x, y, w, h, bitmap, w, 0, RasterOp::SRCAND);
  BitBlt(out, x, y, w, h, bitmap, 0, 0, RasterOp::SRCINVERT);
  return out;
}

// ---- The runs of a sprite ----

using Rows = std::vector<std::vector<SpriteSpan>>;
constexpr SpanKind kCopy = SpanKind::Copy, kMix = SpanKind::Mix, kXor = SpanKind::Xor;

struct SpansCase {
  const char* name;
  std::vector<std::string> picture;
  int bitmapWidth, bitmapHeight;  // -1: the whole 2w x rows
  int w, h;                       // -1: the picture's own; other negatives as they are
  Rows want;
  PixelRect bounds;
};

const std::vector<SpansCase> kSpansCases = {
    {"wholly transparent", {"............", "............"}, -1, -1, -1, -1, {{}, {}}, {}},
    {"opaque body between transparent ends",
     {"..##########..", "##############"},
     -1,
     -1,
     -1,
     -1,
     {{{2, 12, kCopy}}, {{0, 14, kCopy}}},
     {0, 0, 14, 2}},
    {"short transparent gap is drawn through",
     {"########...#########"},
     -1,
     -1,
     -1,
     -1,
     {{{0, 8, kCopy}, {8, 11, kMix}, {11, 20, kCopy}}},
     {0, 0, 20, 1}},
    {"long transparent gap is skipped, short copy is mixed",
     {"########........####"},
     -1,
     -1,
     -1,
     -1,
     {{{0, 8, kCopy}, {16, 20, kMix}}},
     {0, 0, 20, 1}},
    {"grey mask and white mask under a colour mix",
     {"...ggg...www..........", "kkkkkkkkkk............"},
     -1,
     -1,
     -1,
     -1,
     {{{3, 12, kMix}}, {{0, 10, kCopy}}},
     {0, 0, 12, 2}},
    {"transparent rows above and below",
     {"..........", "...####...", ".........."},
     -1,
     -1,
     -1,
     -1,
     {{}, {{3, 7, kMix}}, {}},
     {3, 1, 4, 1}},
    {"bitmap narrower than 2w: no mask past its edge",
     {"##..........####", "................"},
     20,
     -1,
     16,
     -1,
     {{{0, 2, kMix}, {12, 16, kXor}}, {}},
     {0, 0, 16, 1}},
    {"bitmap narrower than w: only part of the picture",
     {"..##..######"},
     8,
     -1,
     12,
     -1,
     {{{2, 8, kXor}}},
     {2, 0, 6, 1}},
    {"bitmap shorter than the sprite",
     {"##########", "##########"},
     -1,
     1,
     10,
     5,
     {{{0, 10, kCopy}}},
     {0, 0, 10, 1}},
    {"sprite narrower than the picture reads its mask further left",
     {"########", "########"},
     -1,
     -1,
     4,
     1,
     // With w = 4 the "mask" of column c is the picture at c + 4: colours, so mixed.
     {{{0, 4, kMix}}},
     {0, 0, 4, 1}},
    {"zero width", {"####"}, -1, -1, 0, 1, {}, {}},
    {"negative height", {"####"}, -1, -1, 4, -2, {}, {}},
    // With w that wide the bitmap's mask half is read as picture: white XORs, black skips.
    {"huge width: no mask at all", {"..####"}, -1, -1, INT_MAX, 1, {{{2, 8, kXor}}}, {2, 0, 6, 1}},
};

TEST(SpriteSpans, KeepOnlyTheRunsThatDraw) {
  for (const auto& c : kSpansCases) {
    SCOPED_TRACE(c.name);
    const Surface bitmap = sprite(c.picture, c.bitmapWidth, c.bitmapHeight);
    const int w = c.w == -1 ? static_cast<int>(c.picture[0].size()) : c.w;
    const int h = c.h == -1 ? static_cast<int>(c.picture.size()) : c.h;
    const SpriteSpans spans = SpriteSpans::of(bitmap, w, h);
    ASSERT_EQ(spans.rows(), static_cast<int>(c.want.size()));
    for (int r = 0; r < spans.rows(); ++r) {
      SCOPED_TRACE("row " + std::to_string(r));
      const auto got = spans.row(r);
      EXPECT_EQ(std::vector<SpriteSpan>(got.begin(), got.end()), c.want[r]);
    }
    EXPECT_EQ(spans.drawnBounds(), c.bounds);
    EXPECT_TRUE(spans.fits(bitmap, w, h));
  }
}

// ---- The masked draw ----

// A train of 20 x 4: rounded corners, a gap between two carriages, a grey window.
const std::vector<std::string> kTrain = {
    "..########...#######",
    "##########...##ggg##",
    "##########...#######",
    ".#########...######.",
};

struct DrawCase {
  const char* name;
  int bitmapWidth, bitmapHeight;  // -1: the whole bitmap
  int x, y, w, h;                 // w, h -1: the train's own; other negatives as they are
  PixelRect clip;
};

constexpr PixelRect kEverywhere{INT_MIN, INT_MIN, INT_MAX, INT_MAX};

const std::vector<DrawCase> kDrawCases = {
    {"inside the view", -1, -1, 4, 2, -1, -1, kEverywhere},
    {"running in from the left", -1, -1, -7, 1, -1, -1, kEverywhere},
    {"running out to the right", -1, -1, 18, 3, -1, -1, kEverywhere},
    {"above and below the view", -1, -1, 2, -2, -1, 9, kEverywhere},
    {"clip through the carriage gap", -1, -1, 3, 1, -1, -1, {12, 0, 5, 10}},
    {"clip of one pixel on a window", -1, -1, 3, 1, -1, -1, {19, 2, 1, 1}},
    {"clip cuts the corners", -1, -1, 0, 0, -1, -1, {1, 1, 18, 2}},
    {"clip off the view", -1, -1, 0, 0, -1, -1, {-10, -10, 5, 5}},
    {"empty clip", -1, -1, 0, 0, -1, -1, {0, 0, 0, 0}},
    {"negative clip", -1, -1, 0, 0, -1, -1, {10, 3, -4, -2}},
    {"bitmap narrower than 2w", 30, -1, 2, 1, -1, -1, kEverywhere},
    {"bitmap narrower than 2w, clipped", 27, -1, 2, 1, -1, -1, {9, 0, 6, 6}},
    {"bitmap narrower than w", 15, -1, 2, 1, -1, -1, kEverywhere},
    {"bitmap shorter than h", -1, 2, 2, 1, -1, -1, kEverywhere},
    {"empty bitmap", 0, 0, 2, 1, -1, -1, kEverywhere},
    {"narrower sprite than the picture", -1, -1, 2, 1, 8, 3, kEverywhere},
    {"zero width", -1, -1, 2, 1, 0, 4, kEverywhere},
    {"zero height", -1, -1, 2, 1, 20, 0, kEverywhere},
    {"negative size", -1, -1, 2, 1, -20, -4, kEverywhere},
    {"negative width", -1, -1, 2, 1, -5, -1, kEverywhere},
    {"far right", -1, -1, INT_MAX, 1, -1, -1, kEverywhere},
    {"far left", -1, -1, INT_MIN, 1, -1, -1, kEverywhere},
    {"far left but huge", -1, -1, INT_MIN, INT_MIN, INT_MAX, INT_MAX, kEverywhere},
    {"huge width", -1, -1, 1, 1, INT_MAX, -1, kEverywhere},
    {"huge width off the left", -1, -1, -30, 1, INT_MAX, -1, {3, 0, 10, 3}},
};

TEST(drawMasked, MatchesTheTwoTransfersWithinTheClip) {
  for (const auto& c : kDrawCases) {
    SCOPED_TRACE(c.name);
    const Surface bitmap = sprite(kTrain, c.bitmapWidth, c.bitmapHeight);
    const int w = c.w == -1 ? 20 : c.w, h = c.h == -1 ? 4 : c.h;
    const Surface before = patterned(32, 8, 0x00123400);
    const Surface whole = twoTransfers(before, c.x, c.y, w, h, bitmap);
    Surface got = before;
    drawMasked(got, c.x, c.y, w, h, bitmap, SpriteSpans::of(bitmap, w, h), c.clip);
    EXPECT_TRUE(sameWithinClip(got, whole, before, c.clip));
  }
}

// Runs worked out for another size, or a sprite drawn onto its own bitmap, still give
// exactly what the two transfers give.
TEST(drawMasked, FallsBackToTheTwoTransfersWhenTheRunsCannotBeUsed) {
  const Surface bitmap = sprite(kTrain);
  const Surface before = patterned(32, 8, 0x00123400);
  const PixelRect clip{2, 1, 20, 5};
  struct FitCase {
    const char* name;
    SpriteSpans spans;
  };
  const FitCase cases[] = {
      {"runs of another width", SpriteSpans::of(bitmap, 18, 4)},
      {"runs of another height", SpriteSpans::of(bitmap, 20, 3)},
      {"runs of another bitmap size", SpriteSpans::of(sprite(kTrain, 38), 20, 4)},
      {"no runs at all", SpriteSpans{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Surface whole = twoTransfers(before, 3, 2, 20, 4, bitmap);
    Surface got = before;
    drawMasked(got, 3, 2, 20, 4, bitmap, c.spans, clip);
    EXPECT_TRUE(sameWithinClip(got, whole, before, clip));
  }

  // Onto itself: the mask's AND changes the picture before it is XORed in.
  Surface self = sprite(kTrain);
  Surface want = self;
  BitBlt(want, 1, 1, 20, 4, want, 20, 0, RasterOp::SRCAND, clip);
  BitBlt(want, 1, 1, 20, 4, want, 0, 0, RasterOp::SRCINVERT, clip);
  const SpriteSpans spans = SpriteSpans::of(self, 20, 4);
  drawMasked(self, 1, 1, 20, 4, self, spans, clip);
  EXPECT_TRUE(sameWithinClip(self, want, want, PixelRect::of(want)));
}

// ---- Random sprites against the two transfers ----

// A small generator of its own, so the cases are the same with every standard library.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : engine_(seed) {}
  // An integer in [lo, hi].
  int in(int lo, int hi) {
    const auto span = static_cast<std::uint64_t>(static_cast<long long>(hi) - lo + 1);
    return static_cast<int>(lo + static_cast<long long>(engine_() % span));
  }
  bool oneIn(int n) { return in(1, n) == 1; }
  std::uint32_t colour() { return engine_() & kWhite; }

 private:
  std::mt19937 engine_;
};

// A masked bitmap of random size (often narrower than 2w or shorter than h) whose rows are
// runs of transparent, opaque, black, grey-masked and white-masked pixels.
Surface randomBitmap(Dice& dice, int w, int h) {
  const int fullWidth = std::max(0, 2 * w), fullHeight = std::max(0, h);
  const int bw = dice.oneIn(3) ? dice.in(0, fullWidth + 3) : fullWidth;
  const int bh = dice.oneIn(4) ? dice.in(0, fullHeight + 2) : fullHeight;
  Surface bitmap(bw, bh);
  const int pictureWidth = std::max(1, w);
  for (int y = 0; y < bh; ++y) {
    int x = 0;
    while (x < pictureWidth) {
      const int run = dice.in(1, 14), kind = dice.in(0, 5);
      for (int i = 0; i < run && x < pictureWidth; ++i, ++x) {
        std::uint32_t picture = 0, mask = kWhite;
        switch (kind) {
          case 1:
          case 2: picture = dice.colour(), mask = 0; break;
          case 3: mask = 0; break;
          case 4: picture = dice.colour(), mask = dice.colour(); break;
          case 5: picture = dice.colour(); break;
        }
        if (x < bw) bitmap.row(y)[x] = picture;
        if (w > 0 && w + x < bw) bitmap.row(y)[w + x] = mask;
      }
    }
    // Whatever lies past 2w is read by nothing; fill it so a stray read shows.
    for (int c = fullWidth; c < bw; ++c) bitmap.row(y)[c] = dice.colour();
  }
  return bitmap;
}

int randomPlace(Dice& dice, int size, int view) {
  if (dice.oneIn(40)) return dice.oneIn(2) ? INT_MAX - dice.in(0, 50) : INT_MIN + dice.in(0, 50);
  return dice.in(-size - 3, view + 3);
}

PixelRect randomClip(Dice& dice, const Surface& view) {
  if (dice.oneIn(10)) return kEverywhere;
  if (dice.oneIn(30)) return {dice.in(-5, 5), dice.in(-5, 5), dice.in(-3, 0), dice.in(-3, 5)};
  const int left = dice.in(-8, view.width + 2), top = dice.in(-8, view.height + 2);
  return {left, top, dice.in(1, view.width + 8), dice.in(1, view.height + 8)};
}

TEST(drawMasked, RandomSpritesMatchTheTwoTransfers) {
  Dice dice(20240611);
  for (int k = 0; k < 4000; ++k) {
    const Surface before = patterned(dice.in(1, 64), dice.in(1, 24), dice.colour() & 0x00FF0000);
    const int w = dice.oneIn(25) ? dice.in(-3, 0) : dice.in(1, 40);
    const int h = dice.oneIn(25) ? dice.in(-3, 0) : dice.in(1, 14);
    const Surface bitmap = randomBitmap(dice, w, h);
    const int x = randomPlace(dice, w, before.width), y = randomPlace(dice, h, before.height);
    const PixelRect clip = randomClip(dice, before);
    SCOPED_TRACE(testing::Message()
                 << "case " << k << ": view " << before.width << "x" << before.height << ", bitmap "
                 << bitmap.width << "x" << bitmap.height << ", sprite " << w << "x" << h << " at ("
                 << x << ", " << y << "), clip (" << clip.left << ", " << clip.top << ") "
                 << clip.width << "x" << clip.height);
    const Surface whole = twoTransfers(before, x, y, w, h, bitmap);
    const SpriteSpans spans = SpriteSpans::of(bitmap, w, h);

    Surface drawn = before;
    drawMasked(drawn, x, y, w, h, bitmap, spans, clip);
    ASSERT_TRUE(sameWithinClip(drawn, whole, before, clip));

    Surface transferred = before;
    BitBlt(transferred, x, y, w, h, bitmap, w, 0, RasterOp::SRCAND, clip);
    BitBlt(transferred, x, y, w, h, bitmap, 0, 0, RasterOp::SRCINVERT, clip);
    ASSERT_TRUE(sameWithinClip(transferred, whole, before, clip));

    // The draw changes nothing outside its drawn bounds.
    const PixelRect b = spans.drawnBounds();
    const PixelRect changed{static_cast<int>(std::clamp<long long>(
                                static_cast<long long>(x) + b.left, INT_MIN, INT_MAX)),
                            static_cast<int>(std::clamp<long long>(
                                static_cast<long long>(y) + b.top, INT_MIN, INT_MAX)),
                            b.width, b.height};
    ASSERT_TRUE(sameWithinClip(whole, whole, before, changed));
  }
}

}  // namespace
