#pragma once
// The main window Tovarek2 on Qt: a fixed inside of 909 x 573 pixels under the menu bar,
// painted from the station's window surface, with one widget per element that the
// element table lists for the main window, each in its container and stacking order, and
// the menus the table lists. It only reflects the station; clicks, menu commands and the
// close box go to the actions it is given. UI thread only.
#include <QMainWindow>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "gui/element_widgets.h"
#include "station/tovarek2.h"

struct MainWindowActions {
  std::function<void(const ElementEntry& entry)> clicked;  // a bell button or menu entry
  std::function<void()> closeRequested;
};

// The inside: the window's own drawing surface, shown as it is, without a copy.
class InsideWidget : public QWidget {
 public:
  InsideWidget(const Surface& surface, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Surface& surface_;
  QImage image_;
};

class MainWindow : public QMainWindow {
 public:
  MainWindow(const Tovarek2& station, MainWindowActions actions);

  // Only widgets whose element moved, the title, and the view if it was redrawn.
  // Returns how many element widgets were refreshed.
  int sync();
  // Every widget, whatever its revision.
  void syncAll();

  InsideWidget* inside() const { return inside_; }
  // The widget of an element by its name in the table ("Text1(5)", "Picture38"); null
  // if none.
  QWidget* elementWidget(const std::string& name) const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void syncTitle();
  void updateView();

  const Tovarek2& station_;
  MainWindowActions actions_;
  InsideWidget* inside_;
  ElementMirror mirror_;
  std::map<std::string, QWidget*> byName_;
  const PictureElement* lowerPanel_ = nullptr;
  std::uint64_t surfaceSeen_ = ~std::uint64_t{0};
};
