#include "windows/element_table.h"

#include <algorithm>

namespace {

const WindowEntry kWindows[] = {
    {WindowId::Miselu起動, "Miselu起動", "Tovarek", {0, 0, 8190, 3150}},
    {WindowId::Tovarek2, "Tovarek2", "Tovarek2", {0, 0, 13635, 8595}},
    {WindowId::設定, "設定", "設定", {0, 0, 4680, 3195}},
};

}  // namespace

int ElementTable::add(ElementEntry entry) {
  if (entry.name.empty()) entry.name = entry.array + "(" + std::to_string(entry.index) + ")";
  entries_.push_back(std::move(entry));
  return static_cast<int>(entries_.size()) - 1;
}

const ElementEntry* ElementTable::find(WindowId window, std::string_view name) const {
  for (const ElementEntry& e : entries_)
    if (e.window == window && e.name == name) return &e;
  return nullptr;
}

std::vector<const ElementEntry*> ElementTable::array(WindowId window,
                                                     std::string_view array) const {
  std::vector<const ElementEntry*> out;
  for (const ElementEntry& e : entries_)
    if (e.window == window && e.array == array) out.push_back(&e);
  std::sort(out.begin(), out.end(),
            [](const ElementEntry* a, const ElementEntry* b) { return a->index < b->index; });
  return out;
}

const WindowEntry& ElementTable::window(WindowId id) {
  for (const WindowEntry& w : kWindows)
    if (w.id == id) return w;
  return kWindows[1];
}

std::optional<WindowId> ElementTable::windowNamed(std::string_view name) {
  for (const WindowEntry& w : kWindows)
    if (name == w.name) return w.id;
  return std::nullopt;
}
