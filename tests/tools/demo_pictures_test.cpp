#include <gtest/gtest.h>

#include <QGuiApplication>
#include <filesystem>
#include <map>
#include <memory>

#include "demo_station.h"
#include "pictures.h"
#include "record/station_file.h"

namespace {

// Fonts need an application; the offscreen platform needs no display.
class DemoPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tools_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) app_ = std::make_unique<QGuiApplication>(argc, argv);
    for (auto& p : demo::makePictures()) pictures_[p.name] = p.image;
  }
  static void TearDownTestSuite() {
    pictures_.clear();
    app_.reset();
  }
  static const QImage& picture(const std::string& name) {
    auto it = pictures_.find(name);
    EXPECT_NE(it, pictures_.end()) << name;
    static const QImage none;
    return it == pictures_.end() ? none : it->second;
  }
  // The mask is pure black and white, and the picture is black wherever it shows through.
  static void expectMaskMatches(const QImage& both, int w, int h) {
    ASSERT_EQ(both.width(), 2 * w);
    ASSERT_EQ(both.height(), h);
    int solid = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const QRgb m = both.pixel(w + x, y) & 0xFFFFFF;
        ASSERT_TRUE(m == 0 || m == 0xFFFFFF) << x << "," << y;
        if (m == 0xFFFFFF)
          ASSERT_EQ(both.pixel(x, y) & 0xFFFFFF, 0u) << x << "," << y;
        else
          ++solid;
      }
    EXPECT_GT(solid, w * h / 100) << "something is drawn";
  }
  // Whether overlay o draws over the view's pixel (x, y): black in its mask there.
  static bool overlayCovers(const StationRecord& r, int o, int x, int y) {
    const auto& v = r.overlays[o];
    const int w = int(v.overlayWidth), h = int(v.overlayHeight);
    const int ox = x - int(v.overlayLeft), oy = y - int(v.overlayTop);
    if (ox < 0 || oy < 0 || ox >= w || oy >= h) return false;
    return (picture(v.overlayPicture).pixel(w + ox, oy) & 0xFFFFFF) == 0;
  }
  static std::unique_ptr<QGuiApplication> app_;
  static std::map<std::string, QImage> pictures_;
};
std::unique_ptr<QGuiApplication> DemoPictures::app_;
std::map<std::string, QImage> DemoPictures::pictures_;

}  // namespace

TEST_F(DemoPictures, EveryTrainPictureHasItsSizeAndMask) {
  const StationRecord r = demo::makeStation();
  for (const auto& t : r.trains) {
    SCOPED_TRACE(t.pictureName);
    expectMaskMatches(picture(t.pictureName), int(t.spriteWidth), int(t.spriteHeight));
    if (t.hasOpenPicture == 1)
      expectMaskMatches(picture(t.pictureName + "開"), int(t.spriteWidth), int(t.spriteHeight));
  }
}

TEST_F(DemoPictures, OverlaysFitTheirElements) {
  const StationRecord r = demo::makeStation();
  // Overlays 3 and 5 live in track-picture-wide elements, the others in window-sized ones.
  for (int o = 0; o < 6; ++o) {
    SCOPED_TRACE(o);
    const auto& v = r.overlays[o];
    expectMaskMatches(picture(v.overlayPicture), int(v.overlayWidth), int(v.overlayHeight));
    EXPECT_LE(2 * v.overlayWidth, o == 3 || o == 5 ? 1600 : demo::kViewWidth);
    EXPECT_LE(v.overlayHeight, demo::kWindowHeight);
  }
}

TEST_F(DemoPictures, BackgroundsFrontAndBadgesHaveTheirSizes) {
  const StationRecord r = demo::makeStation();
  for (const auto& p : r.periods) EXPECT_EQ(picture(p.periodPicture).size(), QSize(909, 573));
  EXPECT_EQ(picture(r.frontPicture).size(), QSize(909, 573));
  for (const auto& t : r.trains) EXPECT_EQ(picture(t.rowPictureName).size(), QSize(70, 26));
}

TEST_F(DemoPictures, BmpReadsBackPixelForPixel) {
  QImage img(5, 3, QImage::Format_RGB32);  // 15 bytes a row: padded to 16
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) img.setPixel(x, y, qRgb(40 * x, 80 * y, 7 + x + y));
  const auto path = std::filesystem::temp_directory_path() / "tovarek2-demo-bmp-test.bmp";
  demo::writeBmp(path, img);
  QImage back(QString::fromStdString(path.string()));
  std::filesystem::remove(path);
  ASSERT_EQ(back.size(), img.size());
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(back.pixel(x, y) & 0xFFFFFF, img.pixel(x, y) & 0xFFFFFF);
}

