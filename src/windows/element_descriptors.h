#pragma once
// What the three windows are made of, as constant data that needs no station: every
// element with the name the behaviour writes ("Text1(5)", "Picture38", "設定完了"), its
// kind, its container, its stacking order, the command a click on it raises, its fixed
// caption, the program's own artwork it shows, its place in the tab order, the key that
// reaches it from the keyboard and the font a control is drawn in. Elements stand in
// stacking order: each after its container and above the earlier ones that share it.
// `--help` reads this alone; the station binds it to its live elements (element_table.h).
// Any thread: it is built once and never changes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/elements.h"
#include "platform/window_system.h"
#include "windows/command.h"

enum class ElementKind {
  Text,       // a text box or label (TextElement)
  Picture,    // a picture element shown on its window (PictureElement)
  Layer,      // a picture that only holds a bitmap for the station view; never shown
  Button,     // ButtonElement
  CheckBox,   // CheckBoxElement
  TextBox,    // a text box the user types into (TextElement)
  DriveList,  // the start-up window's lists: their contents are the StartupWindow's
  FolderList,
  FileList,
  MenuTitle,  // MenuEntry on the menu bar
  MenuEntry,  // MenuEntry under a title
};

struct ElementDescriptor {
  WindowId window = WindowId::Tovarek2;
  std::string name;   // "Text1(5)", "Picture38"
  std::string array;  // "Text1"; empty for an element that is not in an array
  int index = -1;     // its number in the array
  ElementKind kind = ElementKind::Text;
  int container = -1;  // the descriptor it sits in; -1 for the window's inside (or menu bar)
  Command command = Command::None;
  const char* caption = "";   // a button's, check box's or menu's fixed caption
  const char* artwork = "";   // the program's own picture it shows: "bellStart", "startup"
  int tabIndex = -1;          // its place in the window's tab order, if it takes focus
  const char* mnemonic = "";  // the letter that reaches a menu or entry with Alt: "F"
  const char* shortcut = "";  // a key that runs an entry from anywhere: "Ctrl+Q"
  Font controlFont;           // a control's font; empty family: the element's own or none
};

// A window of the program: its name in scripts, its fixed title (the main window's is the
// station's) and the size of its inside in twips.
struct WindowEntry {
  WindowId id;
  const char* name;
  const char* title;
  TwipRect client;
};

// Every element of the three windows: the main window's, the start-up window's, then the
// settings window's.
const std::vector<ElementDescriptor>& elementDescriptors();

const WindowEntry& windowEntry(WindowId id);
std::optional<WindowId> windowNamed(std::string_view name);
