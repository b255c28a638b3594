/*
 * Tests StartupWindowView, the Qt startup window over the station model, using a temporary folder
 * that holds 駅ファイル with a 古い駅 subfolder. The fixture fills the model's lists through
 * Tovarek2Testing. It then builds the view with StartupActions that record each drive choice,
 * folder click, file click, double click, button press and close request as strings. Tests check
 * the designed layout and its scaling and the tab order. They also check that the lists mirror the
 * model and are rebuilt only after the model is marked as moved, that a choice keeps the same list
 * items, and that each user action reaches its callback.
 */
#include "gui/startup_window_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QTest>

#include "gui/element_style.h"
#include "station/test_window.h"
#include "support/fixtures.h"

namespace {

using T = Tovarek2Testing;

// Members are built in order: station, then main bound to its window, then the temporary root,
// which the constructor fills before any view is made.
struct StartupViewTest : ::testing::Test {
  TestWindow station;
  Tovarek2& main = *station.main;
  TempFolder root;
  std::vector<std::string> calls;
  std::unique_ptr<StartupWindowView> view;

  StartupViewTest() {
    std::filesystem::create_directories(root.path() / "駅ファイル" / "古い駅");
    // By default the list has two files, one with an upper-case and one with a lower-case
    // extension, and none is chosen.
    lists({"みなと中央.CSV", "山手.csv"});
  }
  // Sets all startup lists on the model at once; an empty chosen name leaves nothing selected, and
  // an empty error lets the file names show.
  void lists(const std::vector<std::string>& files, const std::string& chosen = "",
             const std::string& error = "") {
    T::setStartupLists(main, station.folder.path(), root.path() / "駅ファイル", files, chosen,
                       error);
  }
  void open(double scale = 0) {
    view = std::make_unique<StartupWindowView>(
        main,
        StartupActions{
            [this](const std::filesystem::path& p) { calls.push_back("drive " + p.string()); },
            [this](const std::filesystem::path& p) { calls.push_back("dir " + p.string()); },
            [this](const std::string& n) { calls.push_back("click " + n); },
            [this](const std::string& n) { calls.push_back("dblclick " + n); },
            [this](const ElementEntry& e) {
              // Buttons are recorded by caption, Command1 as 乗車 and Command2 as 終了, so the
              // expected strings match what the user sees.
              calls.push_back(e.name == "Command1"   ? "乗車"
                              : e.name == "Command2" ? "終了"
                                                     : e.name);
            },
            [this] { calls.push_back("close"); },
        },
        scale);
  }
  // Item texts are compared with surrounding spaces trimmed.
  QStringList items(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text().trimmed();
    return out;
  }
};

TEST_F(StartupViewTest, TheWindowIsLaidOutAsDesigned) {
  open();
  EXPECT_EQ(view->windowTitle(), "Tovarek");
  EXPECT_EQ(view->size(), QSize(546, 210));
  struct Case {
    QWidget* widget;
    QRect rect;
  };
  const Case cases[] = {
      {view->element<QLabel>("Label1"), {408, 0, 70, 25}},
      {view->drive1(), {408, 24, 137, 20}},
      {view->dir1(), {408, 48, 137, 62}},
      {view->files(), {408, 112, 137, 66}},
      {view->element<QPushButton>("Command1"), {408, 184, 65, 25}},
      {view->element<QPushButton>("Command2"), {480, 184, 65, 25}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.widget->objectName().toStdString());
    EXPECT_EQ(c.widget->geometry(), c.rect);
  }
  EXPECT_EQ(view->element<QLabel>("Label1")->text(), "駅選択");
  EXPECT_EQ(view->element<QPushButton>("Command1")->text(), "乗車");
  EXPECT_EQ(view->element<QPushButton>("Command2")->text(), "終了");
  // The picture label is found by object name; at scale 1 its pixmap is 398 x 208.
  auto* picture = view->findChild<QLabel*>("Picture1");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->pixmap().size(), QSize(398, 208));
}

// On a screen of more dots per inch than Qt's own scaling takes, everything is that much
// larger; Qt's device pixel ratio scales the rest by itself.
TEST_F(StartupViewTest, TheWindowFollowsTheScreensScale) {
  // With no screen the scale is 1.
  EXPECT_EQ(windowScale(nullptr), 1);
  open();
  EXPECT_EQ(view->scale(), windowScale(view->screen()));
  open(1.5);
  // Every design size is multiplied by 1.5 and rounded: 546 x 210 becomes 819 x 315, and Command1
  // at 408,184 of 65 x 25 becomes 612,276 of 98 x 38, where 97.5 and 37.5 round up.
  EXPECT_EQ(view->size(), QSize(819, 315));
  EXPECT_EQ(view->element<QPushButton>("Command1")->geometry(), QRect(612, 276, 98, 38));
  EXPECT_EQ(view->element<QLabel>("Label1")->font().pixelSize(),
            32);  // 15.75 pt at 144 dots per inch
  // The picture grows by the same factor: 398 x 208 becomes 597 x 312.
  EXPECT_EQ(view->findChild<QLabel*>("Picture1")->pixmap().size(), QSize(597, 312));
}

