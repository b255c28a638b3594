// The boards' cells at their design places, with their looks, as the boards alone lay
// them out; the window's element table around them is tested in tests/station/.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "boards/boards_alone.h"

namespace {

// One expected placement: an element picked by array name and index, and its rectangle, which is
// compared field by field with the element's rect.
struct PlaceCase {
  const char* name;
  const char* array;  // as the window's layout names it
  int index;
  TwipRect rect;  // relative to its container
};

// A few elements of every array of the boards, at the places the window was drawn with.
const PlaceCase kPlaces[] = {
    {"lower panel", "Picture3", 0, {0, 3279, 13680, 5295}},
    {"board 1 title", "Text2", 1, {8400, 120, 5055, 390}},
    {"board 2 panel", "Picture4", 2, {120, 3120, 5055, 2055}},
    {"board 0 row 0 hour", "Text1", 0, {1900, 120, 400, 390}},
    {"board 0 row 3 first cell", "Text1", 17, {120, 1560, 495, 390}},
    {"board 1 row 2 first cell", "Text1", 37, {120, 1080, 495, 390}},
    {"board 1 row 0 minute", "Text1", 31, {2450, 120, 400, 390}},
    {"board 2 row 3 minute", "Text1", 78, {2450, 1560, 400, 390}},
    {"board 3 row 1 colon", "Text1", 101, {2270, 590, 195, 390}},
    {"board 1 row 2 行", "Text1", 25, {4680, 1200, 225, 255}},
    {"board 2 row 3 行", "Text1", 64, {4680, 1680, 225, 255}},
    {"board 0 row 2 destination", "Text3", 2, {3000, 1080, 1575, 390}},
    {"board 3 row 1 destination", "Text5", 9, {3000, 600, 1575, 405}},
    {"board 3 row 3 type cell", "Picture7", 11, {750, 1560, 1050, 390}},
    {"board 0 row 0 lower type strip", "Picture8", 1, {780, 310, 1000, 180}},
    {"board 0 row 0 lower first strip", "Picture9", 1, {150, 300, 430, 180}},
    {"board 0 row 0 upper minute strip", "Picture11", 0, {2450, 130, 375, 180}},
    {"board 3 row 1 upper destination strip", "Picture12", 26, {3030, 620, 1520, 180}},
    {"board 3 row 1 lower hour strip", "Picture10", 27, {1920, 800, 375, 180}},
    {"board 0 spare type 0", "Picture5", 4, {600, 1440, 975, 375}},
    {"board 1 spare type 1", "Picture5", 13, {8760, 1680, 975, 375}},
    {"board 1 spare first cell 3", "Text1", 40, {8160, 1920, 375, 390}},
    {"board 2 spare hour 0", "Text1", 105, {1800, 2280, 375, 390}},
    {"board 2 spare minute 0", "Text1", 104, {2280, 2280, 375, 390}},
    {"board 3 spare minute 1", "Text1", 118, {10320, 2520, 375, 390}},
    {"board 0 spare destination 2", "Text3", 6, {2880, 1680, 735, 390}},
    {"board 3 spare destination 2", "Text5", 14, {10920, 2640, 735, 405}},
    {"small cell 0", "Text4", 0, {3960, 1560, 375, 375}},
    {"small cell 7", "Text4", 7, {4320, 1800, 375, 375}},
};

// ASSERT_TRUE ends the whole test at the first array name that boardElement returns null for, so
// later cases go unchecked. SCOPED_TRACE puts the case name on each failure.
TEST(BoardLayout, ElementsStandWhereTheWindowWasDrawn) {
  BoardsAlone t;
  for (const auto& c : kPlaces) {
    SCOPED_TRACE(c.name);
    const ElementBase* e = boardElement(t.boards, c.array, c.index);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->rect.left, c.rect.left);
    EXPECT_EQ(e->rect.top, c.rect.top);
    EXPECT_EQ(e->rect.width, c.rect.width);
    EXPECT_EQ(e->rect.height, c.rect.height);
  }
}

// One expected look of a text cell. The text is what the cell holds before any load, and it is
// empty for cells that start blank.
struct LookCase {
  const char* name;
  const char* array;  // a text array, as the window's layout names it
  int index;
  const char* family;
  double points;
  bool bold;
  std::uint32_t fore;
  std::uint32_t back;
  const char* text;
};

