/*
 * Provides Qt widgets for layout elements (text cells, pictures and buttons) that paint in design
 * pixels stretched over their actual size. ElementMirror keeps a list of element, container index,
 * widget and refresh callback. sync reapplies only entries that are new or whose element revision
 * changed, placing each widget through DesignScale relative to its container's design origin.
 * TextWidget caches one outline and its placement, keyed on its own revision and those of the
 * cells registered above it.
 */
#include "gui/element_widgets.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "gui/artwork.h"
#include "gui/element_style.h"
#include "gui/opaque_picture.h"
#include "windows/element_table.h"

QImage imageOver(const Surface& s) {
  if (s.width <= 0 || s.height <= 0) return {};
  // The QImage uses the surface's pixels in place with a row stride of width × 4 bytes, so the
  // surface must outlive the image.
  return QImage(reinterpret_cast<const uchar*>(s.pixels.data()), s.width, s.height,
                s.width * static_cast<int>(sizeof(std::uint32_t)), QImage::Format_RGB32);
}

namespace {

// A painter that draws in the element's design pixels over however large the widget is.
// False when the element has no size to draw into.
bool scaleToDesign(QPainter& p, const QWidget& w, QSize design) {
  if (design.isEmpty() || w.width() <= 0 || w.height() <= 0) return false;
  // After this, all painting uses design pixels. A 100×20 design on a 200×40 widget draws
  // everything twice as large.
  p.scale(static_cast<double>(w.width()) / design.width(),
          static_cast<double>(w.height()) / design.height());
  return true;
}

// A one-pixel black frame on the element's edge, as thick as a design pixel at any scale.
void drawBorder(QPainter& p, QSize design) {
  const QColor black(0, 0, 0);
  const int w = design.width(), h = design.height();
  // The strips lie inside the design rectangle and are scaled along with it.
  p.fillRect(0, 0, w, 1, black);
  p.fillRect(0, h - 1, w, 1, black);
  p.fillRect(0, 0, 1, h, black);
  p.fillRect(w - 1, 0, 1, h, black);
}

}  // namespace

TextWidget::TextWidget(const TextElement& element, QWidget* parent)
    : QWidget(parent), element_(element) {
  // Only cells with a back colour fill their whole area, so only they let Qt skip clearing
  // beneath.
  if (!element_.transparentBack) setAttribute(Qt::WA_OpaquePaintEvent);
  refresh();
}

void TextWidget::refresh() {
  font_ = fontFor(element_.font);
  // Dropping the placement makes the next placement() call measure again with the new font.
  placement_.reset();
}

QRect TextWidget::designRect() const {
  return pixelRect(element_.rect);
}

QRectF TextWidget::insideBorder() const {
  const QRectF cell(QPointF(0, 0), QSizeF(designRect().size()));
  // A border takes 2 design pixels at each side and 1 at the top and bottom.
  return element_.border ? cell.adjusted(2, 1, -2, -1) : cell;
}

// A cell stacked above covers an edge strip of this one; the text keeps to the rest. A
// cell covered over more than half its width is a staggered stack by design, not a strip.
QRectF TextWidget::clearPart() const {
  const QRect own = designRect();
  QRectF clear = insideBorder();
  for (const TextWidget* above : above_) {
    if (!above->element().visible) continue;
    QRectF cover = above->designRect();
    if (above->element().transparentBack) {
      // A label without a back colour covers only where its ink falls across its row,
      // and a pixel of ground either side keeps two inks apart.
      const QRectF ink = above->placement().ink;
      if (ink.isEmpty()) continue;
      cover = QRectF(cover.left() + ink.left() - 1, cover.top(), ink.width() + 2, cover.height());
    }
    cover.translate(-own.topLeft());
    // This is the vertical overlap in this cell's coordinates. With an own height of 20 and a
    // cover from 5 to 30, the overlap is 15, at least half, so the cover counts.
    const double shared =
        std::min(cover.bottom(), static_cast<double>(own.height())) - std::max(cover.top(), 0.0);
    if (shared < own.height() / 2.0) continue;
    if (cover.right() <= clear.left() || cover.left() >= clear.right()) continue;
    QRectF rest = clear;
    // A cover right of centre trims the right side. With a width of 100, a cover at 80..100 leaves
    // 0..80. A cover at 30..100 would leave less than half, so it is ignored.
    if (cover.center().x() > own.width() / 2.0)
      rest.setRight(cover.left());
    else
      rest.setLeft(cover.right());
    if (rest.width() >= own.width() / 2.0) clear = rest;
  }
  return clear;
}

