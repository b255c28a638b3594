#include "windows/startup_window.h"

#include <gtest/gtest.h>

#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

// The start-up window of a station with nothing loaded yet.
struct StartupStation : TestWindow {
  const StartupWindow& window() const { return main->startupWindow(); }
};

}  // namespace

TEST(StartupWindow, ListsTheStationFolderAndPinsTheFolderListToIt) {
  StartupStation w;
  writeFile(w.folder.path() / "駅ファイル" / "b.csv", "");
  writeFile(w.folder.path() / "駅ファイル" / "A.CSV", "");
  writeFile(w.folder.path() / "駅ファイル" / "notes.txt", "");
  writeFile(w.folder.path() / "other" / "c.CSV", "");
  const StartupWindow& s = w.window();
  w.main->start();
  EXPECT_EQ(s.state(), WindowState::Shown);
  EXPECT_EQ(s.files(), (std::vector<std::string>{"A.CSV", "b.csv"}));
  EXPECT_EQ(s.chosen(), "");
  EXPECT_EQ(w.main->select("b.csv"), InputRefusal::None);
  EXPECT_EQ(s.chosen(), "b.csv");
  EXPECT_EQ(w.main->chooseFolder(w.folder.path() / "other"), InputRefusal::None);
  EXPECT_EQ(s.folder(), w.folder.path() / "駅ファイル");
  EXPECT_EQ(s.files(), (std::vector<std::string>{"A.CSV", "b.csv"}));
}

TEST(StartupWindow, AMissingStationFolderIsAnErrorNotACrash) {
  StartupStation w;
  w.main->start();
  EXPECT_TRUE(w.window().files().empty());
  ASSERT_EQ(w.windows.errors.size(), 1u);
  EXPECT_NE(w.windows.errors[0].find("駅ファイル"), std::string::npos);
}

TEST(StartupWindow, BoardingLoadsOnceAndLaterOnlyShowsTheMainWindow) {
  StartupStation w;
  WriteStation(w.folder.path(), "a.CSV", SampleRecord("一番駅"));
  WriteStation(w.folder.path(), "b.CSV", SampleRecord("二番駅"));
  const StartupWindow& s = w.window();
  w.main->start();
  w.main->doubleClick("a.CSV");  // as choosing and pressing "乗車"
  EXPECT_EQ(s.state(), WindowState::Hidden);
  EXPECT_EQ(w.main->windowState(WindowId::Tovarek2), WindowState::Shown);
  EXPECT_EQ(w.main->title(), "一番駅");
  // Back through 乗り換え: a new choice waits for 乗換実行.
  w.main->IDMNew_Click();
  ASSERT_EQ(s.state(), WindowState::Shown);
  w.main->select("b.CSV");
  EXPECT_EQ(w.main->click(WindowId::Miselu起動, "Command1"), InputRefusal::None);
  EXPECT_EQ(w.main->title(), "一番駅");
  EXPECT_EQ(w.main->loads(), 1u);
}

TEST(StartupWindow, TheCloseBoxEndsTheProgramOnlyBeforeAStationRuns) {
  StartupStation before;
  before.main->start();
  EXPECT_EQ(before.main->closeBox(WindowId::Miselu起動), InputRefusal::None);
  EXPECT_EQ(before.windows.endStatus, std::vector<int>{0});

  StartupStation after;
  WriteStation(after.folder.path(), "a.CSV", SampleRecord());
  const StartupWindow& s = after.window();
  after.main->start();
  after.main->select("a.CSV");
  after.main->click(WindowId::Miselu起動, "Command1");
  after.main->IDMNew_Click();
  EXPECT_EQ(after.main->closeBox(WindowId::Miselu起動), InputRefusal::None);
  EXPECT_TRUE(after.windows.endStatus.empty());
  EXPECT_EQ(s.state(), WindowState::Unloaded);
  EXPECT_EQ(s.chosen(), "");  // a later change of station finds no file chosen
}

TEST(StartupWindow, TheExitButtonEndsTheProgram) {
  StartupStation w;
  w.main->start();
  EXPECT_EQ(w.main->click(WindowId::Miselu起動, "Command2"), InputRefusal::None);
  EXPECT_EQ(w.windows.endStatus, std::vector<int>{0});
}
