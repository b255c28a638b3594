#pragma once
// How a window element looks on Qt: twips (15 per pixel) to pixels, 0xBBGGRR colours to
// QColor, and the Windows fonts the layouts name to the nearest installed ones, sized in
// points at 96 dots per inch so text fits its cells as designed; a window drawn `scale`
// times its design size gets its rectangles and fonts that much larger. UI thread only.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QScreen;
#include <cstdint>
#include <string>

#include "platform/elements.h"

QColor colourFromBgr(std::uint32_t bgr);
// Rounded to the nearest pixel, halves away from zero.
int pixelsFromTwips(int twips);
QRect pixelRect(const TwipRect& r);
// The rectangle in a window drawn `scale` times its design size, edges rounded.
QRect pixelRect(const TwipRect& r, double scale);
// The installed family that stands in for a layout's font.
QString fontFamilyFor(FontLook look);
// The layout's font at 96 dots per inch; the heavy sans gets the heaviest weight there is.
QFont fontFor(const Font& f, double scale = 1);
// How much larger than designed the start-up and settings windows are drawn on `screen`:
// the part of its logical dots per inch over 96 that Qt's device pixel ratio has not
// already taken, in quarter steps, never below 1.
double windowScale(const QScreen* screen);
Qt::Alignment alignmentFor(Align a);

inline constexpr const char* kSansFamily = "Noto Sans CJK JP";
inline constexpr const char* kDigitalFamily = "DSEG7 Classic";
