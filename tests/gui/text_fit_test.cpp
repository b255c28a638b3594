#include "gui/text_fit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <algorithm>
#include <map>
#include <vector>

#include "gui/element_style.h"
#include "gui/main_window.h"
#include "station/test_window.h"
#include "support/fixtures.h"

namespace {

using T = Tovarek2Testing;

QFont font(const char* layoutFamily, double points, bool bold = false) {
  return fontFor(Font{layoutFamily, points, bold});
}

struct FitCase {
  const char* name;
  const char* text;
  QFont font;
  QRectF cell;
  QRectF clear;
  Align align;
};

// The ink always stands a pixel inside the part of the cell left clear, on the side its
// alignment says.
TEST(TextFit, TheInkStandsWholeInsideTheClearPartOnItsSide) {
  const QRectF hour(0, 0, 27, 26), title(0, 0, 337, 26), small(0, 0, 15, 17);
  const FitCase cases[] = {
      {"two digits of an hour", "23", font("HGPｺﾞｼｯｸE", 18), hour, hour, Align::Left},
      {"kept clear of the colon", "08", font("HGPｺﾞｼｯｸE", 18), hour, QRectF(0, 0, 25, 26),
       Align::Left},
      {"a title too long for its box", "1番線 上り 湊中央・白浜方面 と その先の駅まで",
       font("HGPｺﾞｼｯｸE", 14.25), title, title, Align::Right},
      {"a short title at the right", "発車ご案内", font("HGPｺﾞｼｯｸE", 14.25), title, title,
       Align::Right},
      {"a centred number", "7", font("MS UI Gothic", 18, true), hour, hour, Align::Center},
      {"a character taller than its label", "行", font("HGPｺﾞｼｯｸE", 18), small, small, Align::Left},
      {"seven-segment digits", "59", font("Quartz", 14.25), QRectF(0, 0, 21, 27),
       QRectF(0, 0, 15, 27), Align::Left},
      {"a colon", ":", font("Quartz", 15.75, true), QRectF(0, 0, 13, 26), QRectF(0, 0, 13, 26),
       Align::Left},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TextPlacement t = fitText(QString::fromUtf8(c.text), c.font, c.cell, c.clear, c.align);
    const QRectF room = c.clear.adjusted(1, 1, -1, -1);
    ASSERT_FALSE(t.ink.isEmpty());
    EXPECT_GE(t.ink.left(), room.left() - 1e-6);
    EXPECT_LE(t.ink.right(), room.right() + 1e-6);
    EXPECT_GE(t.ink.top(), room.top() - 1e-6);
    EXPECT_LE(t.ink.bottom(), room.bottom() + 1e-6);
    EXPECT_LE(t.scaleX, 1);
    EXPECT_LE(t.scaleY, 1);
    const double leftGap = t.ink.left() - room.left(), rightGap = room.right() - t.ink.right();
    switch (c.align) {
      case Align::Left: EXPECT_LE(leftGap, rightGap + 1e-6); break;
      case Align::Right: EXPECT_LE(rightGap, leftGap + 1e-6); break;
      case Align::Center: EXPECT_NEAR(leftGap, rightGap, 1e-6); break;
    }
    // What fitText says it drew is what the font draws under its scale.
    const QRectF ink = inkBounds(QString::fromUtf8(c.text), c.font);
    EXPECT_NEAR(t.ink.width(), ink.width() * t.scaleX, 1e-6);
    EXPECT_NEAR(t.ink.height(), ink.height() * t.scaleY, 1e-6);
  }
}

TEST(TextFit, AFittingTextSitsOnTheDesignedBaselineUnsqueezed) {
  const QFont board = font("HGPｺﾞｼｯｸE", 18);  // 24 pixels
  const QRectF cell(0, 0, 33, 26);
  const TextPlacement t = fitText("4", board, cell, cell, Align::Left);
  EXPECT_DOUBLE_EQ(t.origin.y(), kDesignedAscentEm * 24);
  EXPECT_EQ(t.scaleX, 1);
  EXPECT_EQ(t.scaleY, 1);
}

TEST(TextFit, ATextSqueezedPastItsFaceLosesHeightToo) {
  const QFont board = font("HGPｺﾞｼｯｸE", 18);
  const TextPlacement t =
      fitText("12345678", board, QRectF(0, 0, 40, 26), QRectF(0, 0, 40, 26), Align::Left);
  EXPECT_LT(t.scaleX, kNarrowestCondense);
  EXPECT_NEAR(t.scaleY, t.scaleX / kNarrowestCondense, 1e-9);
}

TEST(TextFit, NothingToDrawHasNoInk) {
  const QRectF cell(0, 0, 27, 26);
  EXPECT_TRUE(fitText("", font("HGPｺﾞｼｯｸE", 18), cell, cell, Align::Left).ink.isEmpty());
  EXPECT_TRUE(fitText(" ", font("HGPｺﾞｼｯｸE", 18), cell, cell, Align::Left).ink.isEmpty());
}

// ---- Every text of the main window, drawn as the demo station shows it ------------------

// What the demo's boards, titles, small displays and clock show, the widest first.
const std::map<std::string, std::vector<const char*>> kDemoTexts = {
    {"Text1", {"23", "08", "12", "59", "00", "45", "4", "10"}},  // hours, minutes, cars
    {"Text2",
     {"1番線 上り 湊中央・白浜方面", "2番線 上り 湊中央・北港方面", "3番線 下り 山ノ辺・奥森方面",
      "4番線 下り 青葉野・奥森方面"}},
    {"Text3", {"湊中央", "青葉野", "山ノ辺", "北港"}},
    {"Text4", {"湊中央", "青葉野", "山ノ辺", "北港"}},
    {"Text5", {"湊中央", "青葉野", "山ノ辺", "奥森"}},
    {"AcumeJiLabel", {"23", "8", "12", "0"}},  // the clock at 23:59:59 and else
    {"AcumeFunLabel", {"59", "0", "45", "8"}},
    {"AcumeByoLabel", {"59", "0", "45", "8"}},
};

// Pixels far from the back colour: the text's ink.
bool inked(QColor c, QColor back) {
  return std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) +
             std::abs(c.blue() - back.blue()) >
         60;
}

