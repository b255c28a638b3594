#include "gui/opaque_picture.h"

#include <QImage>
#include <QPaintEngine>
#include <QPixmap>
#include <QRegion>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// Copies `n` pixels with their alpha made whole, four at a time where the processor can.
void setOpaque(std::uint32_t* out, const std::uint32_t* in, int n) {
  int x = 0;
#ifdef __SSE2__
  const __m128i whole = _mm_set1_epi32(static_cast<int>(0xff000000u));
  for (; x + 4 <= n; x += 4) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(four, whole));
  }
#endif
  for (; x < n; ++x) out[x] = in[x] | 0xff000000u;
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

DirectImage directImage(QPainter& p) {
  QPaintEngine* engine = p.paintEngine();
  QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return {};
  auto* image = static_cast<QImage*>(device);
  const QImage::Format f = image->format();
  const QTransform shift = p.deviceTransform();
  if ((f != QImage::Format_RGB32 && f != QImage::Format_ARGB32_Premultiplied &&
       f != QImage::Format_ARGB32) ||
      shift.type() > QTransform::TxTranslate || shift.dx() != static_cast<int>(shift.dx()) ||
      shift.dy() != static_cast<int>(shift.dy()) || p.hasClipping() || !image->isDetached())
    return {};
  return {image, QPoint(static_cast<int>(shift.dx()), static_cast<int>(shift.dy())),
          engine->systemClip()};
}

void copyOpaque(QPainter& p, QPoint at, const QImage& picture, const QRect& source) {
  const QRect from = source & picture.rect();
  if (from.isEmpty()) return;
  const DirectImage direct = directImage(p);
  QImage* target = direct.image;
  if (!target || (picture.format() != QImage::Format_RGB32 &&
                  picture.format() != QImage::Format_ARGB32_Premultiplied)) {
    p.drawImage(at, picture, from);
    makeOpaque(p, QRect(at, from.size()));
    return;
  }
  // Where the picture lands in the image, and how far a pixel there is from its source.
  const QPoint origin = at + direct.shift;
  const QRect landing = QRect(origin, from.size()) & target->rect();
  const QRegion inside = direct.clip.isEmpty() ? QRegion(landing) : direct.clip & landing;
  copyRowsOpaque(*target, inside, from.topLeft() - origin, picture);
}

void copyRowsOpaque(QImage& target, const QRegion& inside, QPoint toSource, const QImage& picture) {
  // Into an image without alpha, or from a picture whose alpha is already whole, rows copy
  // as they are.
  const bool opaqueTarget = target.format() == QImage::Format_RGB32 ||
                            picture.format() == QImage::Format_ARGB32_Premultiplied;
  for (const QRect& r : inside) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      const auto* in =
          reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y + toSource.y())) +
          r.left() + toSource.x();
      auto* out = reinterpret_cast<std::uint32_t*>(target.scanLine(y)) + r.left();
      if (opaqueTarget) {
        std::memcpy(out, in, static_cast<std::size_t>(r.width()) * sizeof *out);
      } else {
        setOpaque(out, in, r.width());
      }
    }
  }
}
