// Watching the station an author edits: which files a station names, and the watch that
// reports a settled save once.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>

#include "gui/station_files.h"
#include "gui/station_watcher.h"
#include "platform/program_folder.h"
#include "record/station_file_writer.h"
#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

bool lists(const std::vector<std::filesystem::path>& files, const std::filesystem::path& f) {
  return std::find(files.begin(), files.end(), f) != files.end();
}

TEST(StationFiles, EveryFileTheStationNamesAndNothingOutside) {
  TempFolder folder;
  StationRecord record = SampleRecord();
  record.trains[5].arrivalSound = "..\\..\\outside";
  WriteStation(folder.path(), "駅.CSV", record);
  const auto files = stationFiles(ProgramFolder(folder.path()), "駅.CSV");
  const auto& root = folder.path();
  EXPECT_TRUE(lists(files, root / "駅ファイル/駅.CSV"));
  EXPECT_TRUE(lists(files, root / "駅素材/train0.bmp"));
  EXPECT_TRUE(lists(files, root / "駅素材/train0開.bmp")) << "an open-door picture";
  EXPECT_TRUE(lists(files, root / "front.bmp"));
  EXPECT_TRUE(lists(files, root / "駅サウンド/ambient_night.wav"));
  EXPECT_TRUE(lists(files, root / "案内.wav"));
  for (const auto& f : files) EXPECT_EQ(f.string().find("outside"), std::string::npos) << f;
  // Each once, however many values name it.
  auto sorted = files;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

TEST(StationFiles, ABrokenFileStillGivesWhatItNames) {
  TempFolder folder;
  const std::string whole = writeStationBytes(SampleRecord());
  writeFile(folder.path() / "駅ファイル/駅.CSV", whole.substr(0, whole.size() / 2));
  const auto files = stationFiles(ProgramFolder(folder.path()), "駅.CSV");
  EXPECT_TRUE(lists(files, folder.path() / "駅素材/train0.bmp"));
}

// The watch reports on a short settling time so the test runs quickly; it polls with a
// deadline for what the file system delivers.
struct WatchedFiles : ::testing::Test {
  TempFolder folder;
  std::filesystem::path station = folder.path() / "駅ファイル" / "駅.CSV";
  std::filesystem::path picture = folder.path() / "駅素材" / "train0.bmp";
  int settled = 0;
  StationWatcher watcher{[this] { ++settled; }, 50};

  void SetUp() override {
    writeFile(station, "one");
    writeFile(picture, "bm");
    watcher.watch({station, picture});
  }
  // Long enough for every notice of the file system to have arrived and settled.
  void letItSettle() { QTest::qWait(300); }
};

TEST_F(WatchedFiles, ASaveThroughATemporaryFileReportsOnce) {
  const auto temporary = station.parent_path() / ".駅.CSV.swp";
  writeFile(temporary, "two");
  std::filesystem::rename(temporary, station);
  QTRY_COMPARE_WITH_TIMEOUT(settled, 1, 5000);
  // The owner watches again after it has reloaded; the renamed file is watched anew.
  watcher.watch({station, picture});
  writeFile(station, "three, in place");
  QTRY_COMPARE_WITH_TIMEOUT(settled, 2, 5000);
  letItSettle();
  EXPECT_EQ(settled, 2);
}

TEST_F(WatchedFiles, ABurstOfWritesReportsOnce) {
  for (const char* text : {"a", "ab", "abc"}) writeFile(picture, text);
  writeFile(station, "two");
  QTRY_COMPARE_WITH_TIMEOUT(settled, 1, 5000);
  letItSettle();
  EXPECT_EQ(settled, 1);
}

TEST_F(WatchedFiles, AnotherFileBesideThemIsNoChange) {
  writeFile(station.parent_path() / "別の駅.CSV", "other");
  writeFile(picture.parent_path() / "unused.bmp", "bm");
  letItSettle();
  EXPECT_EQ(settled, 0);
  EXPECT_FALSE(watcher.settling());
}

TEST_F(WatchedFiles, AFileThatAppearsOrGoesIsAChange) {
  const auto missing = folder.path() / "駅素材" / "train1.bmp";
  watcher.watch({station, picture, missing});
  writeFile(missing, "bm");
  QTRY_COMPARE_WITH_TIMEOUT(settled, 1, 5000);
  watcher.watch({station, picture, missing});
  std::filesystem::remove(picture);
  QTRY_COMPARE_WITH_TIMEOUT(settled, 2, 5000);
}

TEST_F(WatchedFiles, StoppedItReportsNothing) {
  watcher.stop();
  writeFile(station, "two");
  letItSettle();
  EXPECT_EQ(settled, 0);
  EXPECT_FALSE(watcher.watching());
}

}  // namespace
