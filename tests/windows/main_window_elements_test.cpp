// The main window's bell panels, bell buttons and menus, found by their names in the
// element table, stand where they were designed and show their captions.
#include <gtest/gtest.h>

#include <string>

#include "windows/window_parts_fixture.h"

namespace {

TEST(ClockElements, BellPanelsButtonsAndMenusAreFoundByNameAtTheirDesignPlaces) {
  const WindowPartsFixture w;
  for (const char* name : {"Picture2(0)", "Picture2(3)", "Command5", "Command8", "IDMFille",
                           "IDMNew", "IDMExit", "IDMSet", "IDMSet2", "Chang"})
    ASSERT_TRUE(w.table.find(WindowId::Tovarek2, name)) << name;
  auto element = [&](const char* name) -> const ElementBase& {
    return *w.table.find(WindowId::Tovarek2, name)->element;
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
