/*
 * Tests which folders ProgramFolders offers for station files and how it searches them. Machine
 * builds a user folder and a separate demo folder under a temporary folder, with named packs in
 * the user folder's "packs" subfolder, and folders() passes both paths to ProgramFolders::offered.
 * The expected order is the user's own folder as "own", then the packs, then "demo". findStation
 * and notFound are checked against that order, and locate is checked against a given data folder.
 */
#include "platform/program_folders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A user folder with its own stations and two packs, and a demo beside the program.
struct Machine {
  TempFolder temp;
  fs::path user = temp.path() / "share" / "Tovarek２";
  fs::path demo = temp.path() / "usr" / "share" / "Tovarek２";

  // Each station file is created empty in the 駅ファイル subfolder of the folder given; only its
  // presence and name matter to the tests.
  void station(const fs::path& folder, const std::string& file) {
    writeFile(folder / "駅ファイル" / file, "");
  }
  fs::path pack(const std::string& name) { return user / "packs" / name; }
  ProgramFolders folders() const { return ProgramFolders::offered(user, demo); }
};

std::vector<std::string> names(const ProgramFolders& f) {
  std::vector<std::string> out;
  for (const OfferedFolder& o : f.all()) out.push_back(o.name);
  return out;
}

TEST(ProgramFolders, OffersTheUsersOwnEveryPackAndTheDemoInLookupOrder) {
  Machine m;
  m.station(m.demo, "星見台.CSV");
  m.station(m.pack("海辺"), "a.CSV");
  m.station(m.pack("山線"), "b.CSV");
  // A dot-named folder under packs, here an install under way, is expected to be left out of the
  // offer.
  fs::create_directories(m.user / "packs" / ".install-1");  // an install under way
  EXPECT_EQ(names(m.folders()), (std::vector<std::string>{"山線", "海辺", "demo"}))
      << "a user folder holding only packs is no station folder of its own";
  m.station(m.user, "mine.CSV");
  const ProgramFolders f = m.folders();
  EXPECT_EQ(names(f), (std::vector<std::string>{"own", "山線", "海辺", "demo"}));
  EXPECT_EQ(f.at(0).root(), fs::absolute(m.user));
  // Index 3 is the demo, after own, 山線 and 海辺; stations lists that folder's files by name.
  EXPECT_EQ(f.stations(3), std::vector<std::string>{"星見台.CSV"});
}

TEST(ProgramFolders, ADemoInstalledIntoTheUsersOwnFolderIsOfferedOnce) {
  Machine m;
  // With demo and user the same path, the folder is expected only once, under the name own.
  m.demo = m.user;
  m.station(m.user, "星見台.CSV");
  EXPECT_EQ(names(m.folders()), std::vector<std::string>{"own"});
}

TEST(ProgramFolders, AnEmptyMachineStillNamesTheDemoFolder) {
  Machine m;
  // Nothing has been created under the temporary folder, yet the demo folder is still offered.
  const ProgramFolders f = m.folders();
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f.nameOf(0), "demo");
}

TEST(ProgramFolders, FindsAStationInTheFirstFolderThatHoldsIt) {
  Machine m;
  m.station(m.user, "同名.CSV");
  m.station(m.pack("海辺"), "同名.CSV");
  m.station(m.pack("海辺"), "港.csv");
  m.station(m.demo, "同名.CSV");
  m.station(m.demo, "星見台.CSV");
  const ProgramFolders f = m.folders();
  struct FindCase {
    const char* name;
    const char* asked;
    const char* folder;  // nullptr: not found
    const char* file;
  };
  // A bare name searches every folder in order, and a folder name before a slash limits the search
  // to that folder. 港 is found although it was written as 港.csv, and the file is reported as
  // 港.CSV.
  const std::vector<FindCase> cases = {
      {"a name in three folders: the user's own first", "同名", "own", "同名.CSV"},
      {"a pack named before the name picks it", "海辺/同名", "海辺", "同名.CSV"},
      {"the demo named", "demo/同名.CSV", "demo", "同名.CSV"},
      {"only in the demo", "星見台", "demo", "星見台.CSV"},
      {"case folded as Windows folds it", "港", "海辺", "港.CSV"},
      {"a folder that does not hold it", "海辺/星見台", nullptr, ""},
      {"nowhere", "無い駅", nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto found = f.findStation(c.asked);
    if (!c.folder) {
      EXPECT_FALSE(found);
      continue;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(f.nameOf(found->folder), c.folder);
    EXPECT_EQ(found->file, c.file);
  }
}

TEST(ProgramFolders, AnUnknownStationNamesEveryFolderSearched) {
  Machine m;
  m.station(m.user, "a.CSV");
  m.station(m.pack("海辺"), "b.CSV");
  m.station(m.demo, "c.CSV");
  const ProgramFolders f = m.folders();
  const std::string message = f.notFound("無い駅");
  EXPECT_NE(message.find("無い駅"), std::string::npos);
  for (const OfferedFolder& o : f.all()) {
    // Each offered folder must appear in the message as its name followed by its root in
    // parentheses.
    EXPECT_NE(message.find(o.name + " (" + o.folder.root().string() + ")"), std::string::npos)
        << message;
  }
}

TEST(ProgramFolders, TheDataFolderIsOfferedAlone) {
  TempFolder data;
  // The program path points into a folder that does not exist; only the data folder is expected,
  // named by its last path component.
  const ProgramFolders f = ProgramFolders::locate(data.path().string(), "/nowhere/bin/tovarek2");
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f.at(0).root(), data.path());
  EXPECT_EQ(f.nameOf(0), data.path().filename().string());
}

}  // namespace
