// tovarek2-sim over every program folder offered: the user's own, the packs (and the demo
// beside the program, when the build made one).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

namespace fs = std::filesystem;

// One run of the simulator: its exit status, the standard output lines that were JSON, and
// standard error as text.
struct Output {
  int status = -1;
  std::vector<nlohmann::json> lines;
  std::string errors;
};

// The simulator with $XDG_DATA_HOME in a temporary folder and no --data.
struct UserData {
  TempFolder home;
  // The user's own folder under $XDG_DATA_HOME, where the simulator looks when no --data is given.
  fs::path user = home.path() / "Tovarek２";

  // Writes one station in the user's own folder and one in the pack 海辺 under packs, so there are
  // two drives to choose from.
  UserData() {
    WriteStation(user, "a.CSV", SampleRecord("自分駅"));
    WriteStation(user / "packs" / "海辺", "港.CSV", SampleRecord("港駅"));
  }
  // Runs with XDG_DATA_HOME set and the script on standard input, keeping standard output and
  // error apart. Only lines starting with "{" are parsed as JSON; other output lines are skipped.
  Output run(const std::string& options, const std::string& script = "") const {
    writeFile(home.path() / "script.txt", script);
    const std::string command = "XDG_DATA_HOME='" + home.path().string() + "' " + TOVAREK2_SIM +
                                " " + options + " < '" + (home.path() / "script.txt").string() +
                                "' > '" + (home.path() / "out").string() + "' 2> '" +
                                (home.path() / "err").string() + "'";
    Output out;
    out.status = WEXITSTATUS(std::system(command.c_str()));
    std::ifstream in(home.path() / "out");
    for (std::string line; std::getline(in, line);)
      if (line.rfind("{", 0) == 0) out.lines.push_back(nlohmann::json::parse(line));
    std::ifstream err(home.path() / "err");
    std::ostringstream text;
    text << err.rdbuf();
    out.errors = text.str();
    return out;
  }
};

// Keeps the lines whose "ev" equals `ev`; dumps carry no "ev", read here as "", so they never
// match a real event kind.
std::vector<nlohmann::json> ofKind(const Output& o, const std::string& ev) {
  std::vector<nlohmann::json> out;
  for (const auto& j : o.lines)
    if (j.value("ev", "") == ev) out.push_back(j);
  return out;
}

}  // namespace

// The script dumps the chooser, picks drive 海辺, dumps again, picks the packs folder and dumps a
// third time. Three chooser events must come out in that order.
TEST(SimFolders, TheChooserIsDumpedAndItsDriveAndFolderArePicked) {
  const UserData d;
  const fs::path packStations = d.user / "packs" / "海辺" / "駅ファイル";
  const Output o = d.run("--start 08:00:00", "dump chooser\ndrive 海辺\ndump chooser\nfolder " +
                                                 (d.user / "packs").string() + "\ndump chooser\n");
  EXPECT_EQ(o.status, 0);
  const auto chooser = ofKind(o, "chooser");
  ASSERT_EQ(chooser.size(), 3u);
  // At least two drives, because the list may hold more than the two this test wrote; own comes
  // first and is the starting drive.
  ASSERT_GE(chooser[0]["drives"].size(), 2u);
  EXPECT_EQ(chooser[0]["drives"][0]["name"], "own");
  EXPECT_EQ(chooser[0]["drives"][1]["name"], "海辺");
  EXPECT_EQ(chooser[0]["drive"], "own");
  EXPECT_EQ(chooser[0]["files"], nlohmann::json::array({"a.CSV"}));
  EXPECT_EQ(chooser[1]["drive"], "海辺");
  // Picking a drive opens that pack's 駅ファイル folder, lists its stations and chooses the first.
  EXPECT_EQ(chooser[1]["folder"], packStations.string());
  EXPECT_EQ(chooser[1]["files"], nlohmann::json::array({"港.CSV"}));
  EXPECT_EQ(chooser[1]["chosen"], "港.CSV");
  EXPECT_EQ(chooser[1]["folders"].back()["name"], "駅ファイル");
  // A touch of the folder list comes back to the station folder.
  EXPECT_EQ(chooser[2]["folder"], packStations.string());
}

// A station may be named by file stem in the own folder, by stem alone for a pack, or as
// pack/file. Each form must load once, show its own title in the dump, and pass --check.
TEST(SimFolders, AStationIsFoundInAnyFolderAndLoadsFromIt) {
  const UserData d;
  struct FindCase {
    const char* name;
    const char* station;
    const char* title;
  };
  const std::vector<FindCase> cases = {
      {"the user's own", "a", "自分駅"},
      {"a pack's, by its name alone", "港", "港駅"},
      {"a pack's, named with its pack", "海辺/港.CSV", "港駅"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Output o = d.run(std::string("--start 08:00:00 --station ") + c.station, "dump\n");
    EXPECT_EQ(o.status, 0) << o.errors;
    ASSERT_EQ(ofKind(o, "load").size(), 1u);
    // The dump is the first JSON line without an "ev" key.
    const auto dump = std::find_if(o.lines.begin(), o.lines.end(),
                                   [](const nlohmann::json& j) { return !j.contains("ev"); });
    ASSERT_NE(dump, o.lines.end());
    EXPECT_EQ((*dump)["title"], c.title);
    const Output check = d.run(std::string("--check ") + c.station);
    EXPECT_EQ(check.status, 0) << check.errors;
  }
}

// Both --station and --check with a name found nowhere must exit 1, and the error must list each
// searched folder as "name (path)" so the user sees where it looked.
TEST(SimFolders, AnUnknownStationNamesEveryFolderSearched) {
  const UserData d;
  for (const char* options : {"--start 08:00:00 --station 無い駅", "--check 無い駅"}) {
    SCOPED_TRACE(options);
    const Output o = d.run(options);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.errors.find("無い駅"), std::string::npos);
    EXPECT_NE(o.errors.find("own (" + d.user.string() + ")"), std::string::npos) << o.errors;
    EXPECT_NE(o.errors.find("海辺 (" + (d.user / "packs" / "海辺").string() + ")"),
              std::string::npos)
        << o.errors;
  }
}
