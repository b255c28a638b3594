/*
 * Converts a layout's twips, BGR colours, fonts and alignments into Qt pixels, QColor, QFont and
 * alignment flags, and picks a whole-window scale from the screen's logical dots per inch.
 */
#include "gui/element_style.h"

#include <QScreen>
#include <algorithm>
#include <cmath>

#include "gui/design_scale.h"

QColor colourFromBgr(std::uint32_t bgr) {
  // The low byte is red and the high byte blue, so 0x0000FF gives pure red.
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

int pixelsFromTwips(int twips) {
  // At 15 twips per pixel, 22 twips gives 1.47 and so 1 pixel, while 23 gives 1.53 and so 2.
  return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel)));
}

QRect pixelRect(const TwipRect& r) {
  return QRect(pixelsFromTwips(r.left), pixelsFromTwips(r.top), pixelsFromTwips(r.width),
               pixelsFromTwips(r.height));
}

QRect pixelRect(const TwipRect& r, double scale) {
  return DesignScale{scale}.place(pixelRect(r), QPoint(0, 0));
}

QString fontFamilyFor(FontLook look) {
  if (look == FontLook::Digital) return kDigitalFamily;
  // One Japanese sans with the full character set reads best for every other look.
  return kSansFamily;
}

QFont fontFor(const Font& f, double scale) {
  QFont font;
  const FontLook look = fontLook(f);
  font.setFamilies({fontFamilyFor(look), kSansFamily});
  // Points at 96 dots per inch. A 9-point font at scale 1 gives 12 pixels, and the size never
  // drops below 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.points * 96.0 / 72.0 * scale))));
  if (look == FontLook::HeavySans)
    font.setWeight(QFont::Black);
  else
    font.setWeight(f.bold ? QFont::Bold : QFont::Normal);
  return font;
}

double windowScale(const QScreen* screen) {
  if (!screen) return 1;
  // 120 dpi gives 1.25 (5 quarters). 72 dpi gives 0.75, which is raised to 1.
  const double quarters = std::round(screen->logicalDotsPerInch() / 96.0 * 4);
  return std::max(1.0, quarters / 4);
}

Qt::Alignment alignmentFor(Align a) {
  switch (a) {
    case Align::Left: return Qt::AlignLeft | Qt::AlignTop;
    case Align::Center: return Qt::AlignHCenter | Qt::AlignTop;
    case Align::Right: return Qt::AlignRight | Qt::AlignTop;
  }
  return Qt::AlignLeft | Qt::AlignTop;
}
