#pragma once
// Station pictures keep their pixels as 0x00RRGGBB, which Qt's RGB32 images copy as they
// are. Where the window's backing store has an alpha channel (Wayland, or a grab into a
// pixmap) such pixels would read as see-through; this fills black beneath what was already
// painted, so they show opaque in their own colours. Nothing is done where the backing
// store has no alpha (X11). UI thread only.
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QRegion>

// `rect` in the painter's coordinates, after the pictures inside it have been drawn.
void makeOpaque(QPainter& p, const QRectF& rect);

// Shows `source` of an RGB32 `picture`, or of an opaque premultiplied one, at `at` in the
// painter's coordinates, opaque. Where
// the painter draws into an image of 32-bit pixels under a plain shift (a window's backing
// store) the rows are copied straight in, inside the painter's clip, and no worker thread
// is woken; anywhere else the painter draws it.
void copyOpaque(QPainter& p, QPoint at, const QImage& picture, const QRect& source);

// Copies the pixels of `inside` (the target's coordinates) from `picture`, `toSource` away,
// opaque. `target` is a 32-bit image; `inside` lies within it and, moved, within `picture`.
void copyRowsOpaque(QImage& target, const QRegion& inside, QPoint toSource, const QImage& picture);

// The image a painter draws into, where its rows may be written straight: a 32-bit image
// under a whole-pixel shift, with no clip of the painter's own. `clip` is the part of the
// image the painter may touch (empty: all of it), `shift` takes the painter's coordinates
// to the image's. `image` is null where the painter must draw instead.
struct DirectImage {
  QImage* image = nullptr;
  QPoint shift;
  QRegion clip;
};
DirectImage directImage(QPainter& p);
