/*
 * Builds the constant description of the three windows' elements and looks windows up by id or by
 * script name. A Describer appends one window's descriptors to a shared vector and returns each
 * one's position in it, which later calls pass as the container of what lies inside. So each
 * container comes before its contents, and within a container each later element stacks above the
 * earlier ones. describeWindows describes the main, start-up and settings windows in that order,
 * and elementDescriptors builds the result on its first call and returns that same vector from
 * then on.
 */
#include "windows/element_descriptors.h"

#include <string>

#include "boards/board_cells.h"
#include "boards/boards.h"
#include "view/track_view.h"
#include "windows/main_menus.h"

namespace {

using Kind = ElementKind;

// windowEntry falls back to the entry at position 1 for an unknown id, so the main window has to
// stay second here.
const WindowEntry kWindows[] = {
    {WindowId::Miselu起動, "Miselu起動", "Tovarek", {0, 0, 8190, 3150}},
    {WindowId::Tovarek2, "Tovarek2", "Tovarek2", {0, 0, 13635, 8595}},
    {WindowId::設定, "設定", "設定", {0, 0, 4680, 3195}},
};

// The system font the start-up and settings windows draw their controls in.
const Font kControlFont{"MS UI Gothic", 9, false};

// Adds descriptors of one window, keeping the index of each container for its contents.
class Describer {
 public:
  Describer(std::vector<ElementDescriptor>& out, WindowId window) : out_(out), window_(window) {}

  // For an element outside any array: `array` stays empty and `index` stays -1.
  int one(const char* name, Kind kind, int container = -1, Command command = Command::None) {
    ElementDescriptor d;
    d.name = name;
    d.kind = kind;
    d.container = container;
    d.command = command;
    return add(std::move(d));
  }
  // The name takes the form the behaviour writes: ("Text1", 5) gives "Text1(5)". ElementTable::add
  // builds the same form for an entry with no name.
  int indexed(const char* array, int index, Kind kind, int container = -1) {
    ElementDescriptor d;
    d.name = std::string(array) + "(" + std::to_string(index) + ")";
    d.array = array;
    d.index = index;
    d.kind = kind;
    d.container = container;
    return add(std::move(d));
  }
  // The descriptor added last, to give it what only some elements have.
  ElementDescriptor& last() { return out_.back(); }

 private:
  // The returned position counts every descriptor already in the shared vector, including those of
  // windows described earlier. Container numbers therefore index the whole list, not just one
  // window's part of it.
  int add(ElementDescriptor d) {
    d.window = window_;
    out_.push_back(std::move(d));
    return static_cast<int>(out_.size()) - 1;
  }

