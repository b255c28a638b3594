#pragma once
// The station picture at the window's scale, kept as its own opaque copy: when a part of
// the picture changes only that part is scaled again, each pixel as a smooth scale of the
// whole picture gives it, and no worker thread is woken for it. Enlarged, the copy is
// blended here a line at a time, each level rounded to the nearest; shrunk, Qt's painter
// does it. A part that changes on every pass (a moving train) is blended straight into the
// window as it is painted, not into the copy and then copied again. Rectangles are in
// design pixels on the way in and in the copy's pixels on the way out. UI thread only.
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <vector>

#include "gui/design_scale.h"

class ScaledPicture {
 public:
  // Scales `picture` (RGB32) whole at `scale`.
  void rescale(const QImage& picture, DesignScale scale);
  // `changed` of the picture is scaled again, with the pixels around it that smoothing
  // blends in, each copy pixel once however many changes overlap it; returns the copy's
  // pixels that may have changed.
  QRegion update(const QImage& picture, const QRegion& changed);
  // As update(), but the copy is left behind where it changed: paint() scales that part
  // when it is shown. Returns the copy's pixels that may have changed.
  QRegion markChanged(const QImage& picture, const QRegion& changed);
  // Shows `part` of the copy at the same place in the painter's coordinates, opaque, the
  // parts left behind scaled afresh from `picture`.
  void paint(QPainter& p, const QImage& picture, const QRect& part);

  // Whether paintStraight() can show this picture: it is enlarged, or at its own size.
  bool paintsStraight(const QImage& picture) const;
  // As paint(), straight into a 32-bit image: `shown` (the copy's pixels, each inside
  // `into` once moved by `origin`) lands at `origin` and on.
  void paintStraight(const QImage& picture, const QRegion& shown, QImage& into, QPoint origin);

  // The copy, where paint() has not left it behind.
  const QImage& image() const { return copy_; }

 private:
  // Where a line of the copy takes its two picture pixels from, and how much of the second
  // (0 to 256 of 256).
  struct Tap {
    int first = 0;
    int second = 0;
    std::uint32_t weight = 0;
    std::uint32_t shares = 0;  // the weight above 256 − weight, 16 bits each
  };

  QRegion grown(const QImage& picture, const QRegion& changed) const;
  void scaleInto(const QImage& picture, const QRect& target);
  void paintInto(const QImage& picture, const QRect& target);
  // Blends `target` of the copy's pixels into `into`, where copy pixel (0, 0) lands at
  // `origin`.
  void blendInto(const QImage& picture, const QRect& target, QImage& into, QPoint origin);

  QImage copy_;
  DesignScale scale_;
  std::vector<Tap> columns_;                 // one for each column of the copy
  std::vector<std::uint32_t> columnShares_;  // each column's shares, once for each channel
  std::vector<Tap> rows_;                    // one for each row of the copy
  // Two picture lines stretched to the copy's width, four channels of 15 bits a pixel,
  // and which lines they are.
  std::vector<std::uint16_t> upper_, lower_;
  int upperLine_ = -1, lowerLine_ = -1;
  QRegion behind_;  // copy pixels older than the picture: shown, but not kept
};
