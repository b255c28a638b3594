#include "windows/window_elements.h"

#include <string>

namespace {

using Kind = ElementKind;

// Adds entries of one window, keeping the index of each container for its contents.
class Registrar {
 public:
  Registrar(ElementTable& table, WindowId window) : table_(table), window_(window) {}

  int one(const char* name, Kind kind, const ElementBase& e, int container = -1,
          Command command = Command::None, const char* artwork = "", int tabIndex = -1) {
    return add(name, "", -1, kind, e, container, command, artwork, tabIndex);
  }
  int indexed(const char* array, int index, Kind kind, const ElementBase& e, int container = -1,
              Command command = Command::None) {
    return add("", array, index, kind, e, container, command, "", -1);
  }

 private:
  int add(const char* name, const char* array, int index, Kind kind, const ElementBase& e,
          int container, Command command, const char* artwork, int tabIndex) {
    ElementEntry entry;
    entry.window = window_;
    entry.name = name;
    entry.array = array;
    entry.index = index;
    entry.kind = kind;
    entry.element = &e;
    entry.container = container;
    entry.command = command;
    entry.artwork = artwork;
    entry.tabIndex = tabIndex;
    return table_.add(std::move(entry));
  }

  ElementTable& table_;
  WindowId window_;
};

void mainWindow(ElementTable& table, const WindowParts& p) {
  Registrar add(table, WindowId::Tovarek2);
  const Boards& boards = p.boards;

  // The view's layers hold bitmaps for the composition; the window shows its own surface.
  for (int e = 0; e < kPictureLayers; ++e)
    add.indexed("Picture1", e, Kind::Layer, p.view.Picture1(e));

  const int lower = add.one("Picture3", Kind::Picture, boards.Picture3());
  for (int b = 0; b < kBoardCount; ++b)
    add.indexed("Text2", b, Kind::Text, boards.Text2()[b], lower);
  int panels[kBoardCount];
  for (int b = 0; b < kBoardCount; ++b)
    panels[b] = add.indexed("Picture4", b, Kind::Picture, boards.Picture4()[b], lower);
  int bells[kBoardCount];
  for (int b = 0; b < kBoardCount; ++b)
    bells[b] = add.indexed("Picture2", b, Kind::Picture, p.bells.Picture2()[b], lower);

  // Each element of Text1 by its number, wherever the layout put it.
  auto text1 = [&](const TextElement& e, int container) {
    const int number = static_cast<int>(&e - boards.Text1().data());
    add.indexed("Text1", number, Kind::Text, e, container);
  };
  auto picture = [&](const PictureElement& e, int container) {
    const bool first = &e >= boards.Picture5().data() && &e < boards.Picture5().data() + 16;
    const auto& array = first ? boards.Picture5() : boards.Picture7();
    add.indexed(first ? "Picture5" : "Picture7", static_cast<int>(&e - array.data()), Kind::Picture,
                e, container);
  };
  auto destination = [&](const TextElement& e, int container) {
    const bool first = &e >= boards.Text3().data() && &e < boards.Text3().data() + 16;
    const auto& array = first ? boards.Text3() : boards.Text5();
    add.indexed(first ? "Text3" : "Text5", static_cast<int>(&e - array.data()), Kind::Text, e,
                container);
  };

  for (int b = 0; b < kBoardCount; ++b) {
    for (int r = 0; r < kBoardRows; ++r) {
      text1(boards.firstCell(b, r), panels[b]);
      picture(boards.typeCell(b, r), panels[b]);
      text1(boards.hourCell(b, r), panels[b]);
      text1(boards.minuteCell(b, r), panels[b]);
      destination(boards.destinationCell(b, r), panels[b]);
      text1(boards.rowLabelCell(b, r), panels[b]);
      // The colon overlaps the hour cell and reads above it.
      text1(boards.colonCell(b, r), panels[b]);
    }
    // Cover strips hide halves of the cells while a row rolls, so they lie above them.
    const char* const names[5] = {"Picture8", "Picture9", "Picture10", "Picture11", "Picture12"};
    for (int a = 0; a < 5; ++a)
      for (int i = 8 * b; i < 8 * b + 8; ++i)
        add.indexed(names[a], i, Kind::Picture, boards.strips(a)[i], panels[b]);
  }

  const Command bellCommands[8] = {Command::Command1_Click, Command::Command2_Click,
                                   Command::Command3_Click, Command::Command4_Click,
                                   Command::Command5_Click, Command::Command6_Click,
                                   Command::Command7_Click, Command::Command8_Click};
  for (int i = 0; i < 8; ++i) {
    const std::string name = "Command" + std::to_string(i + 1);
    add.one(name.c_str(), Kind::Button, p.bells.Command(i), bells[i / 2], bellCommands[i],
            i % 2 == 0 ? "bellStart" : "bellStop");
  }

  // The spare cells: four staggered stacks over the view, every later row above the one
  // before it.
  for (int b = 0; b < kBoardCount; ++b) {
    for (int r = 4; r < 8; ++r) {
      picture(boards.typeCell(b, r), -1);
      text1(boards.firstCell(b, r), -1);
      text1(boards.hourCell(b, r), -1);
      text1(boards.minuteCell(b, r), -1);
      destination(boards.destinationCell(b, r), -1);
    }
  }
  for (int i = 0; i < 32; ++i) add.indexed("Text4", i, Kind::Text, boards.Text4()[i]);

  const int clock = add.one("Picture38", Kind::Picture, p.clock.Picture38());
  add.one("AcumeJiLabel", Kind::Text, p.clock.AcumeJiLabel(), clock);
  add.one("AcumeFunLabel", Kind::Text, p.clock.AcumeFunLabel(), clock);
  add.one("AcumeByoLabel", Kind::Text, p.clock.AcumeByoLabel(), clock);
  // The colons overlap the digits and lie above them.
  add.one("Label1", Kind::Text, p.clock.Label1(), clock);
  add.one("Label6", Kind::Text, p.clock.Label6(), clock);

  const Command menuCommands[6] = {Command::OpenMenu,      Command::IDMNew_Click,
                                   Command::IDMExit_Click, Command::OpenMenu,
                                   Command::IDMSet2_Click, Command::Chang_Click};
  int title = -1;
  for (int i = 0; i < 6; ++i) {
    const bool isTitle = menuCommands[i] == Command::OpenMenu;
    const int entry = add.one(MainMenus::name(i), isTitle ? Kind::MenuTitle : Kind::MenuEntry,
                              p.menus.entry(i), isTitle ? -1 : title, menuCommands[i]);
    if (isTitle) title = entry;
  }
}

void startupWindow(ElementTable& table, const StartupWindow& w) {
  Registrar add(table, WindowId::Miselu起動);
  const Command none = Command::None;
  add.one("Picture1", Kind::Picture, w.Picture1(), -1, none, "startup");
  add.one("Label1", Kind::Text, w.Label1(), -1, none, "", 3);
  add.one("Drive1", Kind::DriveList, w.Drive1(), -1, none, "", 5);
  add.one("Dir1", Kind::FolderList, w.Dir1(), -1, none, "", 2);
  add.one("選択", Kind::FileList, w.選択(), -1, none, "", 0);
  add.one("Command1", Kind::Button, w.Command1(), -1, Command::Miselu起動_Command1_Click, "", 1);
  add.one("Command2", Kind::Button, w.Command2(), -1, Command::Miselu起動_Command2_Click, "", 4);
}

void settingsWindow(ElementTable& table, const SettingsWindow& w) {
  Registrar add(table, WindowId::設定);
  add.one("デジタル時計", Kind::CheckBox, w.デジタル時計(), -1, Command::設定_デジタル時計_Click);
  for (int i = 0; i < 3; ++i) add.indexed("Text1", i, Kind::TextBox, w.Text1(i));
  add.one("Command1", Kind::Button, w.Command1(), -1, Command::設定_Command1_Click);
  add.one("設定完了", Kind::Button, w.設定完了(), -1, Command::設定_設定完了_Click);
}

}  // namespace

ElementTable makeElementTable(const WindowParts& parts) {
  ElementTable table;
  mainWindow(table, parts);
  startupWindow(table, parts.startup);
  settingsWindow(table, parts.settings);
  return table;
}
