#pragma once
// The settings window 設定 on Qt, built from the element table's entries for it and drawn
// from the station's SettingsWindow. It is shown window-modal with QDialog::open(): no
// nested event loop, so the runner holds the passes back by the station's state alone
// while the clock tick goes on. Like the start-up window it is drawn larger on a screen set
// to more dots per inch than Qt's own scaling covers. UI thread only.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "gui/control_mirror.h"
#include "station/tovarek2.h"

struct SettingsActions {
  std::function<void(const ElementEntry& entry)> clicked;  // the check box or a button
  std::function<void(const ElementEntry& entry, const std::string& text)> typed;
  std::function<void()> closeBox;
};

class SettingsDialog : public QDialog {
 public:
  // `scale` 0: the screen's own.
  SettingsDialog(const Tovarek2& station, SettingsActions actions, QWidget* parent,
                 double scale = 0);
  double scale() const { return scale_; }

  // Takes what moved in the window's state (the box's tick, the texts, the captions, the
  // geometry), element by element; returns how many controls it refreshed.
  int sync();

  // The widget of an element by its name in the table; null if none is of that type.
  template <class W>
  W* element(const std::string& name) const {
    return findChild<W*>(QString::fromStdString(name));
  }

  void reject() override;  // Escape and the close box

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  const Tovarek2& station_;
  SettingsActions actions_;
  double scale_ = 1;
  ControlMirror mirror_;
};
