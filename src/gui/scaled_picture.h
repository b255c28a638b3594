#pragma once
// The station picture at the window's scale, kept as its own copy: when a part of the
// picture changes only that part is scaled again, each pixel exactly as a smooth scale of
// the whole picture gives it, and no worker thread is woken for it. Rectangles are in
// design pixels on the way in and in the copy's pixels on the way out. UI thread only.
#include <QImage>
#include <QRect>

#include "gui/design_scale.h"

class ScaledPicture {
 public:
  // Scales `picture` whole at `scale`; the picture's pixels must outlive the copy's use.
  void rescale(const QImage& picture, DesignScale scale);
  // `changed` of the picture is scaled again, with the pixels around it that smoothing
  // blends in; returns the copy's pixels that may have changed.
  QRect update(const QImage& picture, const QRect& changed);

  const QImage& image() const { return copy_; }

 private:
  void scaleInto(const QImage& picture, const QRect& target);

  QImage copy_;
  DesignScale scale_;
};
