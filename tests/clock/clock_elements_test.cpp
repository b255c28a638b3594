#include <gtest/gtest.h>

#include <string>

#include "station/test_window.h"
#include "support/fixtures.h"

namespace {

TEST(ClockElements, PanelDigitsBellButtonsAndMenusStandAtTheirDesignPlaces) {
  TestWindow w;
  const Tovarek2& m = *w.main;
  const StationClock& clock = m.stationClock();

  EXPECT_EQ(clock.Picture38().rect.left, 6120);
  EXPECT_EQ(clock.Picture38().rect.top, 5160);
  EXPECT_EQ(clock.Picture38().backColour, 0x404040u);
  EXPECT_TRUE(clock.Picture38().visible);
  EXPECT_EQ(clock.AcumeByoLabel().rect.left, 960);
  EXPECT_EQ(clock.AcumeByoLabel().font.family, "Quartz");
  EXPECT_EQ(clock.AcumeFunLabel().foreColour, 0xC0C0C0u);
  EXPECT_EQ(clock.Label6().text, ":");
  EXPECT_TRUE(clock.Label1().font.bold);

  for (const char* name : {"Picture2(0)", "Picture2(3)", "Command5", "Command8", "IDMFille",
                           "IDMNew", "IDMExit", "IDMSet", "IDMSet2", "Chang"})
    ASSERT_TRUE(m.elements().find(WindowId::Tovarek2, name)) << name;
  auto element = [&](const char* name) -> const ElementBase& {
    return *m.elements().find(WindowId::Tovarek2, name)->element;
  };
  EXPECT_EQ(element("Picture2(3)").rect.left, 7560);
  EXPECT_EQ(element("Picture2(3)").rect.top, 3720);
  EXPECT_EQ(element("Picture2(0)").toolTip, "発車ベルです");
  EXPECT_EQ(element("Command5").rect.top, 480);  // board 2 start
  EXPECT_EQ(element("Command8").rect.top, 900);  // board 3 stop

  const char* captions[] = {"ファイル", "乗り換え", "終了", "設定", "設定", "乗換実行"};
  const char* names[] = {"IDMFille", "IDMNew", "IDMExit", "IDMSet", "IDMSet2", "Chang"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(MainMenus::name(i), std::string(names[i]));
    EXPECT_EQ(static_cast<const MenuEntry&>(element(names[i])).caption, captions[i]);
  }
}

}  // namespace
