/*
 * Keeps Qt widgets in step with the elements they show. add records an entry with its widget. sync
 * reapplies only the entries whose element revision differs from the one last applied, or that are
 * marked fresh, and resync forces this for one widget. makeControl builds the widget for an
 * element kind and wires its signals to the given actions.
 */
#include "gui/control_mirror.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/artwork.h"
#include "gui/element_style.h"
#include "gui/element_widgets.h"

// Stores pointers to the entry and the widget, so both must stay alive for as long as the mirror
// can sync them.
void ControlMirror::add(const ElementEntry& entry, QWidget* widget) {
  entries_.push_back({&entry, widget});
}

// Returns the number of entries reapplied; an unchanged entry costs one comparison.
int ControlMirror::sync() {
  int refreshed = 0;
  for (Entry& e : entries_) {
    if (!e.fresh && e.seen == e.entry->element->revision) continue;
    apply(e);
    ++refreshed;
  }
  return refreshed;
}

// Skips the revision test, so the widget is set back to its element even when the element has not
// changed.
void ControlMirror::resync(const QWidget* widget) {
  for (Entry& e : entries_)
    if (e.widget == widget) apply(e);
}

void ControlMirror::apply(Entry& e) const {
  const ElementBase& element = *e.entry->element;
  // Recorded first, so later syncs skip this entry until the element's revision moves again.
  e.seen = element.revision;
  e.fresh = false;
  e.widget->setGeometry(pixelRect(element.rect, scale_));
  e.widget->setVisible(element.visible);
  e.widget->setToolTip(QString::fromStdString(element.toolTip));
  switch (e.entry->kind) {
    case ElementKind::Text:
      if (auto* label = qobject_cast<QLabel*>(e.widget))
        label->setText(QString::fromStdString(static_cast<const TextElement&>(element).text));
      break;
    case ElementKind::TextBox:
      if (auto* line = qobject_cast<QLineEdit*>(e.widget)) {
        const QString t = QString::fromStdString(static_cast<const TextElement&>(element).text);
        if (line->text() != t) line->setText(t);  // keeps the cursor where the user types
      }
      break;
    case ElementKind::CheckBox:
      if (auto* check = qobject_cast<QCheckBox*>(e.widget)) {
        const auto& box = static_cast<const CheckBoxElement&>(element);
        check->setText(QString::fromStdString(box.caption));
        // Only a value of exactly 1 shows as checked; any other value shows as unchecked.
        check->setChecked(box.value == 1);
      }
      break;
    case ElementKind::Button:
      if (auto* button = qobject_cast<QPushButton*>(e.widget))
        button->setText(QString::fromStdString(static_cast<const ButtonElement&>(element).caption));
      break;
    default: break;  // pictures and lists: their place and visibility only
  }
}

QWidget* makeControl(const ElementEntry& e, QWidget* parent, double scale,
                     const ControlActions& actions) {
  QWidget* w = nullptr;
  switch (e.kind) {
    case ElementKind::Picture: {
      auto* picture = new QLabel(parent);
      // Drawn for the screen's own pixels, so a high-density screen shows it sharp.
      const double density = parent->devicePixelRatioF();
      QImage art = artwork(e.artwork, scale * density);
      // Tagged with the density, so Qt shows the picture at its logical size: at scale 1 and
      // density 2, a 20 x 20 bell is drawn 40 x 40 and shown 20 x 20.
      art.setDevicePixelRatio(density);
      picture->setPixmap(QPixmap::fromImage(art));
      w = picture;
      break;
    }
    case ElementKind::Text: {
      const auto& t = *static_cast<const TextElement*>(e.element);
      auto* label = new QLabel(QString::fromStdString(t.text), parent);
      label->setFont(fontFor(t.font, scale));
      label->setAutoFillBackground(true);
      QPalette palette = label->palette();
      palette.setColor(QPalette::Window, colourFromBgr(t.backColour));
      label->setPalette(palette);
      w = label;
      break;
    }
    case ElementKind::CheckBox: {
      auto* check = new QCheckBox(parent);
      // The entry is captured by reference, so it must outlive the connection, which ends with
      // parent. An empty callback leaves the click unhandled.
      QObject::connect(check, &QCheckBox::clicked, parent, [&e, clicked = actions.clicked] {
        if (clicked) clicked(e);
      });
      w = check;
      break;
    }
    case ElementKind::TextBox: {
      auto* box = new QLineEdit(parent);
      // textEdited fires only for the user's typing, not for setText in apply, so the mirror's own
      // updates are never reported as typed.
      QObject::connect(box, &QLineEdit::textEdited, parent,
                       [&e, typed = actions.typed](const QString& t) {
                         if (typed) typed(e, t.toStdString());
                       });
      w = box;
      break;
    }
    case ElementKind::Button: w = commandButton(e, parent, actions.clicked); break;
    // Other kinds get no widget, and the caller receives null.
    default: return nullptr;
  }
  w->setObjectName(QString::fromStdString(e.name));
  // An empty family means no control font, so the widget keeps its own.
  if (!e.controlFont.family.empty()) w->setFont(fontFor(e.controlFont, scale));
  return w;
}
