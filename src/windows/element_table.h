#pragma once
// The one element table: the windows' description (element_descriptors.h) bound to the
// live elements of one station. Entries stand in the description's order, so an entry's
// container is the same index in both. The desktop program builds its widgets from it;
// the simulator finds what scripts name in it. Elements are owned by the subsystems that
// write them; the table only points at them. UI thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/elements.h"
#include "platform/window_system.h"
#include "windows/command.h"
#include "windows/element_descriptors.h"

// A described element and the live element it stands for.
struct ElementEntry : ElementDescriptor {
  const ElementBase* element = nullptr;
};

class ElementTable {
 public:
  // Adds an entry above everything added before; returns its index.
  int add(ElementEntry entry);

  const std::vector<ElementEntry>& entries() const { return entries_; }
  // How many times any listed element's revision has moved: unchanged, no element moved.
  std::uint64_t changes() const { return *changes_; }
  // The element named `name` of a window; null if there is none.
  const ElementEntry* find(WindowId window, std::string_view name) const;
  // Every element of an array ("Text1"), in the order of their numbers.
  std::vector<const ElementEntry*> array(WindowId window, std::string_view array) const;

  static const WindowEntry& window(WindowId id) { return windowEntry(id); }
  static std::optional<WindowId> windowNamed(std::string_view name) { return ::windowNamed(name); }

 private:
  std::vector<ElementEntry> entries_;
  // Apart from the table, so the elements keep pointing at it when the table moves.
  std::unique_ptr<std::uint64_t> changes_ = std::make_unique<std::uint64_t>(0);
};