TEST_F(StartupViewTest, TabOrderRunsFromTheFileListToTheDriveList) {
  open();
  const std::vector<QWidget*> order = {view->files(), view->element<QPushButton>("Command1"),
                                       view->dir1(), view->element<QPushButton>("Command2"),
                                       view->drive1()};
  // Walk the focus chain once round, keeping the five controls in the order met.
  std::vector<QWidget*> met;
  QWidget* w = view->files();
  // The walk stops on coming back round to the file list, or after ten matches, so a chain that
  // never returns cannot loop forever.
  do {
    if (std::find(order.begin(), order.end(), w) != order.end()) met.push_back(w);
    w = w->nextInFocusChain();
  } while (w != view->files() && met.size() < 10);
  EXPECT_EQ(met, order);
}

TEST_F(StartupViewTest, ListsShowTheModel) {
  open();
  EXPECT_EQ(items(view->files()), (QStringList{"みなと中央.CSV", "山手.csv"}));
  EXPECT_TRUE(items(view->dir1()).contains("駅ファイル"));
  EXPECT_TRUE(items(view->dir1()).contains("古い駅"));
  // The drive list names the program folders; the test's only one is named after itself.
  EXPECT_EQ(view->drive1()->currentText().toStdString(), station.folder.path().filename().string());
  EXPECT_TRUE(view->files()->selectedItems().isEmpty());
}

TEST_F(StartupViewTest, ListsAreRebuiltOnlyWhenTheModelMoved) {
  open();
  T::setStartupFiles(main, {"新しい駅.CSV"});
  view->sync();
  // Changing the files alone does not rebuild the list: it keeps its two old items until
  // touchStartupWindow marks the window model as moved.
  EXPECT_EQ(view->files()->count(), 2);
  T::touchStartupWindow(main);
  view->sync();
  EXPECT_EQ(items(view->files()), QStringList{"新しい駅.CSV"});
  EXPECT_TRUE(calls.empty()) << "rebuilding the lists is no user action";
}

// A choice moves only the selection: the items under the mouse stay the same objects, so
// a double click whose first press changed the choice still arrives.
TEST_F(StartupViewTest, AChoiceKeepsTheListsItems) {
  open();
  // The second item's pointer is kept to prove that sync selects it in place instead of building
  // new items.
  QListWidgetItem* second = view->files()->item(1);
  lists({"みなと中央.CSV", "山手.csv"}, "山手.csv");
  view->sync();
  EXPECT_EQ(view->files()->item(1), second);
  EXPECT_TRUE(second->isSelected());
  EXPECT_EQ(view->files()->currentItem(), second);
}

TEST_F(StartupViewTest, TheChosenFileIsSelected) {
  lists({"みなと中央.CSV", "山手.csv"}, "山手.csv");
  open();
  ASSERT_EQ(view->files()->selectedItems().size(), 1);
  EXPECT_EQ(view->files()->selectedItems()[0]->text(), "山手.csv");
}

TEST_F(StartupViewTest, UserActionsReachTheModelHandlers) {
  open();
  view->show();
  QListWidget* files = view->files();
  const QRect second = files->visualItemRect(files->item(1));
  // A click and then a double click on the same item; each is reported on its own, the click
  // first.
  QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, second.center());
  QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, second.center());
  view->element<QPushButton>("Command1")->click();
  view->element<QPushButton>("Command2")->click();
  EXPECT_EQ(calls,
            (std::vector<std::string>{"click 山手.csv", "dblclick 山手.csv", "乗車", "終了"}));
}

TEST_F(StartupViewTest, AClickInTheFolderListNamesTheFolder) {
  open();
  view->show();
  QListWidget* dirs = view->dir1();
  QListWidgetItem* old = dirs->findItems("古い駅", Qt::MatchContains).value(0);
  ASSERT_NE(old, nullptr);
  QTest::mouseClick(dirs->viewport(), Qt::LeftButton, {}, dirs->visualItemRect(old).center());
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0], "dir " + (root.path() / "駅ファイル" / "古い駅").string());
}

TEST_F(StartupViewTest, ChoosingADriveNamesIt) {
  open();
  // Emitting activated directly acts as the user picking the first drive; the callback must get
  // the path kept as the item's data.
  emit view->drive1()->activated(0);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], "drive " + view->drive1()->itemData(0).toString().toStdString());
}

TEST_F(StartupViewTest, AFolderErrorIsShownAndCannotBeChosen) {
  const std::string error = "the station folder 駅ファイル does not exist";
  lists({}, "", error);
  open();
  ASSERT_EQ(view->files()->count(), 1);
  // With a folder error the file list holds a single unselectable item whose text is the error.
  EXPECT_FALSE(view->files()->item(0)->flags() & Qt::ItemIsSelectable);
  EXPECT_EQ(view->files()->item(0)->text().toStdString(), error);
}

TEST_F(StartupViewTest, TheCloseBoxGoesToTheModel) {
  open();
  QCloseEvent event;
  QApplication::sendEvent(view.get(), &event);
  // The close event is ignored, so closing is left to the model's handler.
  EXPECT_FALSE(event.isAccepted());
  EXPECT_EQ(calls, std::vector<std::string>{"close"});
}

}  // namespace
