/*
 * Draws the program's own pictures with QPainter into RGB32 images sized to the design size times
 * the scale. Each painter is scaled, so every shape is given in design pixels. artwork picks the
 * drawing by name and falls back to a scale of 1 for a zero, negative or NaN scale.
 */
#include "gui/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// An empty picture `scale` times the design size, with a painter that draws in design
// pixels.
QImage canvas(int width, int height, double scale) {
  // Each side is rounded to the nearest pixel: 398 x 208 at scale 1.5 gives 597 x 312. An RGB32
  // QImage starts with unset pixels, so each drawing must cover its whole area.
  return QImage(static_cast<int>(std::lround(width * scale)),
                static_cast<int>(std::lround(height * scale)), QImage::Format_RGB32);
}

QImage startupArtwork(double scale) {
  QImage image = canvas(398, 208, scale);
  QPainter p(&image);
  p.scale(scale, scale);
  p.setRenderHint(QPainter::Antialiasing);
  // Evening sky over a platform.
  QLinearGradient sky(0, 0, 0, 140);
  sky.setColorAt(0, QColor(40, 60, 120));
  sky.setColorAt(1, QColor(240, 170, 110));
  // The sky and the ground together cover all 208 design rows, which leaves no unset pixel in the
  // canvas.
  p.fillRect(0, 0, 398, 140, sky);
  p.fillRect(0, 140, 398, 68, QColor(90, 90, 95));
  // Platform roof on its pillars.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 60, 70));
  p.drawRect(0, 40, 398, 12);
  for (int x = 30; x < 398; x += 90) p.drawRect(x, 52, 6, 88);
  // The train standing at the platform.
  p.setBrush(QColor(235, 235, 230));
  p.drawRoundedRect(20, 92, 360, 44, 8, 8);
  p.setBrush(QColor(30, 120, 60));
  p.drawRect(20, 120, 360, 6);
  p.setBrush(QColor(70, 110, 150));
  for (int x = 40; x < 360; x += 52) p.drawRect(x, 100, 30, 14);
  // Rails.
  p.setBrush(QColor(150, 150, 155));
  p.drawRect(0, 150, 398, 3);
  p.drawRect(0, 170, 398, 3);
  p.setBrush(QColor(110, 80, 60));
  for (int x = 4; x < 398; x += 14) p.drawRect(x, 153, 5, 17);
  // A departure board hanging from the roof.
  p.setBrush(QColor(20, 20, 20));
  p.drawRect(150, 56, 98, 26);
  p.setPen(QColor(255, 200, 80));
  QFont font("Noto Sans CJK JP");
  font.setPixelSize(14);
  font.setBold(true);
  p.setFont(font);
  // The name is centred in the same rectangle the board was drawn in.
  p.drawText(QRect(150, 56, 98, 26), Qt::AlignCenter, "Tovarek");
  return image;
}

QImage bellStartImage(double scale) {
  QImage image = canvas(20, 20, scale);
  // The fill comes before the painter starts, so the corners around the circle take the background
  // colour.
  image.fill(QColor(230, 230, 230));
  QPainter p(&image);
  p.scale(scale, scale);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(120, 20, 20));
  p.setBrush(QColor(220, 40, 40));
  p.drawEllipse(QRectF(3, 3, 14, 14));
  return image;
}

QImage bellStopImage(double scale) {
  QImage image = canvas(20, 20, scale);
  image.fill(QColor(230, 230, 230));
  QPainter p(&image);
  p.scale(scale, scale);
  p.setPen(QColor(20, 20, 80));
  p.setBrush(QColor(40, 60, 200));
  p.drawRect(4, 4, 12, 12);
  return image;
}

}  // namespace

QImage artwork(std::string_view name, double scale) {
  // !(scale > 0) also catches NaN, which a test for scale <= 0 would let through.
  if (!(scale > 0)) scale = 1;
  if (name == "startup") return startupArtwork(scale);
  if (name == "bellStart") return bellStartImage(scale);
  if (name == "bellStop") return bellStopImage(scale);
  // Any other name gets a null QImage, which a caller can tell by isNull.
  return {};
}