// The placement holds while the element and the cells above it stay as they are.
std::uint64_t TextWidget::stamp() const {
  std::uint64_t s = element_.revision;
  // Each cell above adds its revision times a constant, so a change in this cell or any cell above
  // changes the stamp.
  for (const TextWidget* above : above_) s += above->element().revision * 0x9E3779B97F4A7C15ull;
  return s;
}

const TextPlacement& TextWidget::placement() const {
  const std::uint64_t now = stamp();
  // This also runs after refresh, which resets placement_.
  if (!placement_ || placedAt_ != now) {
    // One outline serves both to measure the ink and to fill it.
    const QString text = QString::fromStdString(element_.text);
    outline_ = QPainterPath();
    outline_.addText(0, 0, font_, text);
    // fitInk gets the outline's bounds, the advance, the ascent, the area inside the border, the
    // clear part and the alignment.
    placement_ = fitInk(outline_.boundingRect(), QFontMetricsF(font_).horizontalAdvance(text),
                        designedAscentPixels(font_), insideBorder(), clearPart(), element_.align);
    placedAt_ = now;
  }
  return *placement_;
}

void TextWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QSize design = designRect().size();
  if (!scaleToDesign(p, *this, design)) return;
  if (!element_.transparentBack)
    p.fillRect(QRect(QPoint(0, 0), design), colourFromBgr(element_.backColour));
  if (element_.border) drawBorder(p, design);
  const TextPlacement& t = placement();
  if (t.ink.isEmpty()) return;
  p.setRenderHint(QPainter::Antialiasing);
  // The outline is drawn at its own origin, moved and stretched by the placement.
  p.translate(t.origin);
  p.scale(t.scaleX, t.scaleY);
  p.fillPath(outline_, colourFromBgr(element_.foreColour));
}

PictureWidget::PictureWidget(const PictureElement& element, QWidget* parent, QImage fallback)
    : QWidget(parent), element_(element), fallback_(std::move(fallback)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  refresh();
}

void PictureWidget::refresh() {
  // The image is rewrapped only when a different surface object is assigned.
  if (shown_ == element_.surface) return;
  shown_ = element_.surface;
  image_ = shown_ ? imageOver(*shown_) : QImage();
}

void PictureWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QSize design = pixelRect(element_.rect).size();
  if (!scaleToDesign(p, *this, design)) return;
  // Smoothing is used only when the widget is not drawn at its design size.
  p.setRenderHint(QPainter::SmoothPixmapTransform, design != size());
  p.fillRect(QRect(QPoint(0, 0), design), colourFromBgr(element_.backColour));
  if (!image_.isNull()) {
    p.drawImage(0, 0, image_);
    // makeOpaque covers the part of the design rectangle that the image occupies.
    makeOpaque(p, QRect(QPoint(0, 0), design) & image_.rect());
  } else if (!fallback_.isNull())
    p.drawImage(QRectF(0, 0, fallback_.width() / fallback_.devicePixelRatio(),
                       fallback_.height() / fallback_.devicePixelRatio()),
                fallback_);
  if (element_.border) drawBorder(p, design);
}