struct Drawn {
  const ElementEntry* entry;
  TextWidget* widget;
  QRect ink;  // in the container's pixels; null when nothing was drawn
  bool edgeInked = false;
};

struct WholeTextTest : ::testing::Test {
  TestWindow station;
  Tovarek2& main = *station.main;
  std::unique_ptr<MainWindow> window;

  void SetUp() override {
    if (main.boards().Picture3().rect.width == 0) GTEST_SKIP() << "no layout";
    window = std::make_unique<MainWindow>(main, MainWindowActions{});
  }
  void showAtScale(double factor) {
    window->show();
    QApplication::processEvents();
    const QSize room = DesignScale{factor}.size(QSize(909, 573));
    // The stage is held at exactly that room and the window follows it: Qt's offscreen
    // windows do not always come out the size asked for.
    window->centralWidget()->setFixedSize(room);
    QApplication::processEvents();
  }
  // Writes round `round` of the demo's texts into every element that shows them.
  void writeDemoTexts(std::size_t round) {
    for (const ElementEntry& e : main.elements().entries()) {
      if (e.window != WindowId::Tovarek2 || e.kind != ElementKind::Text) continue;
      TextElement& text = T::text(main, e);
      if (text.text == ":" || text.text == "行") continue;  // fixed by the layout
      auto it = kDemoTexts.find(e.array.empty() ? e.name : e.array);
      if (it == kDemoTexts.end()) continue;
      text.setText(it->second[round % it->second.size()]);
    }
    window->sync();
  }
  // Each text widget drawn alone over its back colour; where its ink fell.
  std::vector<Drawn> drawAll() {
    std::vector<Drawn> all;
    for (const ElementEntry& e : main.elements().entries()) {
      if (e.window != WindowId::Tovarek2 || e.kind != ElementKind::Text) continue;
      auto* w = static_cast<TextWidget*>(window->elementWidget(e.name));
      if (!w || !e.element->visible || w->size().isEmpty()) continue;
      const TextElement& text = w->element();
      QImage image(w->size(), QImage::Format_RGB32);
      const QColor back = colourFromBgr(text.backColour);
      image.fill(back);
      w->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
      // A border is the element's own frame, not ink.
      const int frame = text.border ? static_cast<int>(std::ceil(window->scale())) : 0;
      const QRect inside = image.rect().adjusted(frame, frame, -frame, -frame);
      Drawn d{&e, w, {}, false};
      for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
          if (!inked(image.pixelColor(x, y), back)) continue;
          d.ink |= QRect(x, y, 1, 1);
          if (x == inside.left() || x == inside.right() || y == inside.top() ||
              y == inside.bottom())
            d.edgeInked = true;
        }
      d.ink.translate(w->pos());
      all.push_back(d);
    }
    return all;
  }
};

// No text is cut by its own element's edge, and where a cell stacked above covers a strip
// of another (a board's colon over its hour, the clock's colons over its digits) both
// read whole. The spare cells' staggered stacks, each row over most of the one before,
// are covered by design.
TEST_F(WholeTextTest, EveryTextStandsWholeInItsCellAtAnyScale) {
  for (const double scale : {1.0, 2.0}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    showAtScale(scale);
    ASSERT_DOUBLE_EQ(window->scale(), scale);
    for (std::size_t round = 0; round < 8; ++round) {
      SCOPED_TRACE("texts of round " + std::to_string(round));
      writeDemoTexts(round);
      const std::vector<Drawn> drawn = drawAll();
      ASSERT_GT(drawn.size(), 200u);
      for (const Drawn& d : drawn) {
        EXPECT_FALSE(d.edgeInked) << d.entry->name << " \"" << d.widget->element().text
                                  << "\" is cut at its edge";
        EXPECT_EQ(d.ink.isNull(), d.widget->element().text.empty())
            << d.entry->name << " \"" << d.widget->element().text << "\" is not drawn";
        const QWidget* parent = d.widget->parentWidget();
        const QObjectList& siblings = parent->children();
        std::vector<const Drawn*> above;
        bool staggered = false;
        for (const Drawn& a : drawn) {
          if (a.widget->parentWidget() != parent ||
              siblings.indexOf(a.widget) <= siblings.indexOf(d.widget))
            continue;
          const QRect shared = a.widget->geometry() & d.widget->geometry();
          if (shared.isEmpty()) continue;
          staggered |=
              shared.width() * 2 > d.widget->width() && shared.height() * 2 > d.widget->height();
          above.push_back(&a);
        }
        if (staggered || d.ink.isNull()) continue;
        for (const Drawn* a : above) {
          const Drawn& above = *a;
          const QRect cover =
              above.widget->element().transparentBack ? above.ink : above.widget->geometry();
          EXPECT_TRUE((d.ink & cover).isEmpty())
              << above.entry->name << " covers the ink of " << d.entry->name << " \""
              << d.widget->element().text << "\"";
        }
      }
    }
  }
}

}  // namespace