// The spare rows and small boxes of the window stand over the view. The roof's overlays, drawn
// after every train, house them in the indicators: solid around and between their cells, so
// no train shows through a stack as if it were rendering garbage.
TEST_F(DemoPictures, IndicatorsHouseTheElementsOverTheView) {
  const StationRecord r = demo::makeStation();
  std::vector<std::pair<std::string, demo::Area>> elements;
  for (int b = 0; b < 4; ++b) {
    elements.push_back({"spare stack " + std::to_string(b), demo::kSpareStacks[b]});
    elements.push_back({"small boxes " + std::to_string(b), demo::kSmallBoxBlocks[b]});
  }
  constexpr int kMarginPixels = 2;
  for (const auto& [name, a] : elements) {
    SCOPED_TRACE(name);
    int housed = 0;
    for (const demo::Area& unit : demo::kIndicators)
      housed += unit.left < a.left - kMarginPixels && a.right + kMarginPixels < unit.right &&
                unit.top < a.top - kMarginPixels && a.bottom + kMarginPixels < unit.bottom;
    EXPECT_EQ(housed, 1);
    for (int y = a.top - kMarginPixels; y < a.bottom + kMarginPixels; ++y)
      for (int x = a.left - kMarginPixels; x < a.right + kMarginPixels; ++x)
        ASSERT_TRUE(overlayCovers(r, 4, x, y) || overlayCovers(r, 5, x, y)) << x << "," << y;
  }
}

// The background starts five rows down; the roof covers the rows above it.
TEST_F(DemoPictures, RoofCoversTheRowsAboveTheBackground) {
  const StationRecord r = demo::makeStation();
  for (int y = 0; y < demo::kBackgroundDrop; ++y)
    for (int x = 0; x < demo::kViewWidth; ++x)
      ASSERT_TRUE(overlayCovers(r, 4, x, y) || overlayCovers(r, 5, x, y)) << x << "," << y;
}

// Nothing stands in front of the station-name sign: no element of the window, no overlay and
// no train on any track; and the sign is drawn where it is said to stand, in every period.
TEST_F(DemoPictures, StationSignStandsClear) {
  const StationRecord r = demo::makeStation();
  const demo::Area& sign = demo::kStationSign;
  for (const demo::Area& a : demo::kSpareStacks) EXPECT_FALSE(sign.overlaps(a));
  for (const demo::Area& a : demo::kSmallBoxBlocks) EXPECT_FALSE(sign.overlaps(a));
  for (const demo::Area& a : demo::kIndicators) EXPECT_FALSE(sign.overlaps(a));
  for (const auto& t : r.trains) EXPECT_GE(t.spriteTop, sign.bottom) << t.pictureName;
  for (int y = sign.top; y < sign.bottom; ++y)
    for (int x = sign.left; x < sign.right; ++x)
      for (int o = 0; o < 6; ++o)
        ASSERT_FALSE(overlayCovers(r, o, x, y)) << o << ": " << x << "," << y;
  for (const auto& p : r.periods) {
    SCOPED_TRACE(p.periodPicture);
    const QImage& bg = picture(p.periodPicture);
    int pale = 0;
    for (int y = sign.top; y < sign.bottom; ++y)
      for (int x = sign.left; x < sign.right; ++x)
        pale += qGray(bg.pixel(x, y - demo::kBackgroundDrop)) > 200;
    EXPECT_GT(pale, (sign.right - sign.left) * (sign.bottom - sign.top) / 2);
  }
}

// A spare row shows only the left 65 x 25 pixels of its type badge: all of the badge is there.
TEST_F(DemoPictures, BadgesReadWholeInASpareRow) {
  const QRgb cell = qRgb(64, 64, 64);
  for (const char* type : {"種別普通", "種別快速", "種別急行", "種別特急"}) {
    SCOPED_TRACE(type);
    const QImage& badge = picture(type);
    for (int y = 0; y < badge.height(); ++y)
      for (int x = 0; x < badge.width(); ++x)
        if (x >= 65 || y >= 25) ASSERT_EQ(badge.pixel(x, y), cell) << x << "," << y;
  }
}
