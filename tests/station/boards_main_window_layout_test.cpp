// The main window's element table around the boards: every element under its name, at its
// place in its container, with its look; the view's layers, the clock panel, the bells and
// the menus beside the boards. The boards' own cells are tested alone in tests/boards/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "station/test_window.h"
#include "support/fixtures.h"

namespace {

// The entry of the element table that stands for `e`; null if the table lacks it.
const ElementEntry* entryOf(const Tovarek2& w, const ElementBase& e) {
  // Scans the whole table and matches by the element's address, not its name, so the first entry
  // holding that address is returned.
  for (const ElementEntry& entry : w.elements().entries())
    if (entry.element == &e) return &entry;
  return nullptr;
}

// The name of the element that contains `e`; empty for the window's inside.
std::string parentOf(const Tovarek2& w, const ElementBase& e) {
  const ElementEntry* entry = entryOf(w, e);
  // A marker text rather than "", so a missing entry fails every comparison, even one with the
  // window's inside, and names the reason in the failure message.
  if (!entry) return "(not in the element table)";
  // A negative container index means the window holds the element directly; the tables below write
  // that as "".
  if (entry->container < 0) return "";
  // A non-negative container is an index into the same entries list, so the parent's name is read
  // from that entry.
  return w.elements().entries()[entry->container].name;
}

// One expected placement: a label for the trace, the name looked up in the element table, the
// TwipRect compared field by field, and the container's name, empty when the window holds the
// element directly, as with the spare cells and the layers.
struct PlaceCase {
  const char* name;
  const char* element;  // its name in the element table
  TwipRect rect;
  const char* parent;
};

// A few elements of every array, at the places the window was drawn with.
const PlaceCase kPlaces[] = {
    {"lower panel", "Picture3", {0, 3279, 13680, 5295}, ""},
    {"board 1 title", "Text2(1)", {8400, 120, 5055, 390}, "Picture3"},
    {"board 2 panel", "Picture4(2)", {120, 3120, 5055, 2055}, "Picture3"},
    {"board 0 row 0 hour", "Text1(0)", {1900, 120, 400, 390}, "Picture4(0)"},
    {"board 0 row 3 first cell", "Text1(17)", {120, 1560, 495, 390}, "Picture4(0)"},
    {"board 1 row 2 first cell", "Text1(37)", {120, 1080, 495, 390}, "Picture4(1)"},
    {"board 1 row 0 minute", "Text1(31)", {2450, 120, 400, 390}, "Picture4(1)"},
    {"board 2 row 3 minute", "Text1(78)", {2450, 1560, 400, 390}, "Picture4(2)"},
    {"board 3 row 1 colon", "Text1(101)", {2270, 590, 195, 390}, "Picture4(3)"},
    {"board 1 row 2 行", "Text1(25)", {4680, 1200, 225, 255}, "Picture4(1)"},
    {"board 2 row 3 行", "Text1(64)", {4680, 1680, 225, 255}, "Picture4(2)"},
    {"board 0 row 2 destination", "Text3(2)", {3000, 1080, 1575, 390}, "Picture4(0)"},
    {"board 3 row 1 destination", "Text5(9)", {3000, 600, 1575, 405}, "Picture4(3)"},
    {"board 3 row 3 type cell", "Picture7(11)", {750, 1560, 1050, 390}, "Picture4(3)"},
    {"board 0 row 0 lower type strip", "Picture8(1)", {780, 310, 1000, 180}, "Picture4(0)"},
    {"board 0 row 0 lower first strip", "Picture9(1)", {150, 300, 430, 180}, "Picture4(0)"},
    {"board 0 row 0 upper minute strip", "Picture11(0)", {2450, 130, 375, 180}, "Picture4(0)"},
    {"board 3 row 1 upper destination strip",
     "Picture12(26)",
     {3030, 620, 1520, 180},
     "Picture4(3)"},
    {"board 3 row 1 lower hour strip", "Picture10(27)", {1920, 800, 375, 180}, "Picture4(3)"},
    {"board 0 spare type 0", "Picture5(4)", {600, 1440, 975, 375}, ""},
    {"board 1 spare type 1", "Picture5(13)", {8760, 1680, 975, 375}, ""},
    {"board 1 spare first cell 3", "Text1(40)", {8160, 1920, 375, 390}, ""},
    {"board 2 spare hour 0", "Text1(105)", {1800, 2280, 375, 390}, ""},
    {"board 2 spare minute 0", "Text1(104)", {2280, 2280, 375, 390}, ""},
    {"board 3 spare minute 1", "Text1(118)", {10320, 2520, 375, 390}, ""},
    {"board 0 spare destination 2", "Text3(6)", {2880, 1680, 735, 390}, ""},
    {"board 3 spare destination 2", "Text5(14)", {10920, 2640, 735, 405}, ""},
    {"small cell 0", "Text4(0)", {3960, 1560, 375, 375}, ""},
    {"small cell 7", "Text4(7)", {4320, 1800, 375, 375}, ""},
    {"bell panel 3", "Picture2(3)", {7560, 3720, 735, 1455}, "Picture3"},
    {"bell start of board 1", "Command3", {195, 480, 300, 300}, "Picture2(1)"},
    {"bell stop of board 2", "Command6", {195, 900, 300, 300}, "Picture2(2)"},
    {"clock panel", "Picture38", {6120, 5160, 1425, 690}, ""},
    {"clock minutes", "AcumeFunLabel", {480, 120, 315, 405}, "Picture38"},
    {"clock second colon", "Label6", {720, 120, 255, 315}, "Picture38"},
    {"front layer", "Picture1(1)", {0, 0, 13635, 8595}, ""},
    {"overlay 5 layer", "Picture1(10)", {0, 0, 24000, 8595}, ""},
};

// Each lookup goes by window id and table name, while the parent check goes back through the
// element's address, so both the naming and the nesting of the table are tested.
TEST(BoardsWindowLayout, ElementsStandWhereTheWindowWasDrawn) {
  TestWindow t;
  for (const auto& c : kPlaces) {
    SCOPED_TRACE(c.name);
    const ElementEntry* entry = t.main->elements().find(WindowId::Tovarek2, c.element);
    // ASSERT returns from the whole test, so an unknown name also skips the checks of every later
    // case.
    ASSERT_TRUE(entry);
    const ElementBase& e = *entry->element;
    EXPECT_EQ(e.rect.left, c.rect.left);
    EXPECT_EQ(e.rect.top, c.rect.top);
    EXPECT_EQ(e.rect.width, c.rect.width);
    EXPECT_EQ(e.rect.height, c.rect.height);
    // Compared as strings: "" for elements of the window's inside, the marker text for an element
    // missing from the table.
    EXPECT_EQ(parentOf(*t.main, e), c.parent);
  }
}

// The expected look of a text element: font family, size in points, bold flag, fore and back
// colours as packed integers compared exactly, and the fixed text, empty where the cell starts
// blank.
struct LookCase {
  const char* name;
  const char* element;  // its name in the element table
  const char* family;
  double points;
  bool bold;
  std::uint32_t fore;
  std::uint32_t back;
  const char* text;
};

// Includes elements not named Text, such as AcumeJiLabel and Label1, which must still be
// registered as text elements for the test to pass.
const LookCase kLooks[] = {
    {"board title", "Text2(0)", "HGPｺﾞｼｯｸE", 14.25, false, 0xFFFFFF, 0x404040, "発車ご案内"},
    {"row hour", "Text1(30)", "HGPｺﾞｼｯｸE", 18, false, 0xFFFFFF, 0x404040, ""},
    {"row colon", "Text1(3)", "Quartz", 15.75, true, 0xFFFFFF, 0x000000, ":"},
    {"row destination", "Text5(0)", "HGPｺﾞｼｯｸE", 15.75, false, 0xFFFFFF, 0x404040, ""},
    {"行", "Text1(96)", "MS UI Gothic", 9, false, 0xFFFFFF, 0x000000, "行"},
    {"spare hour", "Text1(48)", "Quartz", 18, true, 0xC0FFFF, 0x404040, ""},
    {"spare first cell", "Text1(124)", "MS UI Gothic", 18, true, 0xC0FFFF, 0x404040, ""},
    {"spare Text3", "Text3(12)", "ＭＳ Ｐゴシック", 15.75, true, 0xC0FFFF, 0x404040, ""},
    {"spare Text5", "Text5(4)", "HGPｺﾞｼｯｸE", 15.75, false, 0xFFFFFF, 0x404040, ""},
    {"clock digits", "AcumeJiLabel", "Quartz", 14.25, false, 0xC0C0C0, 0x404040, ""},
    {"clock colon", "Label1", "ＭＳ Ｐゴシック", 15.75, true, 0xE0E0E0, 0x404040, ":"},
};

TEST(BoardsWindowLayout, CellsHaveTheirFontsColoursAndFixedTexts) {
  TestWindow t;
  for (const auto& c : kLooks) {
    SCOPED_TRACE(c.name);
    const ElementEntry* entry = t.main->elements().find(WindowId::Tovarek2, c.element);
    ASSERT_TRUE(entry);
    // The kind check guards the static_cast to TextElement on the next line; a picture or menu
    // entry stops the test here instead.
    ASSERT_EQ(entry->kind, ElementKind::Text);
    const auto& e = *static_cast<const TextElement*>(entry->element);
    EXPECT_EQ(e.font.family, c.family);
    // Compared as doubles within a few units in the last place, so sizes such as 14.25 and 15.75
    // must match exactly as stored.
    EXPECT_DOUBLE_EQ(e.font.points, c.points);
    EXPECT_EQ(e.font.bold, c.bold);
    EXPECT_EQ(e.foreColour, c.fore);
    EXPECT_EQ(e.backColour, c.back);
    EXPECT_EQ(e.text, c.text);
  }
  // Alignment and tooltip are read through the boards accessor, with board 3's title at index 3.
  EXPECT_EQ(t.main->boards().Text2()[3].align, Align::Right);
  EXPECT_EQ(t.main->boards().Text2()[3].toolTip, "案内板です");
  EXPECT_EQ(t.main->elements().find(WindowId::Tovarek2, "Picture2(2)")->element->toolTip,
            "発車ベルです");
}

// Before a station is loaded the view's layers are hidden, the clock panel shows, and its
// seconds read nothing.
TEST(BoardsWindowLayout, LayersStartHiddenBesideTheClockPanel) {
  TestWindow t;
  const Tovarek2& w = *t.main;
  // Every one of the kPictureLayers layers is checked, each failure tagged with its index.
  for (int e = 0; e < kPictureLayers; ++e) EXPECT_FALSE(w.view().Picture1(e).visible) << e;
  EXPECT_TRUE(w.stationClock().Picture38().visible);
  // Empty seconds text marks that no tick has run yet, while the panel itself already shows.
  EXPECT_EQ(w.stationClock().AcumeByoLabel().text, "");
}

// The layers given a size show their bitmap at the top left, the rest in the back colour;
// the others are their bitmap.
TEST(BoardsWindowLayout, SizedLayersHaveSurfacesOfTheirSize) {
  // A Picture1 index and the pixel size its surface must take once a bitmap is set.
  struct Case {
    int element;
    int width, height;
  };
  const Case cases[] = {{1, 909, 573},  {2, 909, 573},  {7, 909, 573},  {8, 909, 573},
                        {39, 909, 573}, {40, 909, 573}, {9, 1600, 573}, {10, 1600, 573}};
  TestWindow t;
  // A 3 by 2 bitmap in one colour, so any pixel outside it shows where the back colour begins.
  auto bitmap = std::make_shared<Surface>(3, 2, 0x123456);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    PictureElement& e = Tovarek2Testing::Picture1(*t.main, c.element);
    e.setPicture("駅素材/a.bmp", bitmap);
    ASSERT_TRUE(e.surface);
    EXPECT_EQ(e.surface->width, c.width);
    EXPECT_EQ(e.surface->height, c.height);
    // (2,1) is the bitmap's last pixel; (3,1) is one column past it and (2,2) one row below, so
    // both must hold the back colour 0xF0F0F0.
    EXPECT_EQ(e.surface->at(2, 1), 0x123456u);
    EXPECT_EQ(e.surface->at(3, 1), 0xF0F0F0u);
    EXPECT_EQ(e.surface->at(2, 2), 0xF0F0F0u);
  }
  PictureElement& train = Tovarek2Testing::Picture1(*t.main, trainPictureElement(5));
  train.setPicture("駅素材/t.bmp", bitmap);
  // The train layer has no size of its own: it keeps the very shared surface given to it, compared
  // by pointer, not by pixels.
  EXPECT_EQ(train.surface, bitmap);
}

