// The station's one element table points at the station's own live elements: the ones its
// boards, view, clock and windows write, not copies of them.
#include <gtest/gtest.h>

#include <string>

#include "station/test_window.h"

namespace {

TEST(ElementTableInTheStation, EntriesPointAtTheStationsOwnElements) {
  TestWindow w;
  const Tovarek2& m = *w.main;
  const ElementTable& table = m.elements();
  auto at = [&](WindowId window, const std::string& name) {
    const ElementEntry* e = table.find(window, name);
    return e ? e->element : nullptr;
  };
  EXPECT_EQ(at(WindowId::Tovarek2, "Text1(5)"), &m.boards().Text1()[5]);
  EXPECT_EQ(at(WindowId::Tovarek2, "Picture12(31)"), &m.boards().strips(4)[31]);
  EXPECT_EQ(at(WindowId::Tovarek2, "Picture1(2)"), &m.view().Picture1(2));
  EXPECT_EQ(at(WindowId::Tovarek2, "Picture38"), &m.stationClock().Picture38());
  EXPECT_EQ(at(WindowId::Tovarek2, "AcumeByoLabel"), &m.stationClock().AcumeByoLabel());
  EXPECT_EQ(at(WindowId::Miselu起動, "Command1"), &m.startupWindow().Command1());
  EXPECT_EQ(at(WindowId::Miselu起動, "選択"), &m.startupWindow().選択());
  EXPECT_EQ(at(WindowId::設定, "デジタル時計"), &m.settingsWindow().デジタル時計());
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(at(WindowId::設定, "Text1(" + std::to_string(i) + ")"), &m.settingsWindow().Text1(i));
}

}  // namespace
