// tovarek2-sim --new-station: a station to start from that loads, passes the check, runs,
// and never overwrites what is there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/fixtures.h"

namespace {

struct Said {
  int status = -1;
  std::string out;
};

// The simulator with `arguments`, its standard output and error together.
Said sim(const TempFolder& folder, const std::string& arguments, const std::string& script = "",
         const std::string& environment = "") {
  const auto scriptFile = folder.path() / "script.txt";
  const auto outFile = folder.path() / "said.txt";
  writeFile(scriptFile, script);
  const std::string command = environment + " " + TOVAREK2_SIM + " " + arguments + " < '" +
                              scriptFile.string() + "' > '" + outFile.string() + "' 2>&1";
  Said said;
  said.status = WEXITSTATUS(std::system(command.c_str()));
  std::ifstream in(outFile);
  said.out.assign(std::istreambuf_iterator<char>(in), {});
  return said;
}

std::string read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A simulator built without Qt cannot draw the pictures and says so.
#define SKIP_WITHOUT_DRAWING(said) \
  if ((said).out.find("built without Qt") != std::string::npos) GTEST_SKIP() << (said).out

TEST(NewStation, LoadsPassesTheCheckAndRuns) {
  TempFolder folder;
  const std::string data = "--data '" + (folder.path() / "stations").string() + "'";
  const Said made = sim(folder, data + " --new-station 試し駅");
  SKIP_WITHOUT_DRAWING(made);
  ASSERT_EQ(made.status, 0) << made.out;
  const auto root = folder.path() / "stations";
  EXPECT_TRUE(std::filesystem::exists(root / "駅ファイル/試し駅.CSV"));
  EXPECT_TRUE(std::filesystem::exists(root / "駅素材/試し駅/train3.bmp"));
  EXPECT_TRUE(std::filesystem::exists(root / "案内.wav"));
  // The notes explain each value on the line it stands on.
  const std::string notes = read(root / "駅ファイル/試し駅.txt");
  EXPECT_NE(notes.find("line 1  windowTitle, value 1 = \"試し駅\""), std::string::npos);
  EXPECT_NE(notes.find("line 958 "), std::string::npos);

  const Said check = sim(folder, data + " --check 試し駅");
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(check.out.find("error:"), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("試し駅.CSV: the station loads"), std::string::npos) << check.out;

  // The busy stretch runs: trains come in, stop and leave, bells and announcements sound.
  const Said run = sim(folder, data + " --start 07:59:30 --station 試し駅", "run 150\ndump\n");
  EXPECT_EQ(run.status, 0) << run.out.substr(0, 2000);
  EXPECT_NE(run.out.find("\"ev\":\"load\""), std::string::npos);
  EXPECT_NE(run.out.find("\"voice\":\"approachSound\""), std::string::npos);
  EXPECT_NE(run.out.find("\"title\":\"試し駅\""), std::string::npos);
}

TEST(NewStation, OverwritesNothing) {
  TempFolder folder;
  const auto root = folder.path() / "stations";
  const std::string data = "--data '" + root.string() + "'";
  const Said made = sim(folder, data + " --new-station 駅A");
  SKIP_WITHOUT_DRAWING(made);
  ASSERT_EQ(made.status, 0) << made.out;
  writeFile(root / "駅ファイル/駅A.CSV", "the author's own work");

  const Said again = sim(folder, data + " --new-station 駅A");
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.out.find("駅A.CSV"), std::string::npos) << again.out;
  EXPECT_EQ(read(root / "駅ファイル/駅A.CSV"), "the author's own work");

  // One picture in the way is enough: nothing at all is written.
  writeFile(root / "駅素材/駅B/overlay2.bmp", "mine");
  const Said blocked = sim(folder, data + " --new-station 駅B");
  EXPECT_EQ(blocked.status, 1);
  EXPECT_NE(blocked.out.find("overlay2.bmp"), std::string::npos) << blocked.out;
  EXPECT_FALSE(std::filesystem::exists(root / "駅ファイル/駅B.CSV"));
  EXPECT_EQ(read(root / "駅素材/駅B/overlay2.bmp"), "mine");

  // Another station beside the first shares the folder's board sound and keeps it.
  writeFile(root / "案内.wav", "the folder's own board sound");
  ASSERT_EQ(sim(folder, data + " --new-station 駅C").status, 0);
  EXPECT_EQ(read(root / "案内.wav"), "the folder's own board sound");
  EXPECT_EQ(sim(folder, data + " --check 駅A").status, 1) << "the author's file, not ours";
}

TEST(NewStation, GoesToTheUsersFolderByDefault) {
  TempFolder folder;
  const Said made =
      sim(folder, "--new-station 'mine.csv'", "", "XDG_DATA_HOME='" + folder.path().string() + "'");
  SKIP_WITHOUT_DRAWING(made);
  ASSERT_EQ(made.status, 0) << made.out;
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Tovarek２/駅ファイル/mine.CSV"));
}

TEST(NewStation, ANameThatCannotBeAFileIsRefused) {
  TempFolder folder;
  for (const char* name : {"'a/b'", "'..'", "''"}) {
    SCOPED_TRACE(name);
    const Said made =
        sim(folder, std::string("--data '") + folder.path().string() + "' --new-station " + name);
    EXPECT_NE(made.status, 0) << made.out;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "駅ファイル"));
}

}  // namespace
