/*
 * Picks a home screen for a remembered window rectangle, then shrinks and moves the rectangle
 * until it lies wholly on that screen.
 */
#include "gui/window_place.h"

#include <algorithm>

namespace {

qint64 overlap(const QRect& a, const QRect& b) {
  const QRect both = a.intersected(b);
  return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

}  // namespace

QRect placeOnScreens(const QRect& wanted, const QList<QRect>& screens) {
  if (screens.isEmpty() || !wanted.isValid()) return wanted;
  const QRect* home = nullptr;
  for (const QRect& s : screens)
    if (s.contains(wanted.center())) {
      home = &s;
      break;
    }
  if (!home) {
    qint64 best = 0;
    for (const QRect& s : screens)
      if (const qint64 o = overlap(s, wanted); o > best) {
        best = o;
        home = &s;
      }
  }
  if (!home) home = &screens.front();
  const QSize size(std::min(wanted.width(), home->width()),
                   std::min(wanted.height(), home->height()));
  // With the size already capped, the upper bound is never below the lower. For example, on a
  // screen from 0 to 1920 a width of 800 puts x within 0..1120.
  const int x = std::clamp(wanted.x(), home->left(), home->left() + home->width() - size.width());
  const int y = std::clamp(wanted.y(), home->top(), home->top() + home->height() - size.height());
  return QRect(QPoint(x, y), size);
}
