// The start-up window in the station: the station forwards the chooser's lists, boards the
// chosen station with "乗車", ends the program from the chooser before a station runs, and
// follows the program folders when a pack comes or goes.
#include <gtest/gtest.h>

#include "station/test_window.h"
#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

// The start-up window of a station with nothing loaded yet.
struct StartupStation : TestWindow {
  const StartupWindow& window() const { return main->startupWindow(); }
};

}  // namespace

TEST(StartupInTheStation, ListsTheStationFolderAndPinsTheFolderListToIt) {
  StartupStation w;
  writeFile(w.folder.path() / "駅ファイル" / "b.csv", "");
  writeFile(w.folder.path() / "駅ファイル" / "A.CSV", "");
  writeFile(w.folder.path() / "駅ファイル" / "notes.txt", "");
  writeFile(w.folder.path() / "other" / "c.CSV", "");
  const StartupWindow& s = w.window();
  w.main->start();
  EXPECT_EQ(s.state(), WindowState::Shown);
  EXPECT_EQ(s.files(), (std::vector<std::string>{"A.CSV", "b.csv"}));
  EXPECT_EQ(s.chosen(), "A.CSV");
  EXPECT_EQ(w.main->select("b.csv"), InputRefusal::None);
  EXPECT_EQ(s.chosen(), "b.csv");
  EXPECT_EQ(w.main->chooseFolder(w.folder.path() / "other"), InputRefusal::None);
  EXPECT_EQ(s.folder(), w.folder.path() / "駅ファイル");
  EXPECT_EQ(s.files(), (std::vector<std::string>{"A.CSV", "b.csv"}));
  EXPECT_EQ(s.chosen(), "A.CSV");  // listed afresh, it chooses afresh
}

TEST(StartupInTheStation, 乗車AtOnceBoardsTheStationChosenAtTheOpening) {
  StartupStation w;
  WriteStation(w.folder.path(), "a.CSV", SampleRecord("一番駅"));
  WriteStation(w.folder.path(), "b.CSV", SampleRecord("二番駅"));
  w.main->start();
  EXPECT_EQ(w.main->click(WindowId::Miselu起動, "Command1"), InputRefusal::None);
  EXPECT_EQ(w.main->loadedStation(), "a.CSV");
  EXPECT_EQ(w.main->title(), "一番駅");
}

// With nothing to board the chooser says so and stays: only 終了 or its close box end the
// program.
TEST(StartupInTheStation, 乗車WithNothingChosenSaysSoAndStaysOpen) {
  StartupStation w;
  std::filesystem::create_directories(w.folder.path() / "駅ファイル");
  w.main->start();
  ASSERT_EQ(w.window().chosen(), "");
  EXPECT_EQ(w.main->click(WindowId::Miselu起動, "Command1"), InputRefusal::None);
  ASSERT_EQ(w.windows.errors().size(), 1u);
  EXPECT_EQ(w.windows.errors()[0], StartupWindow::kNoStationChosen);
  EXPECT_EQ(w.windows.errorKinds()[0], ErrorKind::NoStationChosen);
  EXPECT_EQ(w.window().state(), WindowState::Shown);
  EXPECT_EQ(w.main->windowState(WindowId::Tovarek2), WindowState::Unloaded);
  EXPECT_TRUE(w.windows.endStatus().empty());
  EXPECT_FALSE(w.main->ended());
  // A station copied in later is listed by a touch of the folder list and boards.
  WriteStation(w.folder.path(), "a.CSV", SampleRecord());
  w.main->chooseFolder(w.folder.path());
  EXPECT_EQ(w.window().chosen(), "a.CSV");
  w.main->click(WindowId::Miselu起動, "Command1");
  EXPECT_EQ(w.main->loadedStation(), "a.CSV");
}

// A window already on screen is brought forward rather than shown again: the main window
// by "乗車" after 乗り換え, the chooser by 乗り換え while it is open behind the main window.
TEST(StartupInTheStation, AWindowAlreadyShownComesForward) {
  StartupStation w;
  WriteStation(w.folder.path(), "a.CSV", SampleRecord());
  w.main->start();
  w.main->click(WindowId::Miselu起動, "Command1");
  EXPECT_TRUE(w.windows.forward().empty()) << "a window that appears comes forward by itself";
  w.main->IDMNew_Click();
  EXPECT_TRUE(w.windows.forward().empty());
  w.main->IDMNew_Click();
  EXPECT_EQ(w.windows.forward(), std::vector<WindowId>{WindowId::Miselu起動});
  w.main->click(WindowId::Miselu起動, "Command1");
  EXPECT_EQ(w.windows.forward(), (std::vector<WindowId>{WindowId::Miselu起動, WindowId::Tovarek2}));
  EXPECT_EQ(w.window().state(), WindowState::Hidden);
}

