// The start-up window Miselu起動 on its own: what its lists show of the program folders,
// which station it chooses when it lists them, and what 乗車 and its close box leave.
#include "windows/startup_window.h"

#include <gtest/gtest.h>

#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

// The start-up window over one empty program folder, and what it tells the front end.
struct Startup {
  TempFolder folder;
  Outbox outbox;
  RecordingWindows windows;
  ProgramFolders programFolders{ProgramFolder(folder.path())};
  StartupWindow window{programFolders, outbox};
  Startup() { windows.attach(outbox); }
};

}  // namespace

TEST(StartupWindow, ListsTheStationFolderAndPinsTheFolderListToIt) {
  Startup w;
  writeFile(w.folder.path() / "駅ファイル" / "b.csv", "");
  writeFile(w.folder.path() / "駅ファイル" / "A.CSV", "");
  writeFile(w.folder.path() / "駅ファイル" / "notes.txt", "");
  writeFile(w.folder.path() / "other" / "c.CSV", "");
  StartupWindow& s = w.window;
  s.Form_Load();
  EXPECT_EQ(s.state(), WindowState::Shown);
  EXPECT_EQ(s.files(), (std::vector<std::string>{"A.CSV", "b.csv"}));
  EXPECT_EQ(s.chosen(), "A.CSV");
  s.選択_Click("b.csv");
  EXPECT_EQ(s.chosen(), "b.csv");
  s.Dir1_Change(w.folder.path() / "other");
  EXPECT_EQ(s.folder(), w.folder.path() / "駅ファイル");
  EXPECT_EQ(s.files(), (std::vector<std::string>{"A.CSV", "b.csv"}));
  EXPECT_EQ(s.chosen(), "A.CSV");  // listed afresh, it chooses afresh
}

struct OpeningChoiceCase {
  const char* name;
  std::vector<std::string> files;
  std::string preferred;
  std::string chosen;
};
const OpeningChoiceCase kOpeningChoices[] = {
    {"the first station when none is preferred", {"b.CSV", "a.CSV"}, "", "a.CSV"},
    {"the preferred station when it is listed", {"a.CSV", "b.CSV"}, "b.CSV", "b.CSV"},
    {"the first station when the preferred one is gone", {"a.CSV", "b.CSV"}, "c.CSV", "a.CSV"},
    {"nothing in an empty station folder", {}, "a.CSV", ""},
};

// A first-time user pressing "乗車" at once boards a station: the chooser opens with one
// chosen, the last boarded when the front end remembers one.
TEST(StartupWindow, OpensWithAStationChosen) {
  for (const auto& c : kOpeningChoices) {
    SCOPED_TRACE(c.name);
    Startup w;
    std::filesystem::create_directories(w.folder.path() / "駅ファイル");
    for (const auto& f : c.files) writeFile(w.folder.path() / "駅ファイル" / f, "");
    w.window.setPreferred(c.preferred);
    w.window.Form_Load();
    EXPECT_EQ(w.window.chosen(), c.chosen);
    EXPECT_TRUE(w.windows.errors().empty());
  }
}

TEST(StartupWindow, AMissingStationFolderIsAnErrorNotACrash) {
  Startup w;
  w.window.Form_Load();
  EXPECT_TRUE(w.window.files().empty());
  ASSERT_EQ(w.windows.errors().size(), 1u);
  EXPECT_NE(w.windows.errors()[0].find("駅ファイル"), std::string::npos);
  EXPECT_EQ(w.windows.errorKinds()[0], ErrorKind::StationFolder);
  EXPECT_NE(w.window.error().find("駅ファイル"), std::string::npos);
}

