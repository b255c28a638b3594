/*
 * Resolves each element descriptor to the address of the live element it names. bindElement takes
 * the descriptor's array name when it has one, else its plain name. It sends that key, with the
 * index, to the lookup for the descriptor's window. Each lookup compares the key against fixed
 * names in turn and returns the first match, or null. makeElementTable does this for every
 * descriptor from elementDescriptors() and stores each descriptor together with its pointer, so
 * the table points into objects reached through the parts.
 */
#include "windows/window_elements.h"

#include <string>

namespace {

// The index is used only for keys that name an array; single elements such as "Picture3" or
// "Picture38" ignore it.
const ElementBase* mainWindowElement(const WindowParts& p, const std::string& key, int i) {
  const Boards& boards = p.boards;
  if (key == "Picture1") return &p.view.Picture1(i);
  if (key == "Picture3") return &boards.Picture3();
  if (key == "Picture2") return &p.bells.Picture2()[i];
  if (key == "Picture4") return &boards.Picture4()[i];
  if (key == "Picture5") return &boards.Picture5()[i];
  if (key == "Picture7") return &boards.Picture7()[i];
  // The five strip names map in order to strips(0) to strips(4), so "Picture10" with index 27
  // gives strips(2)[27].
  const char* const strips[5] = {"Picture8", "Picture9", "Picture10", "Picture11", "Picture12"};
  for (int a = 0; a < 5; ++a)
    if (key == strips[a]) return &boards.strips(a)[i];
  if (key == "Text1") return &boards.Text1()[i];
  if (key == "Text2") return &boards.Text2()[i];
  if (key == "Text3") return &boards.Text3()[i];
  if (key == "Text4") return &boards.Text4()[i];
  if (key == "Text5") return &boards.Text5()[i];
  // Keys "Command1" to "Command8" map to Command(0) to Command(7), and the index is not used; for
  // example, "Command3" gives Command(2).
  for (int b = 0; b < 8; ++b)
    if (key == "Command" + std::to_string(b + 1)) return &p.bells.Command(b);
  if (key == "Picture38") return &p.clock.Picture38();
  if (key == "AcumeJiLabel") return &p.clock.AcumeJiLabel();
  if (key == "AcumeFunLabel") return &p.clock.AcumeFunLabel();
  if (key == "AcumeByoLabel") return &p.clock.AcumeByoLabel();
  if (key == "Label1") return &p.clock.Label1();
  if (key == "Label6") return &p.clock.Label6();
  for (int m = 0; m < 6; ++m)
    if (key == MainMenus::name(m)) return &p.menus.entry(m);
  // A key that matches none of the names above leaves the element unbound.
  return nullptr;
}

const ElementBase* startupElement(const StartupWindow& w, const std::string& key) {
  if (key == "Picture1") return &w.Picture1();
  if (key == "Label1") return &w.Label1();
  if (key == "Drive1") return &w.Drive1();
  if (key == "Dir1") return &w.Dir1();
  if (key == "選択") return &w.選択();
  if (key == "Command1") return &w.Command1();
  if (key == "Command2") return &w.Command2();
  return nullptr;
}

const ElementBase* settingsElement(const SettingsWindow& w, const std::string& key, int i) {
  if (key == "デジタル時計") return &w.デジタル時計();
  if (key == "Text1") return &w.Text1(i);
  if (key == "Command1") return &w.Command1();
  if (key == "設定完了") return &w.設定完了();
  return nullptr;
}

}  // namespace

const ElementBase* bindElement(const WindowParts& parts, const ElementDescriptor& d) {
  // A non-empty array name wins over the name, so an element of an array is found by the array's
  // name and its index.
  const std::string& key = d.array.empty() ? d.name : d.array;
  switch (d.window) {
    case WindowId::Tovarek2: return mainWindowElement(parts, key, d.index);
    case WindowId::Miselu起動: return startupElement(parts.startup, key);
    case WindowId::設定: return settingsElement(parts.settings, key, d.index);
  }
  return nullptr;
}

ElementTable makeElementTable(const WindowParts& parts) {
  ElementTable table;
  for (const ElementDescriptor& d : elementDescriptors()) {
    ElementEntry entry;
    // Assigning through the base class fills in the descriptor part of the entry and leaves the
    // element pointer to be set on the next line.
    static_cast<ElementDescriptor&>(entry) = d;
    // A descriptor that no lookup knows still gets an entry, with a null element.
    entry.element = bindElement(parts, d);
    table.add(std::move(entry));
  }
  return table;
}
