#include "gui/settings_dialog.h"

#include <QCloseEvent>

#include "gui/control_mirror.h"
#include "gui/element_style.h"

SettingsDialog::SettingsDialog(const Tovarek2& station, SettingsActions actions, QWidget* parent,
                               double scale)
    : QDialog(parent),
      station_(station),
      actions_(std::move(actions)),
      scale_(scale > 0 ? scale : windowScale(screen())),
      mirror_(scale_) {
  const WindowEntry& window = ElementTable::window(WindowId::設定);
  setObjectName(window.name);
  setWindowTitle(window.title);
  setWindowModality(Qt::WindowModal);
  setFixedSize(pixelRect(window.client, scale_).size());

  for (const ElementEntry& e : station_.elements().entries()) {
    if (e.window != WindowId::設定) continue;
    QWidget* w = makeControl(e, this, scale_, ControlActions{actions_.clicked, actions_.typed});
    if (!w) continue;
    // The station ticks the box, not Qt: a click it did not take leaves the box as it was.
    if (auto* check = qobject_cast<QCheckBox*>(w))
      connect(check, &QCheckBox::clicked, this, [this, w] { mirror_.resync(w); });
    mirror_.add(e, w);
  }
  sync();
}

int SettingsDialog::sync() {
  return mirror_.sync();
}

void SettingsDialog::reject() {
  if (actions_.closeBox) actions_.closeBox();
}

void SettingsDialog::closeEvent(QCloseEvent* event) {
  // The station decides; the dialog goes when its state says so.
  event->ignore();
  if (actions_.closeBox) actions_.closeBox();
}
