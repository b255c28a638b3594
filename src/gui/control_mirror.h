#pragma once
// The plain Qt controls of the start-up and settings windows (labels, pictures, lists,
// push buttons, check boxes, text boxes), one per element of the table, each brought up
// to date from its element only when the element's revision moved, as the main window's
// widgets are: its place at the window's scale, visibility, tool tip, and what it shows
// (a label's text, a caption, a tick, a text box's text). UI thread only.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "windows/element_table.h"

// Where the controls' input goes: a click on a button or check box, text typed into a box.
struct ControlActions {
  std::function<void(const ElementEntry& entry)> clicked;
  std::function<void(const ElementEntry& entry, const std::string& text)> typed;
};

// The Qt control for an entry of the start-up or settings window, named after the element
// and in its control font at the window's `scale`; null for a kind its window draws itself
// (the start-up window's lists).
QWidget* makeControl(const ElementEntry& entry, QWidget* parent, double scale,
                     const ControlActions& actions);

class ControlMirror {
 public:
  // `scale`: how many times its design size the window is drawn.
  explicit ControlMirror(double scale) : scale_(scale) {}

  // The widget shows the entry's element from the next sync on.
  void add(const ElementEntry& entry, QWidget* widget);
  // Every control whose element moved since it was last brought up to date; returns how
  // many.
  int sync();
  // One control whatever its revision: Qt changed it on its own (a tick the station
  // refused stays off).
  void resync(const QWidget* widget);

 private:
  struct Entry {
    const ElementEntry* entry;
    QWidget* widget;
    std::uint64_t seen = 0;
    bool fresh = true;
  };
  void apply(Entry& e) const;

  std::vector<Entry> entries_;
  double scale_;
};
