/*
 * Tests SettingsDialog, the Qt view of the station's settings window model, which is reached
 * through Tovarek2Testing on a TestWindow. The fixture opens the model first, then builds the
 * dialog with SettingsActions whose callbacks record each element click, typed text and close
 * request as strings. Tests compare those strings with the user input that caused them. The check
 * box callback also toggles the model, so the tests can see the dialog show the model's state
 * rather than its own, and sync returns how many controls it refreshed.
 */
#include "gui/settings_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QTest>

#include "station/test_window.h"
#include "support/fixtures.h"

namespace {

struct SettingsDialogTest : ::testing::Test {
  TestWindow station;
  // Members are initialized in declaration order, so station exists before model refers into it.
  SettingsWindow& model = Tovarek2Testing::settingsWindow(*station.main);
  std::vector<std::string> calls;
  QWidget parent;
  std::unique_ptr<SettingsDialog> dialog;

  SettingsDialogTest() { model.open(); }
  // A scale of 2 doubles every design size: 312 x 213 becomes 624 x 426, and the 設定完了 button at
  // 224,176 of 65 x 25 becomes 448,352 of 130 x 50.
  void open(double scale = 0) {
    dialog = std::make_unique<SettingsDialog>(
        *station.main,
        SettingsActions{[this](const ElementEntry& e) {
                          // Only the check box passes its click on to the model, through
                          // デジタル時計_Click, so its tick follows the model; Command1 is recorded by
                          // its caption 時間, other elements by name.
                          if (e.name == "デジタル時計") {
                            calls.push_back("check");
                            model.デジタル時計_Click();
                          } else {
                            calls.push_back(e.name == "Command1" ? "時間" : e.name);
                          }
                        },
                        [this](const ElementEntry& e, const std::string& t) {
                          // Each keystroke reports the whole text so far, so typing 30 into
                          // Text1(1) records "type 1 3" and then "type 1 30".
                          calls.push_back("type " + std::to_string(e.index) + " " + t);
                        },
                        [this] { calls.push_back("close"); }},
        &parent, scale);
  }
};

TEST_F(SettingsDialogTest, TheWindowIsLaidOutAsDesigned) {
  open();
  EXPECT_EQ(dialog->windowTitle(), "設定");
  EXPECT_EQ(dialog->size(), QSize(312, 213));
  EXPECT_EQ(dialog->element<QCheckBox>("デジタル時計")->geometry(), QRect(8, 8, 105, 17));
  EXPECT_EQ(dialog->element<QCheckBox>("デジタル時計")->text(), "デジタル時計");
  EXPECT_EQ(dialog->element<QLineEdit>("Text1(0)")->geometry(), QRect(16, 48, 33, 33));
  EXPECT_EQ(dialog->element<QLineEdit>("Text1(2)")->geometry(), QRect(112, 48, 33, 33));
  EXPECT_EQ(dialog->element<QPushButton>("Command1")->geometry(), QRect(200, 56, 65, 25));
  EXPECT_EQ(dialog->element<QPushButton>("Command1")->text(), "時間");
  EXPECT_EQ(dialog->element<QPushButton>("設定完了")->geometry(), QRect(224, 176, 65, 25));
  EXPECT_EQ(dialog->element<QPushButton>("設定完了")->text(), "設定完了");
  EXPECT_FALSE(dialog->element<QCheckBox>("デジタル時計")->isChecked());
}

TEST_F(SettingsDialogTest, TheWindowFollowsTheScreensScale) {
  open(2);
  EXPECT_EQ(dialog->size(), QSize(624, 426));
  EXPECT_EQ(dialog->element<QPushButton>("設定完了")->geometry(), QRect(448, 352, 130, 50));
  // Its controls are drawn in the system font at the window's scale.
  EXPECT_EQ(dialog->element<QPushButton>("設定完了")->font().pixelSize(), 24);
}

TEST_F(SettingsDialogTest, OpensWindowModalWithoutWaiting) {
  open();
  parent.show();
  dialog->open();  // returns at once: no nested event loop
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
}

TEST_F(SettingsDialogTest, TheBoxShowsWhatTheModelDecides) {
  open();
  dialog->element<QCheckBox>("デジタル時計")->click();
  EXPECT_TRUE(dialog->element<QCheckBox>("デジタル時計")->isChecked());
  dialog->element<QCheckBox>("デジタル時計")->click();
  EXPECT_FALSE(dialog->element<QCheckBox>("デジタル時計")->isChecked());
  EXPECT_EQ(calls, (std::vector<std::string>{"check", "check"}));
}

// A pass refreshes only the controls whose element moved since the last.
TEST_F(SettingsDialogTest, OnlyWhatMovedIsRefreshed) {
  open();
  // A sync right after construction finds nothing moved.
  EXPECT_EQ(dialog->sync(), 0);
  model.type(2, "45");
  EXPECT_EQ(dialog->sync(), 1);
  EXPECT_EQ(dialog->element<QLineEdit>("Text1(2)")->text(), "45");
  EXPECT_EQ(dialog->sync(), 0);
}

TEST_F(SettingsDialogTest, ABoxTheStationDoesNotTickStaysUnticked) {
  // Its click callback does nothing, so the model never toggles, and the click alone must not
  // leave the box ticked.
  SettingsDialog refusing(*station.main, SettingsActions{[](const ElementEntry&) {}, {}, {}},
                          &parent);
  refusing.element<QCheckBox>("デジタル時計")->click();
  EXPECT_FALSE(refusing.element<QCheckBox>("デジタル時計")->isChecked());
}

TEST_F(SettingsDialogTest, TypingAndButtonsReachTheModel) {
  open();
  dialog->show();
  QTest::keyClicks(dialog->element<QLineEdit>("Text1(1)"), "30");
  dialog->element<QPushButton>("Command1")->click();
  dialog->element<QPushButton>("設定完了")->click();
  EXPECT_EQ(calls, (std::vector<std::string>{"type 1 3", "type 1 30", "時間", "設定完了"}));
}

TEST_F(SettingsDialogTest, TextsTypedEarlierComeBackFromTheModel) {
  model.type(0, "8");
  open();
  EXPECT_EQ(dialog->element<QLineEdit>("Text1(0)")->text(), "8");
}

TEST_F(SettingsDialogTest, EscapeAndTheCloseBoxAreTheModelsCloseBox) {
  open();
  dialog->show();
  QCloseEvent event;
  QApplication::sendEvent(dialog.get(), &event);
  // The close event is ignored, so the window stays and the close request goes to the model
  // instead.
  EXPECT_FALSE(event.isAccepted());
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  EXPECT_EQ(calls, (std::vector<std::string>{"close", "close"}));
  EXPECT_TRUE(dialog->isVisible()) << "the window goes when the model says so";
}

}  // namespace
