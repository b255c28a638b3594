/*
 * Tests the helpers that turn layout values into Qt ones. Colours are packed blue-green-red into
 * 24 bits and come out fully opaque. Lengths in twips become pixels at 15 per pixel, rounded to
 * the nearest. Layout fonts map to kSansFamily or kDigitalFamily with point sizes turned into
 * pixels at 96 dots per inch. Element alignments map to Qt flags.
 */
#include "gui/element_style.h"

#include <gtest/gtest.h>

#include <QFontInfo>

namespace {

TEST(ElementStyle, ColoursAreWrittenBlueGreenRed) {
  struct Case {
    const char* name;
    // The low byte is red: 0x123456 gives red 0x56, green 0x34 and blue 0x12.
    std::uint32_t bgr;
    int r, g, b;
  };
  const Case cases[] = {
      {"pure red", 0x0000FF, 255, 0, 0},
      {"pure blue", 0xFF0000, 0, 0, 255},
      {"the boards' dark grey", 0x404040, 64, 64, 64},
      {"the spare cells' pale yellow", 0xC0FFFF, 255, 255, 192},
      {"the window's back colour", 0xF0F0F0, 240, 240, 240},
      {"mixed", 0x123456, 0x56, 0x34, 0x12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QColor q = colourFromBgr(c.bgr);
    EXPECT_EQ(q.red(), c.r);
    EXPECT_EQ(q.green(), c.g);
    EXPECT_EQ(q.blue(), c.b);
    EXPECT_EQ(q.alpha(), 255);
  }
}

TEST(ElementStyle, TwipsBecomePixelsAtFifteenPerPixel) {
  struct Case {
    const char* name;
    int twips;
    int pixels;
  };
  // 7/15 ≈ 0.47 rounds to 0 and 8/15 ≈ 0.53 rounds to 1; 3279/15 = 218.6 gives 219; -150 divides
  // exactly to -10.
  const Case cases[] = {
      {"nothing", 0, 0},
      {"one pixel", 15, 1},
      {"just under a half", 7, 0},
      {"a half rounds up", 8, 1},
      {"the window", 13635, 909},
      {"the lower panel's top", 3279, 219},
      {"a title's width", 5055, 337},
      {"negative", -150, -10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pixelsFromTwips(c.twips), c.pixels);
  }
  // Each field converts alone: 120→8, 480→32, 5055→337, 2055→137.
  EXPECT_EQ(pixelRect(TwipRect{120, 480, 5055, 2055}), QRect(8, 32, 337, 137));
}

TEST(ElementStyle, LayoutFontsBecomeInstalledOnesAtNinetySixDots) {
  struct Case {
    const char* name;
    Font font;
    const char* family;
    int pixelSize;
    int weight;
  };
  // Pixel size is points × 96/72: 18→24, 14.25→19, 15.75→21, 9→12. An empty family name still maps
  // to kSansFamily, and one family gets QFont::Black even when bold is false.
  const Case cases[] = {
      {"board cell", {"HGPｺﾞｼｯｸE", 18, false}, kSansFamily, 24, QFont::Black},
      {"board title", {"HGPｺﾞｼｯｸE", 14.25, false}, kSansFamily, 19, QFont::Black},
      {"clock digits", {"Quartz", 14.25, false}, kDigitalFamily, 19, QFont::Normal},
      {"board colon", {"Quartz", 15.75, true}, kDigitalFamily, 21, QFont::Bold},
      {"spare first cell", {"MS UI Gothic", 18, true}, kSansFamily, 24, QFont::Bold},
      {"spare destination", {"ＭＳ Ｐゴシック", 15.75, true}, kSansFamily, 21, QFont::Bold},
      {"start-up label", {"HG丸ｺﾞｼｯｸM-PRO", 15.75, true}, kSansFamily, 21, QFont::Bold},
      {"small cell", {"", 9, false}, kSansFamily, 12, QFont::Normal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QFont f = fontFor(c.font);
    // value(0) yields an empty string rather than failing if no family was set.
    EXPECT_EQ(f.families().value(0), QString(c.family));
    EXPECT_EQ(f.pixelSize(), c.pixelSize);
    EXPECT_EQ(f.weight(), c.weight);
  }
}

TEST(ElementStyle, AlignmentFollowsTheElement) {
  // Tested with & because the returned flags may carry vertical bits as well.
  EXPECT_TRUE(alignmentFor(Align::Right) & Qt::AlignRight);
  EXPECT_TRUE(alignmentFor(Align::Center) & Qt::AlignHCenter);
  EXPECT_TRUE(alignmentFor(Align::Left) & Qt::AlignLeft);
}

}  // namespace