TEST(StartupInTheStation, BoardingLoadsOnceAndLaterOnlyShowsTheMainWindow) {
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
  EXPECT_EQ(w.windows.loads(), std::vector<std::string>{"a.CSV"});
}

TEST(StartupInTheStation, TheCloseBoxEndsTheProgramOnlyBeforeAStationRuns) {
  StartupStation before;
  before.main->start();
  EXPECT_EQ(before.main->closeBox(WindowId::Miselu起動), InputRefusal::None);
  EXPECT_EQ(before.windows.endStatus(), std::vector<int>{0});

  StartupStation after;
  WriteStation(after.folder.path(), "a.CSV", SampleRecord());
  const StartupWindow& s = after.window();
  after.main->start();
  after.main->select("a.CSV");
  after.main->click(WindowId::Miselu起動, "Command1");
  after.main->IDMNew_Click();
  EXPECT_EQ(after.main->closeBox(WindowId::Miselu起動), InputRefusal::None);
  EXPECT_TRUE(after.windows.endStatus().empty());
  EXPECT_EQ(s.state(), WindowState::Unloaded);
  EXPECT_EQ(s.chosen(), "");  // a later change of station finds no file chosen
}

TEST(StartupInTheStation, TheExitButtonEndsTheProgram) {
  StartupStation w;
  w.main->start();
  EXPECT_EQ(w.main->click(WindowId::Miselu起動, "Command2"), InputRefusal::None);
  EXPECT_EQ(w.windows.endStatus(), std::vector<int>{0});
}

namespace {

// A chooser over the user's own folder, one pack and the demo.
struct ThreeFolders {
  TempFolder temp;
  std::filesystem::path user = temp.path() / "Tovarek２";
  std::filesystem::path demo = temp.path() / "demo";
  VirtualClock clock;
  RecordingSound sound;
  RecordingWindows windows;
  std::unique_ptr<Tovarek2> main;

  ThreeFolders() {
    WriteStation(demo, "星見台.CSV", SampleRecord("デモ駅"));
    WriteStation(user / "packs" / "海辺", "港.CSV", SampleRecord("港駅"));
    std::filesystem::create_directories(user / "駅ファイル");
    main = std::make_unique<Tovarek2>(clock, sound, ProgramFolders::offered(user, demo));
    windows.attach(main->outbox());
  }
  const StartupWindow& window() const { return main->startupWindow(); }
};

}  // namespace

TEST(StartupInTheStation, AStationLoadsFromTheProgramFolderItsDriveNames) {
  ThreeFolders w;
  w.main->start();
  EXPECT_EQ(w.main->chooseDrive(w.demo), InputRefusal::None);
  EXPECT_EQ(w.window().files(), std::vector<std::string>{"星見台.CSV"});
  EXPECT_EQ(w.window().chosen(), "星見台.CSV");
  w.main->click(WindowId::Miselu起動, "Command1");
  EXPECT_EQ(w.main->title(), "デモ駅");
  // 乗り換え to the pack; 乗換実行 loads it from there, with its own pictures.
  w.main->IDMNew_Click();
  w.main->chooseDrive(w.user / "packs" / "海辺");
  w.main->click(WindowId::Miselu起動, "Command1");
  w.main->Chang_Click();
  EXPECT_EQ(w.main->title(), "港駅");
  EXPECT_TRUE(w.windows.errors().empty()) << w.windows.errors().front();
}

TEST(StartupInTheStation, APackInstalledWhileOpenJoinsTheDriveList) {
  ThreeFolders w;
  w.main->start();
  w.main->chooseDrive(w.demo);
  WriteStation(w.user / "packs" / "山線", "峠.CSV", SampleRecord("峠駅"));
  w.main->setProgramFolders(ProgramFolders::offered(w.user, w.demo));
  const StartupWindow& s = w.window();
  ASSERT_EQ(s.drives().size(), 4u);
  EXPECT_EQ(s.drives()[s.driveIndex()].name, "demo") << "the chooser stays where it was";
  std::filesystem::remove_all(w.demo);
  w.main->setProgramFolders(ProgramFolders::offered(w.user, w.demo));
  EXPECT_EQ(s.drives()[s.driveIndex()].name, "own") << "a folder gone: back to the first";
}