TEST(BoardsWindowLayout, MenusAndBellPanels) {
  TestWindow t;
  const Tovarek2& w = *t.main;
  struct Menu {
    const char* name;
    const char* caption;
    const char* parent;
  };
  const Menu expected[] = {{"IDMFille", "ファイル", ""},    {"IDMNew", "乗り換え", "IDMFille"},
                           {"IDMExit", "終了", "IDMFille"}, {"IDMSet", "設定", ""},
                           {"IDMSet2", "設定", "IDMSet"},   {"Chang", "乗換実行", "IDMSet"}};
  // The menus in the order they were drawn, each under its title.
  std::vector<const ElementEntry*> menus;
  // Walks the table in registration order, so the order of `expected` is also the order the menus
  // must be registered in.
  for (const ElementEntry& e : w.elements().entries())
    if (e.kind == ElementKind::MenuTitle || e.kind == ElementKind::MenuEntry) menus.push_back(&e);
  // Exactly six: a seventh menu entry, or a missing one, fails here before the per-menu checks
  // index past the end.
  ASSERT_EQ(menus.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(menus[i]->name, expected[i].name);
    EXPECT_EQ(static_cast<const MenuEntry*>(menus[i]->element)->caption, expected[i].caption);
    // A menu title has an empty parent; each entry's parent is its title, as the table's container
    // index gives it.
    EXPECT_EQ(parentOf(w, *menus[i]->element), expected[i].parent);
  }
  const auto panels = w.elements().array(WindowId::Tovarek2, "Picture2");
  ASSERT_EQ(panels.size(), 4u);
  for (const ElementEntry* entry : panels) {
    const auto& panel = *static_cast<const PictureElement*>(entry->element);
    const auto& first = *static_cast<const PictureElement*>(panels[0]->element);
    ASSERT_TRUE(panel.picture);
    // Pointer equality: all four panels hold one shared picture, not four copies of it.
    EXPECT_EQ(panel.picture, first.picture);  // one bell picture for all four
    EXPECT_EQ(panel.picture->width, 45);
    EXPECT_EQ(panel.picture->height, 93);
  }
  for (int b = 0; b < 4; ++b) {
    // Board b's start button is Command(2b+1) and its stop button Command(2b+2); for board 1 that
    // is Command3 and Command4.
    const std::string start = "Command" + std::to_string(2 * b + 1);
    const std::string stop = "Command" + std::to_string(2 * b + 2);
    // The artwork is a C string, so STREQ compares its characters rather than its address.
    EXPECT_STREQ(w.elements().find(WindowId::Tovarek2, start)->artwork, "bellStart");
    EXPECT_STREQ(w.elements().find(WindowId::Tovarek2, stop)->artwork, "bellStop");
  }
}

}  // namespace
