/*
 * Keeps entries in the order they are added and finds them by scanning them all on every call. add
 * hands each live element the table's change counter.
 */
#include "windows/element_table.h"

#include <algorithm>

int ElementTable::add(ElementEntry entry) {
  // An unnamed entry is named from its array and number: "Text1" and 5 give "Text1(5)", so find
  // matches it like a described name.
  if (entry.name.empty()) entry.name = entry.array + "(" + std::to_string(entry.index) + ")";
  // An entry with no live element gets no counter pointer.
  if (entry.element) entry.element->changes = changes_.get();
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
  // Entries are returned in order of their numbers, whatever order they were added in.
  std::sort(out.begin(), out.end(),
            [](const ElementEntry* a, const ElementEntry* b) { return a->index < b->index; });
  return out;
}
