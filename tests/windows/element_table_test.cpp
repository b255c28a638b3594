// The one element table of the three windows, bound to their parts as the station binds
// them, as the simulator and the desktop program read it: the names they look up, with their kinds,
// commands and containers, every array complete, and containers before what they contain.
#include "windows/element_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "windows/window_parts_fixture.h"

namespace {

// One lookup as a front end makes it, with the kind, command, container name and artwork the entry
// found must carry.
struct NamedCase {
  WindowId window;
  const char* name;
  ElementKind kind;
  Command command;
  const char* container;  // the container's name; "" for the window's inside or menu bar
  // The artwork's name, or "" where the element has none.
  const char* artwork;
};

// Command1 stands in all three windows with a different command each time, so the lookup must key
// on the window as well as the name.
const NamedCase kNamed[] = {
    // The bell buttons, two on each bell panel.
    {WindowId::Tovarek2, "Command1", ElementKind::Button, Command::Command1_Click, "Picture2(0)",
     "bellStart"},
    {WindowId::Tovarek2, "Command2", ElementKind::Button, Command::Command2_Click, "Picture2(0)",
     "bellStop"},
    {WindowId::Tovarek2, "Command3", ElementKind::Button, Command::Command3_Click, "Picture2(1)",
     "bellStart"},
    {WindowId::Tovarek2, "Command4", ElementKind::Button, Command::Command4_Click, "Picture2(1)",
     "bellStop"},
    {WindowId::Tovarek2, "Command5", ElementKind::Button, Command::Command5_Click, "Picture2(2)",
     "bellStart"},
    {WindowId::Tovarek2, "Command6", ElementKind::Button, Command::Command6_Click, "Picture2(2)",
     "bellStop"},
    {WindowId::Tovarek2, "Command7", ElementKind::Button, Command::Command7_Click, "Picture2(3)",
     "bellStart"},
    {WindowId::Tovarek2, "Command8", ElementKind::Button, Command::Command8_Click, "Picture2(3)",
     "bellStop"},
    // The menus: ファイル (乗り換え, 終了) and 設定 (設定, 乗換実行).
    {WindowId::Tovarek2, "IDMFille", ElementKind::MenuTitle, Command::OpenMenu, "", ""},
    {WindowId::Tovarek2, "IDMNew", ElementKind::MenuEntry, Command::IDMNew_Click, "IDMFille", ""},
    {WindowId::Tovarek2, "IDMExit", ElementKind::MenuEntry, Command::IDMExit_Click, "IDMFille", ""},
    {WindowId::Tovarek2, "IDMSet", ElementKind::MenuTitle, Command::OpenMenu, "", ""},
    {WindowId::Tovarek2, "IDMSet2", ElementKind::MenuEntry, Command::IDMSet2_Click, "IDMSet", ""},
    {WindowId::Tovarek2, "Chang", ElementKind::MenuEntry, Command::Chang_Click, "IDMSet", ""},
    // What the simulator's dump reads.
    {WindowId::Tovarek2, "Picture1(2)", ElementKind::Layer, Command::None, "", ""},
    {WindowId::Tovarek2, "Picture38", ElementKind::Picture, Command::None, "", ""},
    {WindowId::Tovarek2, "AcumeJiLabel", ElementKind::Text, Command::None, "Picture38", ""},
    {WindowId::Tovarek2, "AcumeFunLabel", ElementKind::Text, Command::None, "Picture38", ""},
    {WindowId::Tovarek2, "AcumeByoLabel", ElementKind::Text, Command::None, "Picture38", ""},
    {WindowId::Tovarek2, "Picture3", ElementKind::Picture, Command::None, "", ""},
    // The start-up window.
    {WindowId::Miselu起動, "Picture1", ElementKind::Picture, Command::None, "", "startup"},
    {WindowId::Miselu起動, "Drive1", ElementKind::DriveList, Command::None, "", ""},
    {WindowId::Miselu起動, "Dir1", ElementKind::FolderList, Command::None, "", ""},
    {WindowId::Miselu起動, "選択", ElementKind::FileList, Command::None, "", ""},
    {WindowId::Miselu起動, "Command1", ElementKind::Button, Command::Miselu起動_Command1_Click, "",
     ""},
    {WindowId::Miselu起動, "Command2", ElementKind::Button, Command::Miselu起動_Command2_Click, "",
     ""},
    // The settings window.
    {WindowId::設定, "デジタル時計", ElementKind::CheckBox, Command::設定_デジタル時計_Click, "",
     ""},
    {WindowId::設定, "Text1(0)", ElementKind::TextBox, Command::None, "", ""},
    {WindowId::設定, "Text1(1)", ElementKind::TextBox, Command::None, "", ""},
    {WindowId::設定, "Text1(2)", ElementKind::TextBox, Command::None, "", ""},
    {WindowId::設定, "Command1", ElementKind::Button, Command::設定_Command1_Click, "", ""},
    {WindowId::設定, "設定完了", ElementKind::Button, Command::設定_設定完了_Click, "", ""},
};

TEST(ElementTable, EveryNameTheFrontEndsUseIsFoundWithItsKindAndCommand) {
  const WindowPartsFixture w;
  const ElementTable& table = w.table;
  for (const auto& c : kNamed) {
    // The trace joins the window's name to the element's, since names such as Command1 repeat
    // across windows.
    SCOPED_TRACE(std::string(ElementTable::window(c.window).name) + "." + c.name);
    const ElementEntry* e = table.find(c.window, c.name);
    // ASSERT rather than EXPECT, because a missing entry would otherwise be dereferenced on the
    // lines below.
    ASSERT_TRUE(e);
    EXPECT_EQ(e->window, c.window);
    EXPECT_EQ(e->name, c.name);
    EXPECT_EQ(e->kind, c.kind);
    EXPECT_EQ(e->command, c.command);
    // The artwork is compared as text with STREQ, since EXPECT_EQ on two C strings would compare
    // their pointers.
    EXPECT_STREQ(e->artwork, c.artwork);
    ASSERT_TRUE(e->element);
    // The container is an index into entries(), negative for an element at the window's top level,
    // turned back into a name so the case can state it as text.
    const std::string container = e->container < 0 ? "" : table.entries()[e->container].name;
    EXPECT_EQ(container, c.container);
  }
}

// Each name is one element of one subsystem: the same name in another window is another
// element.
TEST(ElementTable, TheSameNameInAnotherWindowIsAnotherElement) {
  const WindowPartsFixture w;
  const ElementTable& table = w.table;
  // Same name in two windows, two different live elements: the binding keys on the window, not the
  // name alone.
  EXPECT_NE(table.find(WindowId::Tovarek2, "Command1")->element,
            table.find(WindowId::Miselu起動, "Command1")->element);
  EXPECT_NE(table.find(WindowId::Miselu起動, "Command1")->element,
            table.find(WindowId::設定, "Command1")->element);
  EXPECT_NE(table.find(WindowId::Tovarek2, "Text1(0)")->element,
            table.find(WindowId::設定, "Text1(0)")->element);
  // The settings window's Text1 has boxes 0 to 2 only, so index 3 is not found, and find answers
  // nullptr instead of failing.
  EXPECT_EQ(table.find(WindowId::設定, "Text1(3)"), nullptr);
  // Picture38 exists in Tovarek2 only, so looking it up in the start-up window finds nothing.
  EXPECT_EQ(table.find(WindowId::Miselu起動, "Picture38"), nullptr);
}

TEST(ElementTable, NamesAndElementsAreEachRegisteredOnce) {
  const WindowPartsFixture w;
  // Names are unique per window and name pair, because one name may recur across windows, while
  // elements must be unique across the whole table.
  std::set<std::pair<WindowId, std::string>> names;
  std::set<const ElementBase*> elements;
  for (const ElementEntry& e : w.table.entries()) {
    // insert's second member is false for a pair already seen, which reports the repeated name.
    EXPECT_TRUE(names.insert({e.window, e.name}).second) << e.name;
    EXPECT_TRUE(elements.insert(e.element).second) << e.name;
  }
}

// A front end builds each entry's widget inside its container's: the container is already
// built, is in the same window and can hold widgets.
TEST(ElementTable, EachContainerComesBeforeWhatItHolds) {
  const WindowPartsFixture w;
  const auto& entries = w.table.entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ElementEntry& e = entries[i];
    // A negative container marks an element at its window's top level, which has nothing before it
    // to check.
    if (e.container < 0) continue;
    SCOPED_TRACE(e.name);
    // Strictly earlier: a front end builds entries in table order, so a container listed after its
    // contents would not exist yet.
    ASSERT_LT(static_cast<std::size_t>(e.container), i);
    const ElementEntry& container = entries[e.container];
    EXPECT_EQ(container.window, e.window);
    // Menu entries must sit in a menu title, and any other contained element in a Picture.
    const ElementKind holds =
        e.kind == ElementKind::MenuEntry ? ElementKind::MenuTitle : ElementKind::Picture;
    EXPECT_EQ(container.kind, holds) << "inside " << container.name;
  }
}

