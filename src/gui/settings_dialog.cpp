#include "gui/settings_dialog.h"

#include <QCloseEvent>

#include "gui/element_style.h"
#include "gui/element_widgets.h"

SettingsDialog::SettingsDialog(const Tovarek2& station, SettingsActions actions, QWidget* parent,
                               double scale)
    : QDialog(parent),
      station_(station),
      actions_(std::move(actions)),
      scale_(scale > 0 ? scale : windowScale(screen())) {
  const WindowEntry& window = ElementTable::window(WindowId::設定);
  setObjectName(window.name);
  setWindowTitle(window.title);
  setWindowModality(Qt::WindowModal);
  setFixedSize(pixelRect(window.client, scale_).size());

  for (const ElementEntry& e : station_.elements().entries()) {
    if (e.window != WindowId::設定) continue;
    QWidget* w = nullptr;
    switch (e.kind) {
      case ElementKind::CheckBox: {
        auto* check = new QCheckBox(this);
        connect(check, &QCheckBox::clicked, this, [this, &e] {
          if (actions_.clicked) actions_.clicked(e);
          sync();  // the station toggles the box, not Qt
        });
        w = check;
        break;
      }
      case ElementKind::TextBox: {
        auto* box = new QLineEdit(this);
        connect(box, &QLineEdit::textEdited, this, [this, &e](const QString& t) {
          if (actions_.typed) actions_.typed(e, t.toStdString());
        });
        w = box;
        break;
      }
      case ElementKind::Button: w = commandButton(e, this, actions_.clicked); break;
      default: continue;
    }
    w->setObjectName(QString::fromStdString(e.name));
    if (!e.controlFont.family.empty()) w->setFont(fontFor(e.controlFont, scale_));
    widgets_.push_back({&e, w});
  }
  sync();
}

void SettingsDialog::sync() {
  for (const Shown& s : widgets_) {
    const ElementBase& e = *s.entry->element;
    s.widget->setGeometry(pixelRect(e.rect, scale_));
    s.widget->setVisible(e.visible);
    s.widget->setToolTip(QString::fromStdString(e.toolTip));
    if (auto* check = qobject_cast<QCheckBox*>(s.widget)) {
      const auto& box = static_cast<const CheckBoxElement&>(e);
      check->setText(QString::fromStdString(box.caption));
      check->setChecked(box.value == 1);
    } else if (auto* line = qobject_cast<QLineEdit*>(s.widget)) {
      const QString t = QString::fromStdString(static_cast<const TextElement&>(e).text);
      if (line->text() != t) line->setText(t);
    } else if (auto* button = qobject_cast<QPushButton*>(s.widget)) {
      button->setText(QString::fromStdString(static_cast<const ButtonElement&>(e).caption));
    }
  }
}

void SettingsDialog::reject() {
  if (actions_.closeBox) actions_.closeBox();
}

void SettingsDialog::closeEvent(QCloseEvent* event) {
  // The station decides; the dialog goes when its state says so.
  event->ignore();
  if (actions_.closeBox) actions_.closeBox();
}
