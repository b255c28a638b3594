#pragma once
// Scales a picture smoothly (bilinear, pixel centres mapped onto pixel centres) into part
// of a larger or smaller copy. Each copied pixel is worked out from its own place in the
// whole copy, so parts scaled at different times meet exactly as if the whole had been
// scaled at once. Pictures are RGB32; `factor` is copy pixels per picture pixel. Any
// thread; pure.
#include <QImage>
#include <QRect>

// Writes `part` (copy pixels, inside `copy`) of `picture` scaled `factor` times.
void scaleSmoothly(const QImage& picture, double factor, QImage& copy, const QRect& part);