struct ArrayCase {
  WindowId window;
  const char* array;
  int count;
};
// Each array with its length, for example Text1 of Tovarek2 with 128 boxes against Text1 of the
// settings window with 3.
const ArrayCase kArrays[] = {
    {WindowId::Tovarek2, "Picture1", 41},  {WindowId::Tovarek2, "Picture2", 4},
    {WindowId::Tovarek2, "Picture4", 4},   {WindowId::Tovarek2, "Picture5", 16},
    {WindowId::Tovarek2, "Picture7", 16},  {WindowId::Tovarek2, "Picture8", 32},
    {WindowId::Tovarek2, "Picture9", 32},  {WindowId::Tovarek2, "Picture10", 32},
    {WindowId::Tovarek2, "Picture11", 32}, {WindowId::Tovarek2, "Picture12", 32},
    {WindowId::Tovarek2, "Text1", 128},    {WindowId::Tovarek2, "Text2", 4},
    {WindowId::Tovarek2, "Text3", 16},     {WindowId::Tovarek2, "Text4", 32},
    {WindowId::Tovarek2, "Text5", 16},     {WindowId::設定, "Text1", 3},
};

TEST(ElementTable, ArraysComeBackCompleteAndInIndexOrder) {
  const WindowPartsFixture w;
  const ElementTable& table = w.table;
  for (const auto& c : kArrays) {
    SCOPED_TRACE(c.array);
    const auto elements = table.array(c.window, c.array);
    ASSERT_EQ(elements.size(), static_cast<std::size_t>(c.count));
    for (int i = 0; i < c.count; ++i) {
      // Slot i must carry index i, the array's name and the name "Text1(i)" style.
      EXPECT_EQ(elements[i]->index, i);
      EXPECT_EQ(elements[i]->array, c.array);
      EXPECT_EQ(elements[i]->name, std::string(c.array) + "(" + std::to_string(i) + ")");
      // The pointer equality shows array() hands out the very entries find() does, not copies.
      EXPECT_EQ(elements[i], table.find(c.window, elements[i]->name));
    }
  }
}

