// The desktop program's main window carries the ヘルプ menu with what the program was
// started with.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QMessageBox>

#include "gui/desktop_program.h"
#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

// Runs the whole program on a temporary program folder that holds one station, with a virtual
// clock at 08:00 and recorded sound, then reads the menu bar and the about box it builds.
TEST(DesktopProgramHelp, TheMainWindowHasTheHelpMenuAfterTheStationsOwn) {
  TempFolder folder;
  WriteStation(folder.path(), "テスト駅.CSV", SampleRecord());
  VirtualClock clock;
  clock.set(8, 0, 0);
  RecordingSound sound;
  Tovarek2 main(clock, sound, ProgramFolder(folder.path()));
  DesktopProgram::Options options;
  options.interactiveErrors = false;
  options.station = "テスト駅.CSV";
  options.about.version = "1.2.3";
  options.about.dataFolders = {QString::fromStdString(folder.path().string())};
  options.about.settingsFile = "/nowhere/tovarek2.ini";
  DesktopProgram program(main, clock, options);
  program.setEndHandler([](int) {});
  program.start();
  ASSERT_NE(program.mainWindow(), nullptr);

  const QList<QAction*> bar = program.mainWindow()->menuBar()->actions();
  // The station's own menus come first, so at least three entries are needed and the help menu
  // must be the last one on the bar.
  ASSERT_GE(bar.size(), 3);
  EXPECT_EQ(bar.back()->menu()->objectName(), "desktopHelp");
  QAction* about = program.mainWindow()->findChild<QAction*>("desktopAbout");
  ASSERT_NE(about, nullptr);
  // Triggering the about entry must leave a message box named aboutBox among the window's
  // children, and its text must carry the version and settings file given in the options.
  about->trigger();
  auto* box = program.mainWindow()->findChild<QMessageBox*>("aboutBox");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->text().contains("1.2.3"));
  EXPECT_TRUE(box->text().contains("/nowhere/tovarek2.ini"));
}

}  // namespace
