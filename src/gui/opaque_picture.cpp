#include "gui/opaque_picture.h"

#include <QImage>
#include <QPaintEngine>
#include <QPixmap>

namespace {

bool hasAlpha(const QPainter& p) {
  const QPaintEngine* engine = p.paintEngine();
  const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (!device) return true;
  if (device->devType() == QInternal::Image)
    return static_cast<const QImage*>(device)->hasAlphaChannel();
  if (device->devType() == QInternal::Pixmap)
    return static_cast<const QPixmap*>(device)->hasAlphaChannel();
  return true;
}

}  // namespace

void makeOpaque(QPainter& p, const QRectF& rect) {
  if (!hasAlpha(p)) return;
  p.save();
  // Under a pixel of alpha 0 the black comes through whole and the pixel's own colour is
  // kept; under an opaque one nothing changes.
  p.setCompositionMode(QPainter::CompositionMode_DestinationOver);
  p.fillRect(rect, Qt::black);
  p.restore();
}