// "乗車" only hides the window with its lists and choice; its close box throws them away,
// and shown again it starts afresh.
TEST(StartupWindow, 乗車HidesItAsItIsAndTheCloseBoxDiscardsTheChoice) {
  Startup w;
  writeFile(w.folder.path() / "駅ファイル" / "a.CSV", "");
  writeFile(w.folder.path() / "駅ファイル" / "b.CSV", "");
  StartupWindow& s = w.window;
  s.Form_Load();
  s.選択_Click("b.CSV");
  s.Command1_Click();
  EXPECT_EQ(s.state(), WindowState::Hidden);
  EXPECT_EQ(s.chosen(), "b.CSV");
  s.setState(WindowState::Shown);
  EXPECT_EQ(s.chosen(), "b.CSV") << "shown again as it was left";

  s.discard();
  EXPECT_EQ(s.state(), WindowState::Unloaded);
  EXPECT_EQ(s.chosen(), "");  // a later change of station finds no file chosen
  EXPECT_TRUE(s.files().empty());
  s.Form_Load();
  EXPECT_EQ(s.chosen(), "a.CSV");
  EXPECT_EQ(w.windows.changes(), (std::vector<std::pair<WindowId, WindowState>>{
                                     {WindowId::Miselu起動, WindowState::Shown},
                                     {WindowId::Miselu起動, WindowState::Hidden},
                                     {WindowId::Miselu起動, WindowState::Shown},
                                     {WindowId::Miselu起動, WindowState::Unloaded},
                                     {WindowId::Miselu起動, WindowState::Shown}}));
}

namespace {

// A chooser over the user's own folder, one pack and the demo.
struct ThreeFolders {
  TempFolder temp;
  std::filesystem::path user = temp.path() / "Tovarek２";
  std::filesystem::path demo = temp.path() / "demo";
  Outbox outbox;
  RecordingWindows windows;
  ProgramFolders programFolders = [this] {
    WriteStation(demo, "星見台.CSV", SampleRecord("デモ駅"));
    WriteStation(user / "packs" / "海辺", "港.CSV", SampleRecord("港駅"));
    std::filesystem::create_directories(user / "駅ファイル");
    return ProgramFolders::offered(user, demo);
  }();
  StartupWindow window{programFolders, outbox};

  ThreeFolders() { windows.attach(outbox); }
  // A pack installed or removed: the program folders are offered afresh, as the station
  // offers them, and the window follows.
  void offerAfresh() {
    programFolders = ProgramFolders::offered(user, demo);
    window.foldersChanged();
  }
};

}  // namespace

TEST(StartupWindow, TheDriveListNamesEveryProgramFolder) {
  ThreeFolders w;
  w.window.Form_Load();
  const StartupWindow& s = w.window;
  std::vector<std::string> names;
  for (const DriveItem& d : s.drives()) names.push_back(d.name);
  EXPECT_EQ(names, (std::vector<std::string>{"own", "海辺", "demo"}));
  // The user's own folder is still empty: the chooser opens where stations are.
  EXPECT_EQ(s.drives()[s.driveIndex()].name, "海辺");
  EXPECT_EQ(s.files(), std::vector<std::string>{"港.CSV"});
  EXPECT_EQ(s.folder(), w.user / "packs" / "海辺" / "駅ファイル");
  ASSERT_FALSE(s.folders().empty());
  EXPECT_EQ(s.folders().back().label, "駅ファイル");
  EXPECT_EQ(s.folders().front().label, "/");
}

// A drive chosen is the program folder the lists show and the chosen station loads from.
TEST(StartupWindow, AChosenDriveIsTheProgramFolderAStationLoadsFrom) {
  ThreeFolders w;
  StartupWindow& s = w.window;
  s.Form_Load();
  s.Drive1_Change(w.demo);
  EXPECT_EQ(s.files(), std::vector<std::string>{"星見台.CSV"});
  EXPECT_EQ(s.chosen(), "星見台.CSV");
  EXPECT_EQ(s.drive(), w.demo);
  EXPECT_EQ(s.programFolder().root(), w.demo);
  s.Drive1_Change(w.user / "packs" / "海辺");
  EXPECT_EQ(s.chosen(), "港.CSV");
  EXPECT_EQ(s.programFolder().root(), w.user / "packs" / "海辺");
  EXPECT_TRUE(w.windows.errors().empty()) << w.windows.errors().front();
}

TEST(StartupWindow, APackInstalledWhileOpenJoinsTheDriveList) {
  ThreeFolders w;
  const StartupWindow& s = w.window;
  w.window.Form_Load();
  w.window.Drive1_Change(w.demo);
  WriteStation(w.user / "packs" / "山線", "峠.CSV", SampleRecord("峠駅"));
  w.offerAfresh();
  ASSERT_EQ(s.drives().size(), 4u);
  EXPECT_EQ(s.drives()[s.driveIndex()].name, "demo") << "the chooser stays where it was";
  std::filesystem::remove_all(w.demo);
  w.offerAfresh();
  EXPECT_EQ(s.drives()[s.driveIndex()].name, "own") << "a folder gone: back to the first";
}
