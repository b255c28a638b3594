/*
 * Converts between the main window's design pixels and widget pixels at `factor`, rounding each
 * edge on its own so sizes follow from rounded edges; `fitFactor` picks the factor.
 */
#include "gui/design_scale.h"

#include <algorithm>
#include <cmath>

int DesignScale::edge(double design) const {
  return static_cast<int>(std::lround(design * factor));
}

// Edges are rounded in window coordinates before the parent's rounded origin is subtracted: at
// factor 1.5 a cell from 1 to 2 spans 2..3 and its neighbour from 2 starts at 3, so they meet.
QRect DesignScale::place(const QRect& design, QPoint parentOrigin) const {
  const int left = edge(design.left()), top = edge(design.top());
  const int right = edge(design.left() + design.width());
  const int bottom = edge(design.top() + design.height());
  return QRect(left - edge(parentOrigin.x()), top - edge(parentOrigin.y()), right - left,
               bottom - top);
}

QRect DesignScale::cover(const QRectF& design) const {
  const int left = static_cast<int>(std::floor(design.left() * factor));
  const int top = static_cast<int>(std::floor(design.top() * factor));
  const int right = static_cast<int>(std::ceil(design.right() * factor));
  const int bottom = static_cast<int>(std::ceil(design.bottom() * factor));
  return QRect(left, top, right - left, bottom - top);
}

// A zero or negative factor yields an empty rectangle instead of dividing by it.
QRect DesignScale::designCover(const QRectF& widget) const {
  if (factor <= 0) return {};
  const int left = static_cast<int>(std::floor(widget.left() / factor));
  const int top = static_cast<int>(std::floor(widget.top() / factor));
  const int right = static_cast<int>(std::ceil(widget.right() / factor));
  const int bottom = static_cast<int>(std::ceil(widget.bottom() / factor));
  return QRect(left, top, right - left, bottom - top);
}

QSize DesignScale::size(QSize design) const {
  return QSize(edge(design.width()), edge(design.height()));
}

// An empty size on either side gives 1; otherwise the smaller ratio wins: 909x573 in 1818x573
// gives min(2, 1) = 1.
double fitFactor(QSize design, QSize room) {
  if (design.isEmpty() || room.isEmpty()) return 1;
  return std::min(static_cast<double>(room.width()) / design.width(),
                  static_cast<double>(room.height()) / design.height());
}
