#include "gui/scaled_picture.h"

#include <QPainter>
#include <algorithm>

namespace {

// Qt's painter hands a fill of 96 lines or more to its worker threads and waits for them;
// at most this many lines at a time it does the work itself.
constexpr int kLinesAtOnce = 64;

}  // namespace

void ScaledPicture::rescale(const QImage& picture, DesignScale scale) {
  scale_ = scale;
  const QSize size = scale.size(picture.size());
  if (copy_.size() != size) copy_ = QImage(size, QImage::Format_RGB32);
  copy_.fill(Qt::black);
  scaleInto(picture, copy_.rect());
}

QRect ScaledPicture::update(const QImage& picture, const QRect& changed) {
  // One design pixel more on every side: smoothing blends each pixel into its neighbours.
  const QRect design = changed.adjusted(-1, -1, 1, 1) & picture.rect();
  if (design.isEmpty()) return {};
  const QRect target = scale_.cover(design) & copy_.rect();
  scaleInto(picture, target);
  return target;
}

void ScaledPicture::scaleInto(const QImage& picture, const QRect& target) {
  if (picture.isNull() || target.isEmpty()) return;
  QPainter p(&copy_);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  // Always the whole picture under one transform, clipped: a pixel comes out the same
  // whichever part of the copy is being renewed.
  const QRectF whole(0, 0, picture.width() * scale_.factor, picture.height() * scale_.factor);
  for (int top = target.top(); top <= target.bottom(); top += kLinesAtOnce) {
    p.setClipRect(QRect(target.left(), top, target.width(),
                        std::min(kLinesAtOnce, target.bottom() + 1 - top)));
    p.drawImage(whole, picture);
  }
}