// Spare cells, such as Text1 48 and 124 and Text3 12, differ from row cells by being bold with a
// 0xC0FFFF foreground.
const LookCase kLooks[] = {
    {"board title", "Text2", 0, "HGPｺﾞｼｯｸE", 14.25, false, 0xFFFFFF, 0x404040, "発車ご案内"},
    {"row hour", "Text1", 30, "HGPｺﾞｼｯｸE", 18, false, 0xFFFFFF, 0x404040, ""},
    {"row colon", "Text1", 3, "Quartz", 15.75, true, 0xFFFFFF, 0x000000, ":"},
    {"row destination", "Text5", 0, "HGPｺﾞｼｯｸE", 15.75, false, 0xFFFFFF, 0x404040, ""},
    {"行", "Text1", 96, "MS UI Gothic", 9, false, 0xFFFFFF, 0x000000, "行"},
    {"spare hour", "Text1", 48, "Quartz", 18, true, 0xC0FFFF, 0x404040, ""},
    {"spare first cell", "Text1", 124, "MS UI Gothic", 18, true, 0xC0FFFF, 0x404040, ""},
    {"spare Text3", "Text3", 12, "ＭＳ Ｐゴシック", 15.75, true, 0xC0FFFF, 0x404040, ""},
    {"spare Text5", "Text5", 4, "HGPｺﾞｼｯｸE", 15.75, false, 0xFFFFFF, 0x404040, ""},
};

TEST(BoardLayout, CellsHaveTheirFontsColoursAndFixedTexts) {
  BoardsAlone t;
  for (const auto& c : kLooks) {
    SCOPED_TRACE(c.name);
    // The cast is unchecked, so every kLooks case must name a text array.
    const auto* e = static_cast<const TextElement*>(boardElement(t.boards, c.array, c.index));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->font.family, c.family);
    EXPECT_DOUBLE_EQ(e->font.points, c.points);
    EXPECT_EQ(e->font.bold, c.bold);
    EXPECT_EQ(e->foreColour, c.fore);
    EXPECT_EQ(e->backColour, c.back);
    EXPECT_EQ(e->text, c.text);
  }
  // Alignment and tool tip are not in LookCase, so one board title is checked on its own.
  EXPECT_EQ(t.boards.Text2()[3].align, Align::Right);
  EXPECT_EQ(t.boards.Text2()[3].toolTip, "案内板です");
}

// Every one of the 128 Text1 elements has exactly one role, and only the colons and "行"
// carry a text before a station is loaded.
TEST(BoardLayout, EveryText1ElementHasOneRole) {
  BoardsAlone t;
  const Boards& w = t.boards;
  std::vector<const TextElement*> roles;
  for (int b = 0; b < 4; ++b)
    for (int r = 0; r < 4; ++r) {
      // Five role cells for each of the 16 rows give 80 pointers.
      roles.push_back(&w.hourCell(b, r));
      roles.push_back(&w.minuteCell(b, r));
      roles.push_back(&w.firstCell(b, r));
      roles.push_back(&w.colonCell(b, r));
      roles.push_back(&w.rowLabelCell(b, r));
    }
  for (int i = 0; i < 4; ++i)
    for (int e : {4 + 5 * i, 48 + 2 * i, 49 + 2 * i, 28 + 4 * i, 56 + 2 * i, 57 + 2 * i, 112 + i,
                  105 + 2 * i, 104 + 2 * i, 124 + i, 117 + 2 * i, 116 + 2 * i})
      roles.push_back(&w.Text1()[e]);
  // A duplicated element would shrink the set below 128 while the list stays at 128.
  const std::set<const TextElement*> distinct(roles.begin(), roles.end());
  EXPECT_EQ(roles.size(), 128u);
  EXPECT_EQ(distinct.size(), 128u);

  // Empty texts are counted nowhere, and any other text lands in others, which must stay zero.
  int colons = 0, labels = 0, others = 0;
  for (const auto& e : w.Text1()) {
    if (e.text == ":")
      ++colons;
    else if (e.text == "行")
      ++labels;
    else if (!e.text.empty())
      ++others;
  }
  // Sixteen colons and sixteen 行 labels make one of each per row across four boards of four rows.
  EXPECT_EQ(colons, 16);
  EXPECT_EQ(labels, 16);
  EXPECT_EQ(others, 0);
  // The destination cells in Text3 and the small cells in Text4 also start empty.
  for (const auto& e : w.Text3()) EXPECT_EQ(e.text, "");
  for (const auto& e : w.Text4()) EXPECT_EQ(e.text, "");
}

TEST(BoardLayout, StripsStartHiddenAndTheSpareCellsShow) {
  BoardsAlone t;
  const Boards& w = t.boards;
  // All five strip arrays, Picture8 to Picture12, start hidden over a 0x404040 background.
  for (int a = 0; a < 5; ++a)
    for (const auto& s : w.strips(a)) {
      EXPECT_FALSE(s.visible);
      EXPECT_EQ(s.backColour, 0x404040u);
    }
  // The last spare type cell and the last Text1 element are spot checks that the spare cells start
  // visible.
  EXPECT_TRUE(w.Picture5()[15].visible);
  EXPECT_TRUE(w.Text1()[127].visible);
}

}  // namespace
