// The desktop program's watch on the station an author edits: a settled save reloads the
// running station at the time it shows; a save that cannot load keeps it and shows the
// findings over the view until a good save.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTest>

#include "gui/desktop_program.h"
#include "record/station_fields.h"
#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

constexpr const char* kStation = "テスト駅.CSV";

// Each test starts from a temporary program folder with the sample station and the clock at 08:00,
// and the program is started with the watch on; every status passed to the end handler is kept in
// ends.
struct WatchReload : ::testing::Test {
  TempFolder folder;
  VirtualClock clock;
  RecordingSound sound;
  std::unique_ptr<Tovarek2> main;
  std::unique_ptr<DesktopProgram> program;
  std::vector<int> ends;

  void SetUp() override {
    WriteStation(folder.path(), kStation, SampleRecord());
    clock.set(8, 0, 0);
    main = std::make_unique<Tovarek2>(clock, sound, ProgramFolder(folder.path()));
    DesktopProgram::Options options;
    options.interactiveErrors = false;
    options.watch = true;
    options.station = kStation;
    program = std::make_unique<DesktopProgram>(*main, clock, options);
    program->setEndHandler([this](int status) { ends.push_back(status); });
    program->start();
  }
  // Overwrites the watched station file with record; the files named in skip are left out, which
  // is how a test makes a save that cannot load.
  void save(const StationRecord& record, const std::set<std::string>& skip = {}) {
    WriteStation(folder.path(), kStation, record, skip);
  }
};

TEST_F(WatchReload, AGoodSaveReloadsAtTheTimeTheStationShows) {
  ASSERT_TRUE(program->watching());
  EXPECT_TRUE(program->watcher().watching());
  ASSERT_NE(program->mainWindow(), nullptr);
  auto* entry = program->mainWindow()->findChild<QAction*>("desktopWatch");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->isChecked());
  // 90,000 ms after 08:00 the station shows second 8 × 3600 + 90 = 28,890, and the reload must
  // keep that second rather than start again.
  clock.advanceMs(90'000);
  StationRecord changed = SampleRecord("新しい駅");
  changed.trains[0].spriteTop = 123;
  save(changed);
  // The reload is driven by hand, not by the file watch.
  program->reloadWatched();
  EXPECT_EQ(program->mainWindow()->windowTitle().toStdString(), "新しい駅");
  EXPECT_EQ(main->record().trains[0].spriteTop, 123);
  EXPECT_EQ(main->currentSecond(), 8 * 3600 + 90);
  EXPECT_TRUE(ends.empty());
}

TEST_F(WatchReload, ABrokenSaveKeepsTheStationAndShowsWhereItIsBroken) {
  StationRecord broken = SampleRecord("壊れた駅");
  // Train 3 names a picture whose file the save leaves out, so loading fails on that value.
  broken.trains[3].pictureName = "ない絵";
  save(broken, {"駅素材/ない絵.bmp"});
  program->reloadWatched();
  EXPECT_EQ(main->title(), "テスト駅");
  EXPECT_TRUE(ends.empty()) << "a refused reload never ends the program";
  ASSERT_NE(program->findingsPanel(), nullptr);
  EXPECT_TRUE(program->findingsPanel()->isVisible());
  const auto& lines = program->findingsPanel()->lines();
  ASSERT_FALSE(lines.empty());
  // The finding must begin with the station file's path, the number valueNumber gives for train
  // 3's picture name, column 1 and error:, in the form file:number:1: error:.
  const int value = valueNumber(TrainField::pictureName, 3);
  EXPECT_EQ(lines[0].rfind("駅ファイル/テスト駅.CSV:" + std::to_string(value) + ":1: error: ", 0),
            0u)
      << lines[0];
  EXPECT_NE(lines[0].find("ない絵"), std::string::npos) << lines[0];

  // Mended, the station reloads and the panel goes.
  save(SampleRecord("直した駅"));
  program->reloadWatched();
  EXPECT_EQ(main->title(), "直した駅");
  EXPECT_FALSE(program->findingsPanel()->isVisible());
}

TEST_F(WatchReload, WhileTheSettingsWindowIsOpenTheReloadWaits) {
  // IDMSet2 opens the settings window, and while it is visible a reload is held back; it happens
  // only after 設定完了 closes the window, and QTRY waits up to 5000 ms for that.
  program->mainWindow()->findChild<QAction*>("IDMSet2")->trigger();
  ASSERT_NE(program->settingsDialog(), nullptr);
  ASSERT_TRUE(program->settingsDialog()->isVisible());
  save(SampleRecord("新しい駅"));
  program->reloadWatched();
  EXPECT_EQ(main->title(), "テスト駅");
  program->settingsDialog()->element<QPushButton>("設定完了")->click();
  QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(main->title()), QString("新しい駅"), 5000);
}

TEST_F(WatchReload, TheMenuEntryTurnsTheWatchOff) {
  auto* entry = program->mainWindow()->findChild<QAction*>("desktopWatch");
  ASSERT_NE(entry, nullptr);
  // The entry toggles: the first trigger turns off both the program's flag and the watcher, and
  // the second turns the watcher back on.
  entry->trigger();
  EXPECT_FALSE(program->watching());
  EXPECT_FALSE(program->watcher().watching());
  save(SampleRecord("新しい駅"));
  program->reloadWatched();
  EXPECT_EQ(main->title(), "テスト駅") << "no reload while the watch is off";
  entry->trigger();
  EXPECT_TRUE(program->watcher().watching());
}

}  // namespace
