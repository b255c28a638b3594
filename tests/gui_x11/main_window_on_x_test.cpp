// What X shows of the main window is what Qt would paint: the view's changes are sent to X
// without a repaint, so X's own pixels are compared with the widgets painted afresh.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <optional>
#include <random>

#include "gui/main_window.h"
#include "station/test_window.h"

namespace {

using T = Tovarek2Testing;

// The first pixel (in the inside's pixels) where X shows something other than what the
// widgets paint, or none.
std::optional<QPoint> firstDifference(MainWindow& window) {
  QWidget* inside = window.inside();
  const QPoint at = inside->mapTo(&window, QPoint(0, 0));
  const QRect shownRect = inside->rect() & inside->visibleRegion().boundingRect();
  const QImage onX =
      window.screen()
          ->grabWindow(window.winId(), at.x(), at.y(), shownRect.width(), shownRect.height())
          .toImage()
          .convertToFormat(QImage::Format_RGB32);
  const QImage painted =
      window.grab(QRect(at, shownRect.size())).toImage().convertToFormat(QImage::Format_RGB32);
  if (onX.size() != painted.size()) return QPoint(-1, -1);
  for (int y = 0; y < onX.height(); ++y)
    for (int x = 0; x < onX.width(); ++x)
      if (onX.pixel(x, y) != painted.pixel(x, y)) return QPoint(x, y);
  return std::nullopt;
}

TEST(MainWindowOnX, WhatXShowsIsWhatTheWidgetsPaint) {
  struct Case {
    const char* name;
    double factor;
    QSize extra;  // room beside the picture: black bars
    int brightness;
  };
  const Case cases[] = {
      {"design size", 1, {0, 0}, 100},
      {"beside black bars", 1, {200, 0}, 100},
      {"twice the size", 2, {0, 0}, 100},
      {"one and a half times, beside bars", 1.5, {60, 0}, 100},
      {"under the night's veil", 1, {0, 0}, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWindow station;
    Tovarek2& main = *station.main;
    // Two cells over the view that let it show through their text.
    for (TextElement* cell : {&T::Text1(main, 4), &T::Text3(main, 12)}) {
      cell->transparentBack = true;
      cell->setText("08");
    }
    MainWindow window(main, MainWindowActions{});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QSize room = DesignScale{c.factor}.size(QSize(909, 573)) + c.extra;
    window.centralWidget()->setFixedSize(room);
    window.setBrightness(c.brightness);
    window.sync();
    QApplication::processEvents();
    ASSERT_NEAR(window.scale(), c.factor, 0.01);
    // Trains of plain colours move over the view, under and beside the board cells.
    std::mt19937 random(7);
    Surface& surface = T::windowSurface(main);
    for (int pass = 0; pass < 12; ++pass) {
      std::vector<PixelRect> moved;
      for (int n = 0; n < 4; ++n) {
        const int w = 8 + static_cast<int>(random() % 120), h = 4 + static_cast<int>(random() % 60);
        const PixelRect r{static_cast<int>(random() % (909 - w)),
                          static_cast<int>(random() % (200 - h)), w, h};
        const std::uint32_t colour = random() & 0x00FFFFFF;
        for (int y = r.top; y < r.top + r.height; ++y)
          std::fill_n(surface.row(y) + r.left, r.width, colour);
        moved.push_back(r);
      }
      T::presentedDamage(main) = moved;
      ++T::windowSurfaceRevision(main);
      window.sync();
      QApplication::processEvents();
      const auto differs = firstDifference(window);
      ASSERT_FALSE(differs) << "pass " << pass << ": X shows another pixel at (" << differs->x()
                            << ", " << differs->y() << ")";
    }
  }
}

// Filling the screen, the window follows the pointer's own moves on X: the menu bar comes
// down when the pointer reaches the top and goes when it leaves, with no widget tracking
// the mouse.
TEST(MainWindowOnX, TheMenuBarFollowsThePointerOverAFullScreen) {
  TestWindow station;
  MainWindow window(*station.main, MainWindowActions{});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCursor::setPos(window.screen()->geometry().center());
  window.setFullScreen(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.geometry() == window.screen()->geometry(); }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.menuBar()->isHidden(); }));
  // Well within the time a still pointer takes to hide, when the window looks again itself.
  constexpr int kSoonMs = 1000;
  QCursor::setPos(window.mapToGlobal(QPoint(window.width() / 2, 0)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.menuBar()->isVisible(); }, kSoonMs));
  QCursor::setPos(window.mapToGlobal(window.rect().center()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.menuBar()->isHidden(); }, kSoonMs));
}

}  // namespace
