#pragma once
// Fits one line of a board cell's or label's text into its element as the designed font
// would sit there: the stand-in fonts (Noto Sans CJK JP, DSEG7) are taller and wider than
// the Windows faces the layouts name, so their ink is measured, condensed or shrunk just
// enough to stand whole inside the cell, and placed by the element's alignment on the
// baseline the designed face would use. Everything is in design pixels (96 dots per inch,
// the element's own top left at 0, 0); a window shown larger scales the result as a whole.
// UI thread only (QFont measurement).
#include <QFont>
#include <QRectF>
#include <QString>
#include <string>

#include "platform/elements.h"

struct TextPlacement {
  QPointF origin;     // where the baseline begins
  double scaleX = 1;  // applied to the text about the origin
  double scaleY = 1;
  QRectF ink;  // where the text's ink lands; empty for a text without ink
};

// The ink of `text` in `font` with the baseline's start at 0, 0 (so its top is negative).
QRectF inkBounds(const QString& text, const QFont& font);

// Where the designed face puts its baseline below the top of its line, in pixels: the
// Windows Japanese faces (and the layouts' digital face) keep 86 % of the em above it.
double designedAscentPixels(const QFont& font);

// `cell` is the element's inside (within its border); `clear` the part of it that no
// element stacked above covers. The ink stays one pixel inside `clear`.
TextPlacement fitText(const QString& text, const QFont& font, const QRectF& cell,
                      const QRectF& clear, Align align);
// The same for a text already measured: its ink (as inkBounds gives it), its advance and
// the designed face's ascent, all in pixels.
TextPlacement fitInk(const QRectF& ink, double advance, double ascent, const QRectF& cell,
                     const QRectF& clear, Align align);

// Text narrower than this share of its natural width would no longer read as the same
// face: past it the text is shrunk in height too.
inline constexpr double kNarrowestCondense = 0.55;
// The designed faces' baseline, as a share of the em below the line's top.
inline constexpr double kDesignedAscentEm = 0.86;
// Room kept between the ink and the edge it must not reach.
inline constexpr double kInkMarginPixels = 1.0;
