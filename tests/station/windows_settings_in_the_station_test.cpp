// The settings window in the running station: its box shows and hides the clock panel,
// its "時間" moves the station clock and sets the station up for the new time, and a
// window not on screen takes nothing.
#include <gtest/gtest.h>

#include <string>

#include "station/running_station.h"
#include "windows/typed_time_cases.h"

namespace {

// What the settings window shows, and the clock panel its box ties to.
struct SettingsStation : RunningStation {
  const SettingsWindow& window() const { return main->settingsWindow(); }
  int box() const { return window().デジタル時計().value; }
  bool panelShown() const { return main->stationClock().Picture38().visible; }
  // A time typed into box 0, 1 or 2.
  void type(int box, const std::string& text) {
    ASSERT_EQ(main->type(WindowId::設定, "Text1(" + std::to_string(box) + ")", text),
              InputRefusal::None);
  }
};

TEST(SettingsInTheStation, TheBoxTiesTheClockPanelOnlyWhenClicked) {
  SettingsStation s;
  Tovarek2& m = s.station();
  m.IDMSet2_Click();
  EXPECT_TRUE(s.panelShown()) << "opening the window leaves the panel as it was";
  m.raise(Command::設定_デジタル時計_Click);
  EXPECT_EQ(s.box(), 1);
  EXPECT_TRUE(s.panelShown());
  m.raise(Command::設定_デジタル時計_Click);
  EXPECT_EQ(s.box(), 0);
  EXPECT_FALSE(s.panelShown());

  // Discarded and made afresh: unticked, and the panel stays hidden until the box is ticked.
  m.closeBox(WindowId::設定);
  EXPECT_EQ(s.window().state(), WindowState::Unloaded);
  m.IDMSet2_Click();
  EXPECT_EQ(s.box(), 0);
  EXPECT_FALSE(s.panelShown());
  m.raise(Command::設定_デジタル時計_Click);
  EXPECT_TRUE(s.panelShown());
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

TEST(SettingsInTheStation, HiddenKeepsWhatWasSetClosedStartsAfresh) {
  for (const auto& c : kLifecycleCases) {
    SCOPED_TRACE(c.name);
    SettingsStation s;
    Tovarek2& m = s.station();
    m.IDMSet2_Click();
    m.raise(Command::設定_デジタル時計_Click);
    s.type(0, "12");
    if (c.closeWithCloseBox) {
      m.closeBox(WindowId::設定);
    } else {
      m.raise(Command::設定_設定完了_Click);
    }
    EXPECT_EQ(s.window().state(), c.afterClosing);
    EXPECT_FALSE(m.passesHeld());
    EXPECT_TRUE(s.panelShown());

    m.IDMSet2_Click();
    EXPECT_EQ(s.window().state(), WindowState::Shown);
    EXPECT_EQ(s.box(), c.boxOnReopening);
    EXPECT_EQ(s.window().Text1(0).text, c.textOnReopening);
    EXPECT_TRUE(s.panelShown());
  }
}

// The handlers themselves refuse, whatever a front end lets through.
TEST(SettingsInTheStation, ClicksOnAWindowNotOnScreenDoNothing) {
  SettingsStation s;
  Tovarek2& m = s.station();
  SettingsWindow& w = Tovarek2Testing::settingsWindow(m);
  m.raise(Command::設定_デジタル時計_Click);
  w.type(1, "5");
  m.raise(Command::設定_Command1_Click);
  m.raise(Command::設定_設定完了_Click);
  w.closeBox();
  EXPECT_EQ(s.box(), 0);
  EXPECT_EQ(s.window().Text1(1).text, "");
  EXPECT_EQ(s.window().state(), WindowState::Unloaded);
  EXPECT_TRUE(s.panelShown());
  EXPECT_EQ(Tovarek2Testing::clockOffsetMs(m), 0);
  EXPECT_TRUE(s.windows.changes().empty());
  // A front end's input is refused before it reaches them.
  EXPECT_EQ(m.click(WindowId::設定, "デジタル時計"), InputRefusal::WindowNotShown);
  EXPECT_EQ(m.type(WindowId::設定, "Text1(1)", "5"), InputRefusal::WindowNotShown);
  EXPECT_EQ(m.closeBox(WindowId::設定), InputRefusal::WindowNotShown);
}

TEST(SettingsInTheStation, TheTimeButtonSetsTheStationClockOnlyFromATimeOfDay) {
  for (const auto& c : kTimeCases) {
    SCOPED_TRACE(c.name);
    SettingsStation s;
    Tovarek2& m = s.station();
    s.clock.set(8, 0, 0, 250);
    m.IDMSet2_Click();
    s.type(0, c.hour);
    s.type(1, c.minute);
    s.type(2, c.second);
    s.windows.changes().clear();
    m.raise(Command::設定_Command1_Click);

    EXPECT_EQ(m.currentSecond(), c.sets ? c.secondOfDay : 8 * 3600);
    EXPECT_EQ(m.stationTime().millisecond, 250);
    EXPECT_EQ(s.window().state(), WindowState::Shown);
    EXPECT_TRUE(s.windows.errors().empty());
    EXPECT_TRUE(s.windows.changes().empty());
    if (!c.sets) {
      EXPECT_EQ(Tovarek2Testing::clockOffsetMs(m), 0);
      EXPECT_TRUE(s.takeCalls().empty());
    }
  }
}

TEST(SettingsInTheStation, TheStationRunsOnTheNewTime) {
  SettingsStation s;
  Tovarek2& m = s.station();
  s.record().trains[10].arrivalTime = {18, 0, 1};
  s.record().trains[10].departureTime = {18, 0, 40};
  Tovarek2Testing::strip(m, 0, 3).setVisible(true);   // Picture8(3)
  Tovarek2Testing::strip(m, 4, 31).setVisible(true);  // Picture12(31)
  s.clock.set(8, 0, 0);
  m.IDMSet2_Click();
  s.type(0, "18");
  s.type(1, "0");
  s.type(2, "0");
  m.raise(Command::設定_Command1_Click);

  // The board sound and the ambient sounds of the old hour fall silent and start afresh.
  std::vector<std::string> expected;
  for (VoiceId v :
       {m.voices().board(), m.voices().period(0), m.voices().period(1), m.voices().period(2)}) {
    expected.push_back(s.call("stop", v));
    expected.push_back(s.call("rewind", v));
  }
  EXPECT_EQ(s.takeCalls(), expected);
  EXPECT_FALSE(m.boards().strips(0)[3].visible);
  EXPECT_FALSE(m.boards().strips(4)[31].visible);
  EXPECT_EQ(m.stationTime().secondOfDay(), 18 * 3600);

  // The clock, the announcements and the bells follow the station clock from now on.
  s.clock.advanceMs(1000);
  m.TMC_Timer();
  EXPECT_EQ(m.stationClock().AcumeJiLabel().text, "18");
  EXPECT_EQ(m.stationClock().AcumeByoLabel().text, "1");
  m.raise(Command::設定_設定完了_Click);
  m.Command3_Click();
  EXPECT_EQ(s.takeCalls(),
            (std::vector<std::string>{s.call("play0", s.voice(10, VoiceRole::arrivalSound)),
                                      s.call("play0", s.voice(10, VoiceRole::bellSound))}));
}

}  // namespace
