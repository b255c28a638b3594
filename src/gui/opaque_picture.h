#pragma once
// Station pictures keep their pixels as 0x00RRGGBB, which Qt's RGB32 images copy as they
// are. Where the window's backing store has an alpha channel (Wayland, or a grab into a
// pixmap) such pixels would read as see-through; this fills black beneath what was already
// painted, so they show opaque in their own colours. Nothing is done where the backing
// store has no alpha (X11). UI thread only.
#include <QPainter>
#include <QRectF>

// `rect` in the painter's coordinates, after the pictures inside it have been drawn.
void makeOpaque(QPainter& p, const QRectF& rect);
