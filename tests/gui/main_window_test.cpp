#include "gui/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <map>
#include <set>

#include "gui/element_style.h"
#include "station/test_window.h"
#include "support/fixtures.h"

namespace {

using T = Tovarek2Testing;

struct MainWindowTest : ::testing::Test {
  TestWindow station;
  Tovarek2& main = *station.main;
  std::vector<std::string> clicked;  // the table's names of what was clicked
  int closes = 0;
  int mutes = 0;
  std::vector<int> volumeSteps;
  std::unique_ptr<MainWindow> window;

  void open() {
    window = std::make_unique<MainWindow>(
        main, MainWindowActions{[this](const ElementEntry& e) { clicked.push_back(e.name); },
                                [this] { ++closes; },
                                [this] { ++mutes; },
                                [this](int steps) { volumeSteps.push_back(steps); },
                                {}});
  }
  QWidget* widget(const std::string& name) {
    QWidget* w = window->elementWidget(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QColor pixel(QWidget* w, int x, int y) { return w->grab().toImage().pixelColor(x, y); }
  // Shows the window with room for its picture at `factor` times the design size, and
  // `extra` pixels more.
  void showAt(double factor, QSize extra = QSize(0, 0)) {
    if (!window) open();
    window->show();
    QApplication::processEvents();
    const QSize room = DesignScale{factor}.size(QSize(909, 573)) + extra;
    // The stage is held at exactly that room and the window follows it: Qt's offscreen
    // windows do not always come out the size asked for.
    window->centralWidget()->setFixedSize(room);
    QApplication::processEvents();
    ASSERT_EQ(window->centralWidget()->size(), room);
  }
  // The stage takes whatever room the window leaves again.
  void release() {
    window->centralWidget()->setMinimumSize(0, 0);
    window->centralWidget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
};

TEST_F(MainWindowTest, EveryElementOfTheArraysHasOneWidget) {
  open();
  std::map<std::string, int> count;
  std::set<const QWidget*> widgets;
  for (const ElementEntry& e : main.elements().entries()) {
    if (e.window != WindowId::Tovarek2 || e.kind == ElementKind::Layer ||
        e.kind == ElementKind::MenuTitle || e.kind == ElementKind::MenuEntry)
      continue;
    ++count[e.array.empty() ? e.name : e.array];
    const QWidget* w = window->elementWidget(e.name);
    ASSERT_NE(w, nullptr) << e.name;
    EXPECT_TRUE(widgets.insert(w).second) << e.name << " twice";
  }
  const std::pair<const char*, int> expected[] = {
      {"Text1", 128},       {"Text2", 4},      {"Text3", 16},       {"Text4", 32},
      {"Text5", 16},        {"Picture2", 4},   {"Picture3", 1},     {"Picture4", 4},
      {"Picture5", 16},     {"Picture7", 16},  {"Picture8", 32},    {"Picture9", 32},
      {"Picture10", 32},    {"Picture11", 32}, {"Picture12", 32},   {"Picture38", 1},
      {"Command1", 1},      {"Command8", 1},   {"AcumeJiLabel", 1}, {"AcumeFunLabel", 1},
      {"AcumeByoLabel", 1}, {"Label1", 1},     {"Label6", 1},
  };
  for (const auto& [name, n] : expected) EXPECT_EQ(count[name], n) << name;
  EXPECT_EQ(widgets.size(), 128u + 4 + 16 + 32 + 16 + 4 + 1 + 4 + 16 + 16 + 5 * 32 + 1 + 8 + 5);
}

TEST_F(MainWindowTest, ElementsSitInTheirContainers) {
  open();
  struct Case {
    const char* element;
    const char* container;
  };
  const Case cases[] = {
      {"Picture3", "inside"},         {"Text2(1)", "Picture3"},
      {"Picture4(3)", "Picture3"},    {"Picture2(2)", "Picture3"},
      {"Text1(0)", "Picture4(0)"},    {"Text1(29)", "Picture4(1)"},
      {"Text1(70)", "Picture4(2)"},   {"Text1(85)", "Picture4(3)"},
      {"Text1(44)", "Picture4(1)"},   {"Text1(27)", "Picture4(1)"},
      {"Picture5(9)", "Picture4(1)"}, {"Picture7(0)", "Picture4(2)"},
      {"Text3(1)", "Picture4(0)"},    {"Text5(11)", "Picture4(3)"},
      {"Picture8(9)", "Picture4(1)"}, {"Picture12(31)", "Picture4(3)"},
      {"Command1", "Picture2(0)"},    {"Command8", "Picture2(3)"},
      {"Text1(4)", "inside"},         {"Text1(127)", "inside"},
      {"Picture5(4)", "inside"},      {"Text5(15)", "inside"},
      {"Text4(31)", "inside"},        {"Picture38", "inside"},
      {"AcumeByoLabel", "Picture38"}, {"Label6", "Picture38"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    QWidget* w = widget(c.element);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget()->objectName(), QString(c.container));
  }
}

TEST_F(MainWindowTest, StackingOrderPutsStripsOverCellsAndSparesOverThePanel) {
  open();
  auto order = [this](const char* name) {
    QWidget* w = widget(name);
    return w->parentWidget()->children().indexOf(w);
  };
  EXPECT_LT(order("Text1(0)"), order("Picture8(0)"));
  EXPECT_LT(order("Picture5(0)"), order("Picture12(1)"));
  EXPECT_LT(order("Text1(0)"), order("Text1(3)"));  // the colon over the hour cell
  EXPECT_LT(order("Picture3"), order("Text1(4)"));
  EXPECT_LT(order("Text1(4)"), order("Text1(9)"));  // later spare rows cover earlier ones
  EXPECT_LT(order("Picture3"), order("Picture38"));
  EXPECT_LT(order("Picture3"), order("Text4(0)"));
  EXPECT_LT(order("AcumeJiLabel"), order("Label1"));
}

TEST_F(MainWindowTest, TheInsideStartsAtItsDesignSizeBelowTheMenuBar) {
  open();
  EXPECT_EQ(window->inside()->size(), QSize(909, 573));
  EXPECT_EQ(window->scale(), 1);
  EXPECT_EQ(window->windowTitle(), "Tovarek2");
  T::title(main) = "みなと中央";
  window->sync();
  EXPECT_EQ(window->windowTitle(), "みなと中央");
}

// The board titles as the layout puts them: right-aligned white on dark grey.
TEST_F(MainWindowTest, ATextElementShowsAtItsPlaceInItsColours) {
  open();
  auto* w = static_cast<TextWidget*>(widget("Text2(1)"));
  EXPECT_EQ(w->geometry(), QRect(560, 8, 337, 26));
  EXPECT_EQ(w->toolTip(), "案内板です");
  EXPECT_EQ(w->cachedFont().pixelSize(), 19);
  EXPECT_EQ(pixel(w, 1, 1), QColor(64, 64, 64));
}

TEST_F(MainWindowTest, OnlyWidgetsWhoseRevisionMovedAreRefreshed) {
  open();
  EXPECT_EQ(window->sync(), 0);
  TextElement& hour = T::Text1(main, 5);
  const QRect before = widget("Text1(5)")->geometry();
  hour.rect.left += 150;  // moved without a revision: nothing visible yet
  EXPECT_EQ(window->sync(), 0);
  EXPECT_EQ(widget("Text1(5)")->geometry(), before);
  hour.setText(hour.text + "7");
  const bool clockShown = T::Picture38(main).visible;
  T::Picture38(main).setVisible(!clockShown);
  EXPECT_EQ(window->sync(), 2);
  EXPECT_EQ(widget("Text1(5)")->geometry(), before.translated(10, 0));
  EXPECT_EQ(widget("Picture38")->isHidden(), clockShown);
  EXPECT_EQ(window->sync(), 0);
}

TEST_F(MainWindowTest, ThePanelShowsItsSurfaceOverItsBackColour) {
  PictureElement& cell = T::Picture5(main, 0);
  cell.rect = {750, 120, 1050, 390};
  cell.backColour = 0x0000FF;
  auto bitmap = std::make_shared<Surface>(4, 2, 0x00123456);
  cell.setPicture("駅素材/快速.bmp", bitmap);
  open();
  QWidget* w = widget("Picture5(0)");
  EXPECT_EQ(pixel(w, 1, 1), QColor(0x12, 0x34, 0x56));
  EXPECT_EQ(pixel(w, 10, 10), QColor(255, 0, 0));
}

TEST_F(MainWindowTest, TheViewIsPaintedFromTheWindowSurfaceWithoutACopy) {
  Surface& s = T::windowSurface(main);
  EXPECT_EQ(imageOver(s).constBits(), reinterpret_cast<const uchar*>(s.pixels.data()));
  open();
  s.row(5)[5] = 0x00123456;
  ++T::windowSurfaceRevision(main);
  window->sync();
  EXPECT_EQ(pixel(window->inside(), 5, 5), QColor(0x12, 0x34, 0x56));
}

TEST_F(MainWindowTest, MenusCarryTheirCaptionsAndCommands) {
  open();
  const auto bar = window->menuBar()->actions();
  ASSERT_EQ(bar.size(), 2);
  // The table's captions with the usual keys after them.
  EXPECT_EQ(bar[0]->text(), "ファイル(&F)");
  EXPECT_EQ(bar[1]->text(), "設定(&S)");
  struct Case {
    const char* name;
    const char* caption;
  };
  const Case cases[] = {{"IDMNew", "乗り換え(&N)"},
                        {"IDMExit", "終了(&X)"},
                        {"IDMSet2", "設定(&S)"},
                        {"Chang", "乗換実行(&R)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* a = window->findChild<QAction*>(c.name);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), c.caption);
    clicked.clear();
    a->trigger();
    EXPECT_EQ(clicked, std::vector<std::string>{c.name});
  }
  EXPECT_EQ(bar[0]->menu()->actions().value(0)->objectName(), "IDMNew");
  EXPECT_EQ(bar[1]->menu()->actions().value(1)->objectName(), "Chang");
}

TEST_F(MainWindowTest, BellButtonsCallTheirCommandAndShowTheirImages) {
  open();
  std::vector<std::string> names;
  for (int c = 1; c <= 8; ++c) {
    names.push_back("Command" + std::to_string(c));
    auto* b = static_cast<QToolButton*>(widget(names.back()));
    EXPECT_EQ(b->iconSize(), QSize(20, 20));
    b->click();
  }
  EXPECT_EQ(clicked, names);
}

// The bell stands on the panel, and the panel around the 45 x 93 picture is in the
// picture's own dark grey: no light strip at its right or bottom edge.
TEST_F(MainWindowTest, TheBellPanelShowsTheBellPicture) {
  open();
  const QImage panel = widget("Picture2(0)")->grab().toImage();
  EXPECT_EQ(panel.size(), QSize(49, 97));
  EXPECT_EQ(panel.pixelColor(22, 10), QColor(0xD4, 0xA0, 0x17));  // brass
  for (const QPoint p : {QPoint(44, 92), QPoint(46, 50), QPoint(20, 95), QPoint(48, 96)})
    EXPECT_EQ(panel.pixelColor(p), QColor(64, 64, 64)) << p.x() << "," << p.y();
}

TEST_F(MainWindowTest, ClosingAsksTheStationAndKeepsTheWindow) {
  open();
  window->show();
  QCloseEvent event;
  QApplication::sendEvent(window.get(), &event);
  EXPECT_FALSE(event.isAccepted());
  EXPECT_EQ(closes, 1);
}

// Runs once the station lays its elements out: the window shows them where the boards',
// clock's and bells' layout tables put them, in their fonts.
TEST_F(MainWindowTest, ASampleOfEachLayoutTableStandsWhereTheLayoutSays) {
  if (main.boards().Picture3().rect.width == 0)
    GTEST_SKIP() << "the station has not laid out its elements";
  open();
  struct Case {
    const char* name;
    QPoint inInside;  // top left in the window's inside, pixels
    int fontPixels;   // 0 = not a text
  };
  const int panelY = pixelsFromTwips(3279);
  const Case cases[] = {
      {"Picture3", {0, panelY}, 0},
      {"Text2(1)", {560, panelY + 8}, 19},
      {"Picture4(2)", {8, panelY + 208}, 0},
      {"Text1(0)", {8 + 127, panelY + 32 + 8}, 24},  // board 0 row 0 hour cell
      {"Text3(9)", {560 + 200, panelY + 32 + 40}, 21},
      {"Picture2(1)", {504, panelY + 72}, 0},
      {"Command4", {504 + 13, panelY + 72 + 60}, 0},
      {"Picture38", {408, 344}, 0},
      {"AcumeFunLabel", {408 + 32, 344 + 8}, 19},
      {"Text1(4)", {8, 96}, 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* w = widget(c.name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mapTo(window->inside(), QPoint(0, 0)), c.inInside);
    if (c.fontPixels)
      EXPECT_EQ(static_cast<TextWidget*>(w)->cachedFont().pixelSize(), c.fontPixels);
  }
}

}  // namespace

namespace {

TEST_F(MainWindowTest, EverythingInsideScalesTogether) {
  for (const double factor : {0.5, 1.5, 2.0}) {
    SCOPED_TRACE(factor);
    showAt(factor);
    // 909 x 573 pixels at half or one and a half times are rounded to whole pixels.
    ASSERT_NEAR(window->scale(), factor, 0.002);
    const DesignScale scale{window->scale()};
    EXPECT_EQ(window->inside()->size(), scale.size(QSize(909, 573)));
    struct Case {
      const char* name;
      QRect design;  // in the inside, pixels
    };
    const Case cases[] = {
        {"Text2(1)", {560, 219 + 8, 337, 26}},
        {"Picture4(2)", {8, 219 + 208, 337, 137}},
        {"Text1(0)", {8 + 127, 219 + 32 + 8, 27, 26}},
        {"Command4", {504 + 13, 219 + 72 + 60, 0, 0}},
        {"AcumeFunLabel", {408 + 32, 344 + 8, 21, 27}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      QWidget* w = widget(c.name);
      EXPECT_EQ(w->mapTo(window->inside(), QPoint(0, 0)), scale.place(c.design, {}).topLeft());
      if (!c.design.isEmpty()) EXPECT_EQ(w->size(), scale.place(c.design, {}).size());
    }
    // Fonts and element rectangles stay at their design size; only the painter scales.
    EXPECT_EQ(static_cast<TextWidget*>(widget("Text1(0)"))->cachedFont().pixelSize(), 24);
    EXPECT_EQ(static_cast<QToolButton*>(widget("Command1"))->iconSize(), scale.size(QSize(20, 20)));
  }
}

TEST_F(MainWindowTest, AWindowOfAnotherShapeShowsThePictureCentredOnBlack) {
  struct Case {
    const char* name;
    QSize extra;
    QPoint insideAt;
    QPoint onBlack;  // in the stage
  };
  const Case cases[] = {
      {"wider", {200, 0}, {100, 0}, {50, 300}},
      {"taller", {0, 100}, {0, 50}, {400, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    showAt(1, c.extra);
    EXPECT_DOUBLE_EQ(window->scale(), 1);
    EXPECT_EQ(window->inside()->pos(), c.insideAt);
    EXPECT_EQ(pixel(window->centralWidget(), c.onBlack.x(), c.onBlack.y()), QColor(0, 0, 0));
  }
}

// The burn-in shift moves the picture only as far into the black bars as they are wide,
// and never changes its scale; with no bars it stays where it is.
TEST_F(MainWindowTest, ThePixelShiftKeepsWithinTheBlackBars) {
  struct Case {
    const char* name;
    QSize extra;
    PixelShift shift;
    QPoint insideAt;
  };
  const Case cases[] = {
      {"no bars: no room to move", {0, 0}, {4, 4}, {0, 0}},
      {"bars at the sides: across only", {200, 0}, {-4, 3}, {96, 0}},
      {"bars above and below: up and down only", {0, 100}, {3, -4}, {0, 46}},
      {"narrow bars hold it back", {4, 0}, {-4, 0}, {0, 0}},
      {"back home", {200, 0}, {0, 0}, {100, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    showAt(1, c.extra);
    window->setPixelShift(c.shift);
    EXPECT_EQ(window->inside()->pos(), c.insideAt);
    EXPECT_DOUBLE_EQ(window->scale(), 1);
    EXPECT_EQ(window->inside()->size(), QSize(909, 573));
  }
}

// Asleep, the screen is black where the picture stood; dimmed, the picture is darker.
TEST_F(MainWindowTest, TheNightDimsThePictureOrPutsTheScreenToSleep) {
  showAt(1);
  auto brightest = [&] {
    const QImage shown = window->shownPicture().toImage();
    int most = 0;
    for (int y = 0; y < shown.height(); y += 7)
      for (int x = 0; x < shown.width(); x += 7) most = std::max(most, qGray(shown.pixel(x, y)));
    return most;
  };
  const int awake = brightest();
  ASSERT_GT(awake, 100);
  window->setBrightness(50);
  QApplication::processEvents();
  EXPECT_NEAR(brightest(), awake / 2, 3);
  window->setBrightness(100);
  window->setAsleep(true);
  QApplication::processEvents();
  EXPECT_EQ(brightest(), 0);
  EXPECT_EQ(window->sync(), 0) << "a sleeping screen draws nothing";
  window->setAsleep(false);
  QApplication::processEvents();
  EXPECT_EQ(brightest(), awake);
}

TEST_F(MainWindowTest, ScalingLeavesWhatTheStationComposesAlone) {
  open();
  std::vector<std::uint64_t> revisions;
  std::vector<int> widths;
  for (const ElementEntry& e : main.elements().entries()) {
    revisions.push_back(e.element->revision);
    widths.push_back(e.element->rect.width);
  }
  const std::uint64_t surfaceRevision = main.view().windowSurfaceRevision();
  showAt(2);
  EXPECT_EQ(window->sync(), 0);  // no element refreshed for a change of size alone
  std::size_t i = 0;
  for (const ElementEntry& e : main.elements().entries()) {
    EXPECT_EQ(e.element->revision, revisions[i]) << e.name;
    EXPECT_EQ(e.element->rect.width, widths[i]) << e.name;
    ++i;
  }
  EXPECT_EQ(main.view().windowSurface().width, 909);
  EXPECT_EQ(main.view().windowSurface().height, 573);
  EXPECT_EQ(main.view().windowSurfaceRevision(), surfaceRevision);
}

// Collects the regions the inside is asked to repaint.
struct PaintLog : QObject {
  QRegion painted;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

// Where the view changed, and as far as smoothing blends the change, and no more.
TEST_F(MainWindowTest, TheViewsDamageIsRepaintedAtTheScale) {
  struct Case {
    double factor;
    QRect expected;
  };
  // Damage (600, 20) 10 x 4 in the view's open sky, above every element. Enlarged, a
  // pixel blends into the shown pixels whose centres lie within a design pixel of its
  // own centre: half a design pixel around it (at three times, one shown pixel more on the
  // left and top, which takes none of it).
  const Case cases[] = {
      {1, {600, 20, 10, 4}},
      {2, {1199, 39, 22, 10}},
      {3, {1798, 58, 33, 15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factor);
    showAt(c.factor);
    ASSERT_DOUBLE_EQ(window->scale(), c.factor);
    window->sync();
    QApplication::processEvents();
    PaintLog log;
    window->inside()->installEventFilter(&log);
    T::presentedDamage(main) = {PixelRect{600, 20, 10, 4}};
    ++T::windowSurfaceRevision(main);
    window->sync();
    QApplication::processEvents();
    window->inside()->removeEventFilter(&log);
    EXPECT_EQ(log.painted.boundingRect(), c.expected);
  }
}

// Enlarged, a text is drawn anew at the size shown: its edges stay as sharp as at design
// size, where an enlarged picture of it would blur over every enlarged pixel.
TEST_F(MainWindowTest, TextIsDrawnAtTheSizeShownNotEnlarged) {
  T::Text3(main, 0).setText("湊中央");
  auto blurred = [](const QImage& image) {  // the share of ink pixels that are half lit
    int ink = 0, half = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const int v = qGray(image.pixel(x, y));
        if (v > 96) ++ink;
        if (v > 96 && v < 224) ++half;
      }
    return ink ? static_cast<double>(half) / ink : 1.0;
  };
  showAt(1);
  const QImage small = widget("Text3(0)")->grab().toImage();
  showAt(3);
  const QImage large = widget("Text3(0)")->grab().toImage();
  ASSERT_EQ(large.size(), small.size() * 3);
  const QImage enlarged =
      small.scaled(large.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  EXPECT_LT(blurred(large), blurred(enlarged) * 0.7);
}

TEST_F(MainWindowTest, TheSettingsMenuEndsWithTheDesktopsOwnEntries) {
  open();
  QStringList names;
  for (QAction* a : window->menuBar()->actions()[1]->menu()->actions())
    names << (a->isSeparator() ? "-" : a->objectName());
  EXPECT_EQ(names, QStringList({"IDMSet2", "Chang", "-", "desktopDisplaySound", "desktopMute",
                                "desktopVolume", "desktopLouder", "desktopQuieter", "-",
                                "desktopFullScreen", "-", "desktopWatch"}));
  auto* mute = window->findChild<QAction*>("desktopMute");
  window->showSound(true, 70);
  EXPECT_TRUE(mute->isChecked());
  EXPECT_EQ(window->findChild<QAction*>("desktopVolume")->text(), "音量 70%");
  mute->trigger();
  window->findChild<QAction*>("desktopLouder")->trigger();
  window->findChild<QAction*>("desktopQuieter")->trigger();
  EXPECT_EQ(mutes, 1);
  EXPECT_EQ(volumeSteps, (std::vector<int>{1, -1}));
}

TEST_F(MainWindowTest, KeysReachTheStationTheSoundAndTheScreen) {
  showAt(1);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(clicked, std::vector<std::string>{"IDMExit"});  // as 終了 does
  QTest::keyClick(window.get(), Qt::Key_M);
  EXPECT_EQ(mutes, 1);
  QTest::keyClick(window.get(), Qt::Key_Plus);
  QTest::keyClick(window.get(), Qt::Key_Equal);  // + without the shift
  QTest::keyClick(window.get(), Qt::Key_Minus);
  EXPECT_EQ(volumeSteps, (std::vector<int>{1, 1, -1}));
  QTest::keyClick(window.get(), Qt::Key_F11);
  EXPECT_TRUE(window->isFullScreen());
  QTest::keyClick(window.get(), Qt::Key_F11);
  EXPECT_FALSE(window->isFullScreen());
}

// Filling the screen, the picture keeps its proportion on black; the menu bar waits at the
// top for the pointer and a still pointer hides.
TEST_F(MainWindowTest, FullScreenKeepsThePictureAndTheMenuOutOfTheWay) {
  showAt(1);
  release();
  window->setFullScreen(true);
  QApplication::processEvents();
  ASSERT_TRUE(window->isFullScreen());
  const QSize screen = window->screen()->geometry().size();
  EXPECT_EQ(window->size(), screen);
  EXPECT_TRUE(window->menuBar()->isHidden());
  EXPECT_DOUBLE_EQ(window->scale(), fitFactor(QSize(909, 573), screen));
  const QRect picture = window->inside()->geometry();
  EXPECT_LE(std::abs(picture.center().x() - screen.width() / 2), 1);
  EXPECT_LE(std::abs(picture.center().y() - screen.height() / 2), 1);

  auto at = [this](int x, int y) { return window->mapToGlobal(QPoint(x, y)); };
  const QPoint pictureAt = window->inside()->mapToGlobal(QPoint(0, 0));
  const double scale = window->scale();
  window->watchPointer(at(300, 0), 0);
  EXPECT_TRUE(window->menuBar()->isVisible());
  // The bar lies over the picture's top; the picture stays where it was, as large.
  EXPECT_EQ(window->inside()->mapToGlobal(QPoint(0, 0)), pictureAt);
  EXPECT_EQ(window->scale(), scale);
  window->watchPointer(at(300, 300), 100);
  EXPECT_FALSE(window->menuBar()->isVisible());
  EXPECT_NE(window->cursor().shape(), Qt::BlankCursor);
  window->watchPointer(at(300, 300), 100 + PointerWatch::kStillBeforeHidingMs);
  EXPECT_EQ(window->cursor().shape(), Qt::BlankCursor);
  window->watchPointer(at(301, 300), 4000);
  EXPECT_NE(window->cursor().shape(), Qt::BlankCursor);
  // The pointer's moves over the window are what is followed, whatever lies under it.
  QTest::mouseMove(window->windowHandle(), QPoint(300, 0));
  EXPECT_TRUE(window->menuBar()->isVisible());
  QTest::mouseMove(window->windowHandle(), window->inside()->geometry().center());
  EXPECT_FALSE(window->menuBar()->isVisible());

  window->setFullScreen(false);
  QApplication::processEvents();
  EXPECT_FALSE(window->isFullScreen());
  EXPECT_TRUE(window->menuBar()->isVisible());
}

TEST(PointerWatch, TheMenuComesDownAtTheTopAndAStillPointerHides) {
  struct Step {
    const char* name;
    QPoint pointer;
    std::int64_t ms;
    bool menuOpen;
    bool showMenu, hidePointer;
  };
  const int bar = 24;
  const Step steps[] = {
      {"in the picture", {200, 300}, 0, false, false, false},
      {"still, not yet long", {200, 300}, 2999, false, false, false},
      {"still for three seconds", {200, 300}, 3000, false, false, true},
      {"moved", {201, 300}, 3100, false, false, false},
      {"at the top", {201, 0}, 3200, false, true, false},
      {"over the bar", {150, bar - 1}, 3300, false, true, false},
      {"still over the bar", {150, bar - 1}, 9000, false, true, false},
      {"a menu down below it", {150, 200}, 9100, true, true, false},
      {"still with the menu down", {150, 200}, 20000, true, true, false},
      {"the menu closed, below the bar", {151, 200}, 20100, false, false, false},
  };
  PointerWatch watch;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    const PointerWatch::Look look = watch.observe(s.pointer, s.ms, bar, s.menuOpen);
    EXPECT_EQ(look.showMenu, s.showMenu);
    EXPECT_EQ(look.hidePointer, s.hidePointer);
  }
}

}  // namespace