ElementButton::ElementButton(const ButtonElement& element, QWidget* parent, std::string artworkName,
                             std::function<void()> clicked)
    : QToolButton(parent), element_(element), artwork_(std::move(artworkName)) {
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QToolButton::clicked, this, [clicked = std::move(clicked)] { clicked(); });
  setScale(1);
  refresh();
}

void ElementButton::setScale(double factor) {
  // Repeating the current factor does nothing. A null design artwork leaves the icon untouched.
  if (factor == scale_) return;
  scale_ = factor;
  const QImage design = artwork(artwork_);
  if (design.isNull()) return;
  const double density = devicePixelRatioF();
  // The artwork is rendered at factor × density pixels and tagged with that density, so the icon
  // is sharp at the logical size that DesignScale gives.
  QImage icon = artwork(artwork_, factor * density);
  icon.setDevicePixelRatio(density);
  setIcon(QIcon(QPixmap::fromImage(icon)));
  setIconSize(DesignScale{factor}.size(design.size()));
}

void ElementButton::refresh() {
  setText(QString::fromStdString(element_.caption));
  setToolButtonStyle(element_.caption.empty() ? Qt::ToolButtonIconOnly
                                              : Qt::ToolButtonTextBesideIcon);
}

int ElementMirror::add(const ElementBase& element, int container, QWidget* widget,
                       std::function<void()> refresh) {
  // fresh is true, so the next sync applies the entry even if its revision happens to equal seen
  // (0).
  entries_.push_back({&element, container, widget, std::move(refresh), 0, true});
  anyFresh_ = true;
  return static_cast<int>(entries_.size()) - 1;
}

QPoint ElementMirror::origin(int index) const {
  QPoint at(0, 0);
  // The loop walks up the container chain until a negative index. An entry at (10,5) in a
  // top-level container at (100,50) gives (110,55).
  for (int i = index; i >= 0; i = entries_[static_cast<std::size_t>(i)].container)
    at += pixelRect(entries_[static_cast<std::size_t>(i)].element->rect).topLeft();
  return at;
}

void ElementMirror::place(const Entry& e) {
  const QRect design = pixelRect(e.element->rect);
  const QPoint parent = e.container < 0 ? QPoint(0, 0) : origin(e.container);
  e.widget->setGeometry(scale_.place(design.translated(parent), parent));
}

void ElementMirror::apply(Entry& e) {
  // The revision is recorded first, so a later sync skips this entry until the element changes
  // again.
  e.seen = e.element->revision;
  e.fresh = false;
  place(e);
  e.widget->setToolTip(QString::fromStdString(e.element->toolTip));
  if (e.refresh) e.refresh();
  e.widget->setVisible(e.element->visible);
  e.widget->update();
}

int ElementMirror::sync(std::uint64_t changes) {
  // Nothing is walked when no entry is new and the changes counter is the one seen last time.
  if (!anyFresh_ && changes == changesSeen_) return 0;
  int refreshed = 0;
  for (auto& e : entries_) {
    if (!e.fresh && e.seen == e.element->revision) continue;
    apply(e);
    ++refreshed;
  }
  anyFresh_ = false;
  changesSeen_ = changes;
  return refreshed;
}

void ElementMirror::syncAll() {
  // Every entry is applied whatever its revision.
  for (auto& e : entries_) apply(e);
  anyFresh_ = false;
}

void ElementMirror::setScale(DesignScale scale) {
  scale_ = scale;
  // Only geometry is redone, with no refresh and no visibility change.
  for (const auto& e : entries_) place(e);
}

QPushButton* commandButton(const ElementEntry& entry, QWidget* parent,
                           const std::function<void(const ElementEntry&)>& clicked) {
  auto* button = new QPushButton(
      QString::fromStdString(static_cast<const ButtonElement*>(entry.element)->caption), parent);
  button->setAutoDefault(false);
  // The lambda holds `entry` by reference, so the entry must outlive the button.
  QObject::connect(button, &QPushButton::clicked, parent, [&entry, clicked] {
    if (clicked) clicked(entry);
  });
  return button;
}
