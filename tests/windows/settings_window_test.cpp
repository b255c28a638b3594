// The settings window 設定 on its own: how it is made, what its box and time boxes hold,
// what hiding and discarding it keep, and the time of day its "時間" reads from the boxes.
#include "windows/settings_window.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/fixtures.h"
#include "windows/typed_time_cases.h"

namespace {

// The window and what it tells the front end.
struct Settings {
  Outbox outbox;
  RecordingWindows windows;
  SettingsWindow window{outbox};
  Settings() { windows.attach(outbox); }
  int box() const { return window.デジタル時計().value; }
};

using Changes = std::vector<std::pair<WindowId, WindowState>>;

TEST(SettingsWindow, OpensAsDesignedUntickedAndEmpty) {
  Settings s;
  s.window.open();
  const SettingsWindow& w = s.window;
  EXPECT_EQ(w.state(), WindowState::Shown);
  EXPECT_TRUE(w.isOpen());
  EXPECT_EQ(s.windows.changes(), (Changes{{WindowId::設定, WindowState::Shown}}));
  EXPECT_EQ(w.デジタル時計().caption, "デジタル時計");
  EXPECT_EQ(w.デジタル時計().value, 0);
  EXPECT_EQ(w.Command1().caption, "時間");
  EXPECT_EQ(w.設定完了().caption, "設定完了");
  EXPECT_EQ(w.Text1(2).rect.left, 1680);
  for (int box = 0; box < 3; ++box) EXPECT_EQ(w.Text1(box).text, "");
}

// Each click turns the box over and says how it now stands; made afresh, it is unticked.
TEST(SettingsWindow, TheBoxTogglesAndIsUntickedWhenMadeAfresh) {
  Settings s;
  s.window.open();
  EXPECT_TRUE(s.window.デジタル時計_Click());
  EXPECT_EQ(s.box(), 1);
  EXPECT_FALSE(s.window.デジタル時計_Click());
  EXPECT_EQ(s.box(), 0);
  EXPECT_TRUE(s.window.デジタル時計_Click());

  s.window.closeBox();
  EXPECT_EQ(s.window.state(), WindowState::Unloaded);
  EXPECT_EQ(s.box(), 0);
  s.window.open();
  EXPECT_EQ(s.box(), 0);
}

struct LifecycleCase {
  const char* name;
  bool closeWithCloseBox;
  WindowState afterClosing;
  int boxOnReopening;
  const char* textOnReopening;
};
const LifecycleCase kLifecycleCases[] = {
    {"設定完了 hides it as the user left it", false, WindowState::Hidden, 1, "12"},
    {"the close box discards it", true, WindowState::Unloaded, 0, ""},
};

TEST(SettingsWindow, HiddenKeepsWhatWasSetClosedStartsAfresh) {
  for (const auto& c : kLifecycleCases) {
    SCOPED_TRACE(c.name);
    Settings s;
    s.window.open();
    s.window.デジタル時計_Click();
    s.window.type(0, "12");
    if (c.closeWithCloseBox) {
      s.window.closeBox();
    } else {
      s.window.設定完了_Click();
    }
    EXPECT_EQ(s.window.state(), c.afterClosing);
    EXPECT_FALSE(s.window.isOpen()) << "the passes go on";

    s.window.open();
    EXPECT_EQ(s.window.state(), WindowState::Shown);
    EXPECT_EQ(s.box(), c.boxOnReopening);
    EXPECT_EQ(s.window.Text1(0).text, c.textOnReopening);
    EXPECT_EQ(s.windows.changes(), (Changes{{WindowId::設定, WindowState::Shown},
                                            {WindowId::設定, c.afterClosing},
                                            {WindowId::設定, WindowState::Shown}}));
  }
}

// The window itself refuses, whatever a front end or the station lets through.
TEST(SettingsWindow, AWindowNotOnScreenTakesNoTextAndNoCloseBox) {
  Settings s;
  s.window.type(1, "5");
  s.window.closeBox();
  EXPECT_EQ(s.window.Text1(1).text, "");
  EXPECT_EQ(s.window.state(), WindowState::Unloaded);
  EXPECT_TRUE(s.windows.changes().empty());

  s.window.open();
  s.window.設定完了_Click();
  s.windows.changes().clear();
  s.window.type(1, "5");
  EXPECT_EQ(s.window.Text1(1).text, "") << "hidden, it takes no text either";
  s.window.type(3, "5");  // no such box
  s.window.type(-1, "5");
  EXPECT_TRUE(s.windows.changes().empty());
}

TEST(SettingsWindow, TheTimeButtonReadsOnlyATimeOfDay) {
  for (const auto& c : kTimeCases) {
    SCOPED_TRACE(c.name);
    Settings s;
    s.window.open();
    s.window.type(0, c.hour);
    s.window.type(1, c.minute);
    s.window.type(2, c.second);
    s.windows.changes().clear();
    const std::optional<TypedTime> typed = s.window.Command1_Click();

    ASSERT_EQ(typed.has_value(), c.sets);
    if (typed) {
      EXPECT_EQ(typed->hour * 3600 + typed->minute * 60 + typed->second, c.secondOfDay);
    }
    EXPECT_EQ(s.window.state(), WindowState::Shown);
    EXPECT_TRUE(s.windows.errors().empty());
    EXPECT_TRUE(s.windows.changes().empty());
  }
}

}  // namespace
