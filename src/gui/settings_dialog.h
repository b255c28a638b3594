#pragma once
// The settings window 設定 on Qt, built from the element table's entries for it and drawn
// from the station's SettingsWindow. It is shown window-modal with QDialog::open(): no
// nested event loop, so the runner holds the passes back by the station's state alone
// while the clock tick goes on. UI thread only.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "station/tovarek2.h"

struct SettingsActions {
  std::function<void(const ElementEntry& entry)> clicked;  // the check box or a button
  std::function<void(const ElementEntry& entry, const std::string& text)> typed;
  std::function<void()> closeBox;
};

class SettingsDialog : public QDialog {
 public:
  SettingsDialog(const Tovarek2& station, SettingsActions actions, QWidget* parent);

  // Takes the window's state: the box's tick, the texts, the captions, the geometry.
  void sync();

  QCheckBox* checkBox() const { return findChild<QCheckBox*>("デジタル時計"); }
  QLineEdit* timeBox(int i) const { return findChild<QLineEdit*>(QString("Text1(%1)").arg(i)); }
  QPushButton* command1() const { return findChild<QPushButton*>("Command1"); }
  QPushButton* done() const { return findChild<QPushButton*>("設定完了"); }

  void reject() override;  // Escape and the close box

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Shown {
    const ElementEntry* entry;
    QWidget* widget;
  };

  const Tovarek2& station_;
  SettingsActions actions_;
  std::vector<Shown> widgets_;
};
