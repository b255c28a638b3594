#pragma once
// One Qt widget per window element, and the mirror that brings a widget up to date only
// when its element's `revision` moved. Widgets read their element when they paint; the
// core owns the elements. Elements keep their design size and place; a window shown
// larger or smaller hands its scale to the mirror, which places every widget at that scale,
// and each widget paints its element in design pixels through a scaled painter. Text is
// filled from its glyphs' outlines at the size it is shown, never a scaled bitmap, so its
// ink falls exactly where it was fitted. UI thread only.
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/design_scale.h"
#include "gui/text_fit.h"
#include "platform/elements.h"
#include "platform/surface.h"

// A QImage over a surface's 0x00RRGGBB pixels, drawn as opaque without a copy. The image
// is valid while the surface lives and is not resized.
QImage imageOver(const Surface& s);

// A text box or label: back colour, optional border, text in its font, colour and alignment,
// fitted whole into the part of the cell that the elements stacked above leave clear.
class TextWidget : public QWidget {
 public:
  TextWidget(const TextElement& element, QWidget* parent);
  void refresh();  // the element changed: take its font again
  const QFont& cachedFont() const { return font_; }
  const TextElement& element() const { return element_; }

  // The text elements stacked above this one in the same container. Where one covers a
  // strip at the left or right edge (a board's colon over the hour), the text keeps clear
  // of it: of its whole cell if it has a back colour, of its ink if it has none.
  void setCoveredBy(std::vector<const TextWidget*> above) { above_ = std::move(above); }
  // Where the text stands, design pixels from the element's top left.
  const TextPlacement& placement() const;
  // The element's place in its container, design pixels.
  QRect designRect() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QRectF insideBorder() const;
  QRectF clearPart() const;
  std::uint64_t stamp() const;

  const TextElement& element_;
  QFont font_;
  std::vector<const TextWidget*> above_;
  mutable std::optional<TextPlacement> placement_;
  mutable std::uint64_t placedAt_ = 0;
  mutable QPainterPath outline_;  // the text's glyphs, baseline at 0, 0
};

// A picture element: its back colour with its surface at the top left; `fallback` is the
// program's own artwork shown while the element holds no picture. Drawn smoothly scaled
// when the window is shown at another size.
class PictureWidget : public QWidget {
 public:
  PictureWidget(const PictureElement& element, QWidget* parent, QImage fallback = {});
  void refresh();

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const PictureElement& element_;
  QImage fallback_;
  std::shared_ptr<const Surface> shown_;  // keeps the pixels under image_ alive
  QImage image_;
};

// A picture button showing the program's artwork of that name; a click goes to `clicked`.
class ElementButton : public QToolButton {
 public:
  ElementButton(const ButtonElement& element, QWidget* parent, std::string artworkName,
                std::function<void()> clicked);
  void refresh();
  // The artwork drawn afresh at the window's scale.
  void setScale(double factor);

 private:
  const ButtonElement& element_;
  std::string artwork_;
  double scale_ = 0;
};

// Brings widgets up to date from their elements and places them at the window's scale.
class ElementMirror {
 public:
  // `container` is what add() returned for the element's container, or -1 for the
  // window's inside. `refresh` takes the element's content; geometry, visibility and
  // tooltip the mirror sets. Returns the widget's number in the mirror.
  int add(const ElementBase& element, int container, QWidget* widget,
          std::function<void()> refresh);
  // Every widget whose element's revision moved; returns how many. `changes` is the
  // element table's count of changes: while it stands still there is nothing to look at.
  int sync(std::uint64_t changes);
  // Every widget, whatever its revision (after a load rewrote geometry or looks).
  void syncAll();
  // Places every widget anew at `scale`; contents are left as they are.
  void setScale(DesignScale scale);
  const DesignScale& scale() const { return scale_; }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    const ElementBase* element;
    int container;
    QWidget* widget;
    std::function<void()> refresh;
    std::uint64_t seen;
    bool fresh;
  };
  void apply(Entry& e);
  void place(const Entry& e);
  // The element's top left in the window's inside, design pixels.
  QPoint origin(int index) const;

  std::vector<Entry> entries_;
  bool anyFresh_ = false;
  std::uint64_t changesSeen_ = 0;
  DesignScale scale_;
};

struct ElementEntry;

// A push button for an element of the table that raises its command: its caption from the
// element, a click handed to `clicked` with the entry.
QPushButton* commandButton(const ElementEntry& entry, QWidget* parent,
                           const std::function<void(const ElementEntry&)>& clicked);
