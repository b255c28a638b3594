/*
 * Tests the help menu that addHelpMenu builds from AboutFacts. Its about box lists the version,
 * data folders, settings file and guide, and marks the folder in use. Its guide action opens the
 * guide through a callback only once the file exists, and otherwise shows a box naming the path.
 * The fixture records URLs instead of opening them. A last test checks how the searched data
 * folders and the installed guide path derive from the program's path.
 */
#include "gui/help_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <vector>

#include "support/fixtures.h"

namespace {

struct HelpMenuTest : ::testing::Test {
  TempFolder folder;
  QMainWindow window;
  std::vector<QUrl> opened;
  AboutFacts facts;

  HelpMenuTest() {
    facts.version = "9.8.7";
    facts.dataFolders = {"/home/駅長/.local/share/Tovarek２", "/usr/share/Tovarek２"};
    facts.folderInUse = "/usr/share/Tovarek２";
    facts.settingsFile = "/home/駅長/.config/Tovarek2/tovarek2.ini";
    // The guide path points into the temporary folder, but the file is not created here.
    facts.guide = QString::fromStdString((folder.path() / "station-file.md").string());
  }
  void build() {
    // The opener records each URL and reports success, so nothing leaves the test.
    addHelpMenu(window.menuBar(), facts, &window, [this](const QUrl& url) {
      opened.push_back(url);
      return true;
    });
  }
  QAction* action(const char* name) {
    // Actions and boxes are found by objectName, so these tests depend on the names the menu
    // assigns.
    auto* a = window.findChild<QAction*>(name);
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  QMessageBox* box(const char* name) { return window.findChild<QMessageBox*>(name); }
};

TEST_F(HelpMenuTest, AboutNamesTheVersionTheFoldersAndTheSettingsFile) {
  build();
  action("desktopAbout")->trigger();
  QMessageBox* about = box("aboutBox");
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isVisible());
  for (const QString& named : {QString("9.8.7"), facts.dataFolders[0], facts.dataFolders[1],
                               facts.settingsFile, facts.guide})
    EXPECT_TRUE(about->text().contains(named)) << named.toStdString();
  // The folder in use must appear with a marker string directly after it.
  EXPECT_TRUE(about->text().contains(facts.folderInUse + "（使用中）"));
}

TEST_F(HelpMenuTest, TheGuideOpensWhereItIsAndIsReportedWhereItIsNot) {
  build();
  action("desktopGuide")->trigger();
  // With the file absent, no URL is opened and a box named guideMissing reports the path.
  EXPECT_TRUE(opened.empty());
  ASSERT_NE(box("guideMissing"), nullptr);
  EXPECT_TRUE(box("guideMissing")->text().contains(facts.guide));

  // Once the file is written, the same action opens it as a local-file URL.
  writeFile(folder.path() / "station-file.md", "# 駅の作り方\n");
  action("desktopGuide")->trigger();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(facts.guide));
}

TEST(HelpMenu, FoldersFollowTheProgramFolderRules) {
  const std::filesystem::path program = "/opt/t/bin/tovarek2";
  // An explicitly given folder is the only one searched.
  EXPECT_EQ(searchedDataFolders(std::string("/srv/駅"), program), QStringList{"/srv/駅"});
  const QStringList searched = searchedDataFolders(std::nullopt, program);
  ASSERT_EQ(searched.size(), 2);
  EXPECT_TRUE(searched[0].endsWith("/Tovarek２"));
  // With none given, two folders are searched, and the second is share/Tovarek２ beside the
  // program's bin: /opt/t/bin/tovarek2 gives /opt/t/share/Tovarek２.
  EXPECT_EQ(searched[1], "/opt/t/share/Tovarek２");
  EXPECT_EQ(installedGuide(program), "/opt/t/share/doc/tovarek2/station-file.md");
}

}  // namespace
