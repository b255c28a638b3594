/*
 * Fits a text's drawn ink into a clear rectangle, shrinking it where needed but never enlarging
 * it. fitText measures the ink, the advance and the ascent from the font and hands them to fitInk,
 * which works out the scale for each axis, places the origin by alignment and then moves the
 * scaled ink inside the margins. The result carries the scales, the baseline origin and where the
 * ink ends up.
 */
#include "gui/text_fit.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>

QRectF inkBounds(const QString& text, const QFont& font) {
  QPainterPath path;
  // Text added at the origin with its baseline at y 0, so the bounds are relative to the origin,
  // with their top above the baseline (negative).
  path.addText(0, 0, font, text);
  return path.boundingRect();
}

double designedAscentPixels(const QFont& font) {
  // The font's pixel size when it has one, otherwise its line height from the metrics.
  const double em = font.pixelSize() > 0 ? font.pixelSize() : QFontMetricsF(font).height();
  return kDesignedAscentEm * em;
}

namespace {

// Moves the span [from, to) the least distance that puts it inside [low, high).
double nudgeInto(double from, double to, double low, double high) {
  // A span wider than the range is centred on it. Example: [0, 10) into [2, 6) gives (2 + 6 - 0 -
  // 10) / 2 = -1, moving it to [-1, 9) with its midpoint at 4.
  if (to - from > high - low) return (low + high - from - to) / 2;
  if (from < low) return low - from;
  if (to > high) return high - to;
  return 0;
}

}  // namespace

TextPlacement fitText(const QString& text, const QFont& font, const QRectF& cell,
                      const QRectF& clear, Align align) {
  return fitInk(inkBounds(text, font), QFontMetricsF(font).horizontalAdvance(text),
                designedAscentPixels(font), cell, clear, align);
}

TextPlacement fitInk(const QRectF& ink, double advance, double ascent, const QRectF& cell,
                     const QRectF& clear, Align align) {
  TextPlacement t;
  const QRectF room =
      clear.adjusted(kInkMarginPixels, kInkMarginPixels, -kInkMarginPixels, -kInkMarginPixels);
  // Blank text or no room left inside the margins: drawn unscaled with its baseline at the cell's
  // top plus the ascent.
  if (ink.isEmpty() || room.width() <= 0 || room.height() <= 0) {
    t.origin = QPointF(cell.left(), cell.top() + ascent);
    return t;
  }
  // Capped at 1, so text only shrinks. Example: ink 200 pixels wide in room 150 wide gives 0.75.
  t.scaleX = std::min(1.0, room.width() / ink.width());
  t.scaleY = std::min(1.0, room.height() / ink.height());
  // A text squeezed past what still reads as its face loses height as well.
  if (t.scaleX < kNarrowestCondense) t.scaleY = std::min(t.scaleY, t.scaleX / kNarrowestCondense);

  const double width = ink.width() * t.scaleX;
  double x = 0;  // the origin
  switch (align) {
    case Align::Left: x = clear.left(); break;
    // The end of the scaled advance is put at the clear area's right edge.
    case Align::Right: x = clear.right() - advance * t.scaleX; break;
    // Centring places the ink, not the advance, in the middle of the room.
    case Align::Center: x = room.left() + (room.width() - width) / 2 - ink.left() * t.scaleX; break;
  }
  // After alignment, the scaled ink is still moved inside the room, so a left or right placement
  // cannot cross the margins.
  x += nudgeInto(x + ink.left() * t.scaleX, x + ink.right() * t.scaleX, room.left(), room.right());
  double y = cell.top() + ascent;
  y += nudgeInto(y + ink.top() * t.scaleY, y + ink.bottom() * t.scaleY, room.top(), room.bottom());
  t.origin = QPointF(x, y);
  // The scaled ink rectangle at its final place.
  t.ink =
      QRectF(x + ink.left() * t.scaleX, y + ink.top() * t.scaleY, width, ink.height() * t.scaleY);
  return t;
}
