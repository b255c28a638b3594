#pragma once
// The main window's picture shown at `factor` times its design size (909 x 573 pixels at
// 96 dots per inch): where design pixels land on the widgets. Elements are placed by
// their edges in the whole window, each edge rounded to the nearest pixel, so cells that
// meet by design still meet and a child never drifts from its container. Any thread; pure.
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>

struct DesignScale {
  double factor = 1;

  // A design x or y in the window, on the widgets.
  int edge(double design) const;
  // Where a child whose design rectangle in the window is `design` stands inside a parent
  // whose design top left in the window is `parentOrigin`.
  QRect place(const QRect& design, QPoint parentOrigin) const;
  // Every widget pixel that a design rectangle touches, edges rounded outwards.
  QRect cover(const QRectF& design) const;
  // Every design pixel that a widget rectangle touches, edges rounded outwards.
  QRect designCover(const QRectF& widget) const;
  QSize size(QSize design) const;
};

// The largest factor that shows `design` whole inside `room`, the picture kept in
// proportion.
double fitFactor(QSize design, QSize room);