// Element n of an array is the subsystem's own element n, not a neighbour.
TEST(ElementTable, ArrayEntriesPointAtTheirOwnElements) {
  const WindowPartsFixture w;
  const ElementTable& table = w.table;
  // Each slot's bound element is compared with the object the subsystem itself gives for that
  // index, so a binding shifted by one fails.
  auto expectSame = [&](const char* array, int count, auto&& own) {
    SCOPED_TRACE(array);
    const auto elements = table.array(WindowId::Tovarek2, array);
    ASSERT_EQ(elements.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
      EXPECT_EQ(elements[i]->element, static_cast<const ElementBase*>(&own(i))) << i;
  };
  const Boards& b = w.boards;
  expectSame("Text1", 128, [&](int i) -> const ElementBase& { return b.Text1()[i]; });
  expectSame("Text2", 4, [&](int i) -> const ElementBase& { return b.Text2()[i]; });
  expectSame("Text3", 16, [&](int i) -> const ElementBase& { return b.Text3()[i]; });
  expectSame("Text4", 32, [&](int i) -> const ElementBase& { return b.Text4()[i]; });
  expectSame("Text5", 16, [&](int i) -> const ElementBase& { return b.Text5()[i]; });
  expectSame("Picture4", 4, [&](int i) -> const ElementBase& { return b.Picture4()[i]; });
  expectSame("Picture5", 16, [&](int i) -> const ElementBase& { return b.Picture5()[i]; });
  expectSame("Picture7", 16, [&](int i) -> const ElementBase& { return b.Picture7()[i]; });
  // strips(a) for a from 0 to 4 is matched to Picture8 up to Picture12 in this order.
  const char* const strips[5] = {"Picture8", "Picture9", "Picture10", "Picture11", "Picture12"};
  for (int a = 0; a < 5; ++a)
    expectSame(strips[a], 32, [&](int i) -> const ElementBase& { return b.strips(a)[i]; });
  // Picture1's 41 slots are the view's own layer elements, not the boards'.
  expectSame("Picture1", 41, [&](int i) -> const ElementBase& { return w.view.Picture1(i); });
  const auto boxes = table.array(WindowId::設定, "Text1");
  ASSERT_EQ(boxes.size(), 3u);
  // The settings window's Text1 binds to the settings window's own boxes, not to Tovarek2's Text1.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(boxes[i]->element, &w.settings.Text1(i));
}

TEST(ElementTable, WindowsAreFoundByTheirNames) {
  for (WindowId id : {WindowId::Miselu起動, WindowId::Tovarek2, WindowId::設定}) {
    const WindowEntry& w = ElementTable::window(id);
    SCOPED_TRACE(w.name);
    EXPECT_EQ(w.id, id);
    // window() and windowNamed() must be inverses for each of the three windows.
    EXPECT_EQ(ElementTable::windowNamed(w.name), id);
  }
  // An unknown or empty name gives no window.
  EXPECT_FALSE(ElementTable::windowNamed("Tovarek3"));
  EXPECT_FALSE(ElementTable::windowNamed(""));
}

}  // namespace

