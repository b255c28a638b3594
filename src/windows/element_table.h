#pragma once
// The one element table: every element of the three windows, registered once with the
// name the behaviour writes ("Text1(5)", "Picture38", "Command1", "設定完了"), its kind,
// its container, its stacking order and the command a click on it raises. Entries stand
// in stacking order: each after its container and above the earlier entries that share
// its container. The desktop program builds its widgets from it; the simulator finds
// what scripts name in it. Elements are owned by the subsystems that write them; the
// table only points at them. UI thread only.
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

struct ElementEntry {
  WindowId window = WindowId::Tovarek2;
  std::string name;   // "Text1(5)", "Picture38"
  std::string array;  // "Text1"; empty for an element that is not in an array
  int index = -1;     // its number in the array
  ElementKind kind = ElementKind::Text;
  int container = -1;  // the entry it sits in; -1 for the window's inside (or menu bar)
  Command command = Command::None;
  const ElementBase* element = nullptr;
  const char* artwork = "";  // the program's own picture it shows: "bellStart", "startup"
  int tabIndex = -1;         // its place in the window's tab order, if it takes focus
};

// A window of the program: its name in scripts, its fixed title (the main window's is the
// station's) and the size of its inside in twips.
struct WindowEntry {
  WindowId id;
  const char* name;
  const char* title;
  TwipRect client;
};

class ElementTable {
 public:
  // Adds an entry above everything added before; returns its index.
  int add(ElementEntry entry);

  const std::vector<ElementEntry>& entries() const { return entries_; }
  // The element named `name` of a window; null if there is none.
  const ElementEntry* find(WindowId window, std::string_view name) const;
  // Every element of an array ("Text1"), in the order of their numbers.
  std::vector<const ElementEntry*> array(WindowId window, std::string_view array) const;

  static const WindowEntry& window(WindowId id);
  static std::optional<WindowId> windowNamed(std::string_view name);

 private:
  std::vector<ElementEntry> entries_;
};
