// The view's layers of Picture1: which element holds what, and which day period's picture
// the background shows.
#include "view/track_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "view/view_fixture.h"

namespace {

// Collecting the addresses in a set proves that no two indices of Picture1 alias one element,
// because a shared element would leave the set smaller than kPictureLayers.
TEST(TrackView, EveryElementOfPicture1HoldsOneLayer) {
  ViewFixture v;
  std::set<const PictureElement*> distinct;
  for (int e = 0; e < kPictureLayers; ++e) distinct.insert(&v.view.Picture1(e));
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kPictureLayers));
  for (int k = 0; k < kTrainCount; ++k) {
    SCOPED_TRACE("train " + std::to_string(k));
    // The element the view reports for a train's index must be the very object the Trains store
    // holds for that train, compared by address, so the view shows the trains' own pictures.
    EXPECT_EQ(&v.view.Picture1(trainPictureElement(k)), &v.trains.picture(k));
  }
}

struct LayerCase {
  const char* name;
  // A captureless lambda converts to this function pointer, so each case names the one setter call
  // that loads its layer.
  void (*set)(TrackView&, std::shared_ptr<const Surface>);
  int element;
  // The surface width comes from the case, not from the 2 x 1 bitmap, so the element's surface and
  // the picture loaded into it are separate things.
  int width;  // pixels of the element's surface
};
const LayerCase kLayers[] = {
    {"the front picture",
     [](TrackView& v, std::shared_ptr<const Surface> s) { v.setFront("front.bmp", s); }, 1, 909},
    {"the background",
     [](TrackView& v, std::shared_ptr<const Surface> s) { v.setBackground("駅素材/a.bmp", s); }, 2,
     909},
    {"overlay 0", [](TrackView& v, std::shared_ptr<const Surface> s) { v.setOverlay(0, "o", s); },
     8, 909},
    {"overlay 1", [](TrackView& v, std::shared_ptr<const Surface> s) { v.setOverlay(1, "o", s); },
     39, 909},
    {"overlay 2", [](TrackView& v, std::shared_ptr<const Surface> s) { v.setOverlay(2, "o", s); },
     40, 909},
    {"overlay 3, as wide as the track",
     [](TrackView& v, std::shared_ptr<const Surface> s) { v.setOverlay(3, "o", s); }, 9, 1600},
    {"overlay 4", [](TrackView& v, std::shared_ptr<const Surface> s) { v.setOverlay(4, "o", s); },
     7, 909},
    {"overlay 5, as wide as the track",
     [](TrackView& v, std::shared_ptr<const Surface> s) { v.setOverlay(5, "o", s); }, 10, 1600},
};

TEST(TrackView, EachPictureOfALoadLandsInItsElement) {
  for (const auto& c : kLayers) {
    SCOPED_TRACE(c.name);
    ViewFixture v;
    // The same shared_ptr is kept so the loop below can compare by identity, not by pixels.
    const auto bitmap = std::make_shared<const Surface>(2, 1, 0x123456);
    c.set(v.view, bitmap);
    // Every element but the case's own must hold some other picture, so a setter that also wrote a
    // second element fails here.
    for (int e = 0; e < kPictureLayers; ++e)
      EXPECT_EQ(v.view.Picture1(e).picture == bitmap, e == c.element) << "element " << e;
    const PictureElement& shown = v.view.Picture1(c.element);
    ASSERT_TRUE(shown.surface);
    EXPECT_EQ(shown.surface->width, c.width);
    EXPECT_EQ(shown.surface->height, kInsideHeight);
    // A load fills the element but leaves it hidden.
    EXPECT_FALSE(shown.visible);
  }
}

TEST(TrackView, TheBackgroundShowsTheChosenPeriodsPicture) {
  ViewFixture v;
  std::shared_ptr<const Surface> pictures[3];
  for (int p = 0; p < 3; ++p) {
    // Each period gets its own colour, 0x10, 0x20 and 0x30, so a wrong picture is told apart by
    // its value.
    pictures[p] = std::make_shared<const Surface>(1, 1, 0x10 * (p + 1));
    v.view.setPeriodPicture(p, "駅素材/p" + std::to_string(p) + ".bmp", pictures[p]);
  }
  EXPECT_FALSE(v.view.Picture1(2).picture);  // given, not yet shown
  // The order 1, 2, 0 shows that a later call replaces the earlier picture and that going back to
  // an earlier period works too.
  for (int p : {1, 2, 0}) {
    SCOPED_TRACE(p);
    v.view.showPeriodPicture(p);
    EXPECT_EQ(v.view.Picture1(2).picture, pictures[p]);
    EXPECT_EQ(v.view.Picture1(2).picturePath, "駅素材/p" + std::to_string(p) + ".bmp");
  }
}

}  // namespace