namespace {

// The description needs no station; bound to the windows' parts, every entry finds its own
// live element, and a fixed caption is the one the element shows.
TEST(ElementDescriptors, BindEveryEntryToAnElementShowingItsCaption) {
  // The descriptors are fetched before any fixture exists, so the description stands without a
  // station or windows.
  const std::vector<ElementDescriptor>& described = elementDescriptors();
  const WindowPartsFixture w;
  const auto& entries = w.table.entries();
  // Entries and descriptors correspond one to one by position, which the name check below relies
  // on.
  ASSERT_EQ(entries.size(), described.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ElementEntry& e = entries[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.name, described[i].name);
    ASSERT_NE(e.element, nullptr);
    // An empty caption means the entry fixes none, so there is nothing to compare.
    if (!*e.caption) continue;
    std::string shown;
    // The kind picks the concrete type to cast to; a kind with a caption but not listed here
    // leaves shown empty and fails.
    if (e.kind == ElementKind::Button)
      shown = static_cast<const ButtonElement*>(e.element)->caption;
    if (e.kind == ElementKind::CheckBox)
      shown = static_cast<const CheckBoxElement*>(e.element)->caption;
    if (e.kind == ElementKind::MenuTitle || e.kind == ElementKind::MenuEntry)
      shown = static_cast<const MenuEntry*>(e.element)->caption;
    EXPECT_EQ(shown, e.caption);
  }
}

// The numbers the description gives the board cells are the cells the boards write.
TEST(ElementDescriptors, BoardCellsAreTheBoardsOwn) {
  const WindowPartsFixture w;
  const ElementTable& table = w.table;
  const Boards& boards = w.boards;
  // A cell's index in Text1 is its offset from the start of Text1's storage, so the cell at data()
  // + 37 is "Text1(37)".
  const auto at = [&](const TextElement& e) {
    return "Text1(" + std::to_string(&e - boards.Text1().data()) + ")";
  };
  for (int b = 0; b < kBoardCount; ++b) {
    // Hour, minute, first and type cells are checked on all eight rows.
    for (int r = 0; r < 8; ++r) {
      SCOPED_TRACE(testing::Message() << "board " << b << " row " << r);
      for (const TextElement* cell :
           {&boards.hourCell(b, r), &boards.minuteCell(b, r), &boards.firstCell(b, r)})
        EXPECT_EQ(table.find(WindowId::Tovarek2, at(*cell))->element, cell);
      // Boards 0 and 1 keep their type cells in Picture5, the others in Picture7.
      const char* types = b < 2 ? "Picture5" : "Picture7";
      const auto& typeArray = b < 2 ? boards.Picture5() : boards.Picture7();
      const std::string type = std::string(types) + "(" +
                               std::to_string(&boards.typeCell(b, r) - typeArray.data()) + ")";
      EXPECT_EQ(table.find(WindowId::Tovarek2, type)->element, &boards.typeCell(b, r));
      // Rows at or past kBoardRows have no colon or row-label cell to check.
      if (r >= kBoardRows) continue;
      EXPECT_EQ(table.find(WindowId::Tovarek2, at(boards.colonCell(b, r)))->element,
                &boards.colonCell(b, r));
      EXPECT_EQ(table.find(WindowId::Tovarek2, at(boards.rowLabelCell(b, r)))->element,
                &boards.rowLabelCell(b, r));
    }
  }
}

// The keys a person reaches the menus with are part of the description.
TEST(ElementDescriptors, MenusCarryTheirKeys) {
  // A map keyed by name makes the comparison ignore the descriptors' order, while an extra menu
  // item or a wrong key still fails it.
  std::map<std::string, std::pair<std::string, std::string>> keys;
  for (const ElementDescriptor& d : elementDescriptors())
    if (d.kind == ElementKind::MenuTitle || d.kind == ElementKind::MenuEntry)
      keys[d.name] = {d.mnemonic, d.shortcut};
  const std::map<std::string, std::pair<std::string, std::string>> expected = {
      {"IDMFille", {"F", ""}}, {"IDMNew", {"N", ""}},  {"IDMExit", {"X", "Ctrl+Q"}},
      {"IDMSet", {"S", ""}},   {"IDMSet2", {"S", ""}}, {"Chang", {"R", ""}},
  };
  EXPECT_EQ(keys, expected);
}

// Every listed element counts its moves in its table, and still does once the table has
// moved: the front end skips its look over the elements while the count stands still.
TEST(ElementTable, EveryListedElementCountsItsMovesInTheTable) {
  WindowPartsFixture w;
  // The table is moved out of the fixture, so the counting must not depend on where the table
  // object lives.
  const ElementTable table = std::move(w.table);
  for (const ElementEntry& e : table.entries()) {
    SCOPED_TRACE(e.name);
    // The count is read afresh for each entry, so each change() must add exactly one.
    const std::uint64_t before = table.changes();
    // The entries expose const elements, and changed() needs a mutable one, hence the const_cast.
    const_cast<ElementBase*>(e.element)->changed();
    EXPECT_EQ(table.changes(), before + 1);
  }
}

}  // namespace
