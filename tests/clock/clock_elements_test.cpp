/*
 * Checks that a freshly built station clock and bells place the panel labels, picture and bell
 * buttons with their fixed positions, colours, fonts and texts.
 */
#include <gtest/gtest.h>

#include "clock/clock_station.h"

namespace {

TEST(ClockElements, PanelDigitsAndBellButtonsStandAtTheirDesignPlaces) {
  // Const and never ticked, so every value here is what construction alone sets.
  const ClockStation s;
  const StationClock& clock = s.stationClock;

  EXPECT_EQ(clock.Picture38().rect.left, 6120);
  EXPECT_EQ(clock.Picture38().rect.top, 5160);
  EXPECT_EQ(clock.Picture38().backColour, 0x404040u);
  EXPECT_TRUE(clock.Picture38().visible);
  EXPECT_EQ(clock.AcumeByoLabel().rect.left, 960);
  EXPECT_EQ(clock.AcumeByoLabel().font.family, "Quartz");
  EXPECT_EQ(clock.AcumeFunLabel().foreColour, 0xC0C0C0u);
  EXPECT_EQ(clock.Label6().text, ":");
  EXPECT_TRUE(clock.Label1().font.bold);

  const Bells& bells = s.bells;
  EXPECT_EQ(bells.Picture2()[3].rect.left, 7560);
  EXPECT_EQ(bells.Picture2()[3].rect.top, 3720);
  EXPECT_EQ(bells.Picture2()[0].toolTip, "発車ベルです");
  EXPECT_EQ(bells.Command(4).rect.top, 480);  // Command5, board 2 start
  EXPECT_EQ(bells.Command(7).rect.top, 900);  // Command8, board 3 stop
}

}  // namespace
