/*
 * Checks placeOnScreens against a table of cases, each pairing a remembered window rectangle and
 * the screens present with the rectangle it must return.
 */
#include "gui/window_place.h"

#include <gtest/gtest.h>

namespace {

// The screens meet edge to edge: kRight starts at x 1920, where kLeft ends, and kAbove ends at y
// 0, where kLeft starts.
const QRect kLeft(0, 0, 1920, 1080);      // the primary screen
const QRect kRight(1920, 0, 1280, 1024);  // a second one to its right
const QRect kAbove(0, -900, 1600, 900);   // one stood above the primary

// wanted is the remembered rectangle, screens the screens present, and placed what placeOnScreens
// must return.
struct PlaceCase {
  const char* name;
  QRect wanted;
  QList<QRect> screens;
  QRect placed;
};

TEST(WindowPlace, ARememberedWindowStandsWhollyOnAScreenThatExists) {
  // Pulling back keeps the size and moves the window just far enough: for 1700,900 at 640x480 on
  // kLeft, x becomes 1920-640=1280 and y becomes 1080-480=600.
  const PlaceCase cases[] = {
      {"on its screen it stays as it was",
       QRect(40, 60, 1200, 800),
       {kLeft},
       QRect(40, 60, 1200, 800)},
      {"on the second screen it stays there",
       QRect(2000, 100, 800, 600),
       {kLeft, kRight},
       QRect(2000, 100, 800, 600)},
      {"the second screen unplugged: onto the primary",
       QRect(2000, 100, 800, 600),
       {kLeft},
       QRect(1120, 100, 800, 600)},
      {"a damaged 99999 px file: the screen's size",
       QRect(0, 0, 99999, 99999),
       {kLeft},
       QRect(0, 0, 1920, 1080)},
      {"far off every screen: onto the primary",
       QRect(-50000, -50000, 640, 480),
       {kLeft, kRight},
       QRect(0, 0, 640, 480)},
      {"hanging over the edge: pulled back on",
       QRect(1700, 900, 640, 480),
       {kLeft},
       QRect(1280, 600, 640, 480)},
      {"mostly on the right screen: kept there",
       QRect(1800, 10, 1000, 500),
       {kLeft, kRight},
       QRect(1920, 10, 1000, 500)},
      {"on a screen above the primary",
       QRect(100, -800, 800, 600),
       {kLeft, kAbove},
       QRect(100, -800, 800, 600)},
      {"larger than the second screen it stands on",
       QRect(1950, 0, 1500, 1200),
       {kLeft, kRight},
       QRect(1920, 0, 1280, 1024)},
      {"no screens known: left alone", QRect(5, 5, 300, 200), {}, QRect(5, 5, 300, 200)},
  };
  for (const PlaceCase& c : cases) {
    // The case's name is printed with any failure, so a mismatch shows which case broke.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(placeOnScreens(c.wanted, c.screens), c.placed);
  }
}

}  // namespace