  std::vector<ElementDescriptor>& out_;
  WindowId window_;
};

void mainWindow(std::vector<ElementDescriptor>& out) {
  Describer add(out, WindowId::Tovarek2);

  // The view's layers hold bitmaps for the composition; the window shows its own surface.
  for (int e = 0; e < kPictureLayers; ++e) add.indexed("Picture1", e, Kind::Layer);

  // Picture3 is added before the board texts, panels and bells so that it can serve as their
  // container.
  const int lower = add.one("Picture3", Kind::Picture);
  for (int b = 0; b < kBoardCount; ++b) add.indexed("Text2", b, Kind::Text, lower);
  // Each board's panel index is kept so that the row loop below can put that board's cells inside
  // it.
  int panels[kBoardCount];
  for (int b = 0; b < kBoardCount; ++b)
    panels[b] = add.indexed("Picture4", b, Kind::Picture, lower);
  // Each board's bell picture index is kept as the container of that board's two bell buttons.
  int bells[kBoardCount];
  for (int b = 0; b < kBoardCount; ++b) bells[b] = add.indexed("Picture2", b, Kind::Picture, lower);

  auto text1 = [&](int number, int container) {
    add.indexed("Text1", number, Kind::Text, container);
  };
  // The cell's array, Picture5 or Picture7, depends on firstPair(b), and its number in that array
  // comes from pairedCellNumber(b, r).
  auto type = [&](int b, int r, int container) {
    add.indexed(firstPair(b) ? "Picture5" : "Picture7", pairedCellNumber(b, r), Kind::Picture,
                container);
  };
  auto destination = [&](int b, int r, int container) {
    add.indexed(firstPair(b) ? "Text3" : "Text5", pairedCellNumber(b, r), Kind::Text, container);
  };

  // For each row the adds run in this order so that later cells draw above earlier ones; the
  // colon, added after the hour cell, covers it.
  for (int b = 0; b < kBoardCount; ++b) {
    for (int r = 0; r < kBoardRows; ++r) {
      text1(firstCellNumber(b, r), panels[b]);
      type(b, r, panels[b]);
      text1(hourCellNumber(b, r), panels[b]);
      text1(minuteCellNumber(b, r), panels[b]);
      destination(b, r, panels[b]);
      text1(rowLabelCellNumber(b, r), panels[b]);
      // The colon overlaps the hour cell and reads above it.
      text1(colonCellNumber(b, r), panels[b]);
    }
    // Cover strips hide halves of the cells while a row rolls, so they lie above them.
    const char* const names[5] = {"Picture8", "Picture9", "Picture10", "Picture11", "Picture12"};
    // Each board gets eight strips of each of the five names, numbered from 8*b: board 1 gets
    // Picture8(8) to Picture8(15), and so on.
    for (int a = 0; a < 5; ++a)
      for (int i = 8 * b; i < 8 * b + 8; ++i) add.indexed(names[a], i, Kind::Picture, panels[b]);
  }

  const Command bellCommands[8] = {Command::Command1_Click, Command::Command2_Click,
                                   Command::Command3_Click, Command::Command4_Click,
                                   Command::Command5_Click, Command::Command6_Click,
                                   Command::Command7_Click, Command::Command8_Click};
  // The bells take two buttons each, since i / 2 places Command1 and Command2 in bells[0],
  // Command3 and Command4 in bells[1]. Even i (Command1, Command3, ...) shows "bellStart" and odd
  // i shows "bellStop".
  for (int i = 0; i < 8; ++i) {
    const std::string name = "Command" + std::to_string(i + 1);
    add.one(name.c_str(), Kind::Button, bells[i / 2], bellCommands[i]);
    add.last().artwork = i % 2 == 0 ? "bellStart" : "bellStop";
  }

  // The spare cells: four staggered stacks over the view, every later row above the one
  // before it.
  for (int b = 0; b < kBoardCount; ++b) {
    // Rows 4 to 7 of each board have container -1, which puts them on the window's inside rather
    // than on a panel. Because they are added after the panels, they lie above them.
    for (int r = 4; r < 8; ++r) {
      type(b, r, -1);
      text1(firstCellNumber(b, r), -1);
      text1(hourCellNumber(b, r), -1);
      text1(minuteCellNumber(b, r), -1);
      destination(b, r, -1);
    }
  }
  // Text4(0) to Text4(31) sit directly on the window's inside, above everything added before them.
  for (int i = 0; i < 32; ++i) add.indexed("Text4", i, Kind::Text);

  // The clock picture contains its three digit labels and the two colons that follow them.
  const int clock = add.one("Picture38", Kind::Picture);
  add.one("AcumeJiLabel", Kind::Text, clock);
  add.one("AcumeFunLabel", Kind::Text, clock);
  add.one("AcumeByoLabel", Kind::Text, clock);
  // The colons overlap the digits and lie above them.
  add.one("Label1", Kind::Text, clock);
  add.one("Label6", Kind::Text, clock);

  struct Menu {
    Command command;
    const char* caption;
    const char* mnemonic;
    const char* shortcut;
  };
  // This list follows the order of MainMenus::name, so position i gives the same menu's caption
  // here and its name there.
  const Menu menus[6] = {
      {Command::OpenMenu, "ファイル", "F", ""},        {Command::IDMNew_Click, "乗り換え", "N", ""},
      {Command::IDMExit_Click, "終了", "X", "Ctrl+Q"}, {Command::OpenMenu, "設定", "S", ""},
      {Command::IDMSet2_Click, "設定", "S", ""},       {Command::Chang_Click, "乗換実行", "R", ""},
  };
  // A title has container -1 (the menu bar) and becomes the container of every entry after it
  // until the next title. So 乗り換え and 終了 go under ファイル, and 設定 and 乗換実行 go under the second 設定.
  int title = -1;
  for (int i = 0; i < 6; ++i) {
    const bool isTitle = menus[i].command == Command::OpenMenu;
    const int entry = add.one(MainMenus::name(i), isTitle ? Kind::MenuTitle : Kind::MenuEntry,
                              isTitle ? -1 : title, menus[i].command);
    add.last().caption = menus[i].caption;
    add.last().mnemonic = menus[i].mnemonic;
    add.last().shortcut = menus[i].shortcut;
    if (isTitle) title = entry;
  }
}

// All seven elements sit on the window's inside. Focus runs through 選択 (0), Command1, Dir1,
// Label1, Command2 and Drive1 (5); Picture1 has -1 and takes no focus.
void startupWindow(std::vector<ElementDescriptor>& out) {
  Describer add(out, WindowId::Miselu起動);
  const Command none = Command::None;
  struct Element {
    const char* name;
    Kind kind;
    Command command;
    const char* caption;
    const char* artwork;
    int tabIndex;
  };
  const Element elements[] = {
      {"Picture1", Kind::Picture, none, "", "startup", -1},
      {"Label1", Kind::Text, none, "", "", 3},
      {"Drive1", Kind::DriveList, none, "", "", 5},
      {"Dir1", Kind::FolderList, none, "", "", 2},
      {"選択", Kind::FileList, none, "", "", 0},
      {"Command1", Kind::Button, Command::Miselu起動_Command1_Click, "乗車", "", 1},
      {"Command2", Kind::Button, Command::Miselu起動_Command2_Click, "終了", "", 4},
  };
  for (const Element& e : elements) {
    add.one(e.name, e.kind, -1, e.command);
    add.last().caption = e.caption;
    add.last().artwork = e.artwork;
    add.last().tabIndex = e.tabIndex;
    // The picture and the label keep their own looks; the controls take the system's font.
    if (e.kind != Kind::Picture && e.kind != Kind::Text) add.last().controlFont = kControlFont;
  }
}

// Every settings element gets the control font. None of them gets a tab index, so each keeps -1.
void settingsWindow(std::vector<ElementDescriptor>& out) {
  Describer add(out, WindowId::設定);
  add.one("デジタル時計", Kind::CheckBox, -1, Command::設定_デジタル時計_Click);
  add.last().caption = "デジタル時計";
  add.last().controlFont = kControlFont;
  for (int i = 0; i < 3; ++i) {
    add.indexed("Text1", i, Kind::TextBox);
    add.last().controlFont = kControlFont;
  }
  add.one("Command1", Kind::Button, -1, Command::設定_Command1_Click);
  add.last().caption = "時間";
  add.last().controlFont = kControlFont;
  add.one("設定完了", Kind::Button, -1, Command::設定_設定完了_Click);
  add.last().caption = "設定完了";
  add.last().controlFont = kControlFont;
}

// The order of these calls fixes where each window's elements sit in the list and must match the
// order the header gives.
std::vector<ElementDescriptor> describeWindows() {
  std::vector<ElementDescriptor> out;
  mainWindow(out);
  startupWindow(out);
  settingsWindow(out);
  return out;
}

}  // namespace

// The vector is built once, on the first call; every later call returns the same one.
const std::vector<ElementDescriptor>& elementDescriptors() {
  static const std::vector<ElementDescriptor> descriptors = describeWindows();
  return descriptors;
}

// A linear search over the three entries; an id that is not listed gets the main window's entry.
const WindowEntry& windowEntry(WindowId id) {
  for (const WindowEntry& w : kWindows)
    if (w.id == id) return w;
  return kWindows[1];
}

// This matches the script name, not the title: "Miselu起動" finds the start-up window, whose title
// is "Tovarek". An unknown name gives nullopt.
std::optional<WindowId> windowNamed(std::string_view name) {
  for (const WindowEntry& w : kWindows)
    if (name == w.name) return w.id;
  return std::nullopt;
}
