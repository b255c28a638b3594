#include "gui/scaled_picture.h"

#include <gtest/gtest.h>

#include <QPaintEngine>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gui/opaque_picture.h"

namespace {

// Like the station's pictures, 0x00RRGGBB: the spare byte left empty.
QImage noise(QSize size, quint32 seed) {
  QImage image(size, QImage::Format_RGB32);
  QRandomGenerator random(seed);
  for (int y = 0; y < size.height(); ++y) {
    auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) row[x] = random.generate() & 0xffffffu;
  }
  return image;
}

// The whole picture smoothly scaled in one go, as Qt's painter draws it.
QImage paintedWhole(const QImage& picture, DesignScale scale) {
  QImage out(scale.size(picture.size()), QImage::Format_RGB32);
  out.fill(Qt::black);
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRectF(0, 0, picture.width() * scale.factor, picture.height() * scale.factor),
              picture);
  return out;
}

// The whole picture blended exactly: each pixel of the copy from the four picture pixels
// around the point under its centre, the picture's edge pixels standing beyond it.
QImage blendedWhole(const QImage& picture, DesignScale scale) {
  QImage out(scale.size(picture.size()), QImage::Format_RGB32);
  const auto tap = [&](int i, int size, int& first, int& second) {
    const double at = (i + 0.5) / scale.factor - 0.5;
    first = static_cast<int>(std::floor(at));
    const double share = at - first;
    second = std::clamp(first + 1, 0, size - 1);
    first = std::clamp(first, 0, size - 1);
    return share;
  };
  for (int y = 0; y < out.height(); ++y) {
    int top, bottom;
    const double down = tap(y, picture.height(), top, bottom);
    for (int x = 0; x < out.width(); ++x) {
      int left, right;
      const double across = tap(x, picture.width(), left, right);
      int channels[3];
      for (int c = 0; c < 3; ++c) {
        const auto level = [&](int px, int py) {
          return (picture.pixel(px, py) >> (8 * c)) & 0xff;
        };
        const double v =
            (level(left, top) * (1 - across) + level(right, top) * across) * (1 - down) +
            (level(left, bottom) * (1 - across) + level(right, bottom) * across) * down;
        channels[c] = static_cast<int>(std::lround(v));
      }
      out.setPixel(x, y, qRgb(channels[2], channels[1], channels[0]));
    }
  }
  return out;
}

// The largest difference of one channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q))});
    }
  return worst;
}

// A copy renewed only where the picture changed is the whole picture scaled afresh, at
// sizes a window takes, for changes in the middle, at the edges and across more lines
// than Qt's painter takes at once. Enlarged, each pixel is within a level of the exact
// blend; Qt's own smooth scale, which drops its remainders as it goes, is about a level
// darker than that and up to four levels off on noise of full contrast. Shrunk, the copy
// is Qt's.
TEST(ScaledPicture, RenewedPartsMatchAWholeSmoothScale) {
  struct Case {
    const char* name;
    double factor;
    QRect changed;
  };
  const Case cases[] = {
      {"a small change, half as large again", 1.5, {40, 30, 6, 3}},
      {"a train's width, 1920 x 1080", 1.885, {10, 50, 150, 20}},
      {"at the left and top edges, twice", 2, {0, 0, 9, 7}},
      {"at the right and bottom edges, 4K", 3.77, {150, 95, 10, 5}},
      {"taller than the painter's band, 4K", 3.77, {70, 2, 30, 90}},
      {"a single pixel, shrunk", 0.6, {80, 40, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DesignScale scale{c.factor};
    QImage picture = noise(QSize(160, 100), 7);
    ScaledPicture scaled;
    const auto expectWhole = [&] {
      // Opaque everywhere, so it copies into a backing store with alpha as it is.
      int seeThrough = 0;
      for (int y = 0; y < scaled.image().height(); ++y)
        for (int x = 0; x < scaled.image().width(); ++x)
          seeThrough += qAlpha(scaled.image().pixel(x, y)) != 255;
      EXPECT_EQ(seeThrough, 0);
      if (c.factor >= 1) {
        EXPECT_LE(largestDifference(scaled.image(), blendedWhole(picture, scale)), 1);
        EXPECT_LE(largestDifference(scaled.image(), paintedWhole(picture, scale)), 5);
      } else {
        EXPECT_LE(largestDifference(scaled.image(), paintedWhole(picture, scale)), 1);
      }
    };
    scaled.rescale(picture, scale);
    ASSERT_EQ(scaled.image().size(), scale.size(picture.size()));
    expectWhole();

    const QImage fresh = noise(c.changed.size(), 11);
    QPainter(&picture).drawImage(c.changed.topLeft(), fresh);
    const QRegion renewed = scaled.update(picture, c.changed);
    EXPECT_TRUE(renewed.contains(scale.cover(c.changed) & scaled.image().rect()));
    expectWhole();
  }
}

// However a change reaches the window, blended straight into it as it is painted or
// through the copy, the window shows the picture as it is now: after two changes, the first
// painted only in part before the second came, the window is the whole picture scaled
// afresh, also where the same lines were painted again after another change; so is a later
// repaint of the whole window over a blank one, which finds no part of the copy left
// behind. Board cells the window's clip leaves out are never painted over.
TEST(ScaledPicture, TheWindowShowsThePictureAsItIsNow) {
  struct Case {
    const char* name;
    double factor;
    QImage::Format format;
    QPoint shift;
    bool clipped;
    QRegion cells = {};  // board cells over the view: the window leaves them out
  };
  const Case cases[] = {
      {"an X11 backing store, 4K", 3.77, QImage::Format_RGB32, {0, 0}, false},
      {"a child in a store with alpha", 1.5, QImage::Format_ARGB32_Premultiplied, {7, 5}, false},
      {"a painter with a clip of its own", 2, QImage::Format_ARGB32_Premultiplied, {0, 0}, true},
      {"shrunk", 0.6, QImage::Format_RGB32, {0, 0}, false},
      {"board cells over the changes, 1920 x 1080",
       1.885,
       QImage::Format_RGB32,
       {3, 0},
       false,
       QRegion(70, 40, 30, 20) + QRegion(120, 50, 14, 9) + QRegion(150, 30, 40, 60)},
      // The lines below the cell reach further left than those beside it, on a picture
      // line the two share.
      {"a board cell at the left of a change, 4K",
       3.77,
       QImage::Format_RGB32,
       {0, 0},
       false,
       QRegion(100, 80, 40, 13)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DesignScale scale{c.factor};
    QImage picture = noise(QSize(160, 100), 7);
    ScaledPicture scaled;
    scaled.rescale(picture, scale);
    const QRect copy = scaled.image().rect().translated(c.shift);
    const auto show = [&](QImage& window, const QRect& part) {
      if (!c.cells.isEmpty()) window.paintEngine()->setSystemClip(QRegion(window.rect()) - c.cells);
      QPainter p(&window);
      p.translate(c.shift);
      if (c.clipped) p.setClipRect(part);
      scaled.paint(p, picture, part);
    };
    const auto blank = [&] {
      QImage window(copy.bottomRight().x() + 1, copy.bottomRight().y() + 1, c.format);
      window.fill(Qt::red);
      return window;
    };
    QImage window = blank();
    show(window, scaled.image().rect());

    const QRect first(30, 20, 40, 12), second(60, 24, 40, 12);
    QPainter(&picture).drawImage(first.topLeft(), noise(first.size(), 11));
    const QRegion firstShown = scaled.markChanged(picture, first);
    const QRect half = firstShown.boundingRect();
    show(window, half.adjusted(0, 0, -half.width() / 2, 0));
    QPainter(&picture).drawImage(second.topLeft(), noise(second.size(), 13));
    const QRegion secondShown = scaled.markChanged(picture, second);
    for (const QRect& r : firstShown + secondShown) show(window, r);
    // The same lines painted again after the picture changed under them.
    const QRect last = secondShown.boundingRect();
    const QRect strip(last.left(), last.center().y(), last.width(), 2);
    for (const int seed : {17, 19}) {
      QPainter(&picture).drawImage(second.topLeft(), noise(second.size(), seed));
      scaled.markChanged(picture, second);
      show(window, strip);
    }
    for (const QRect& r : secondShown) show(window, r);

    ScaledPicture whole;
    whole.rescale(picture, scale);
    QImage expected = blank();
    {
      QPainter p(&expected);
      p.drawImage(copy.topLeft(), whole.image());
      for (const QRect& cell : c.cells) p.fillRect(cell, Qt::red);
    }
    EXPECT_EQ(largestDifference(window, expected), 0);
    QImage again = blank();
    show(again, scaled.image().rect());
    EXPECT_EQ(largestDifference(again, expected), 0);
    int seeThrough = 0;
    for (int y = copy.top(); y <= copy.bottom(); ++y)
      for (int x = copy.left(); x <= copy.right(); ++x)
        seeThrough += qAlpha(again.pixel(x, y)) != 255;
    EXPECT_EQ(seeThrough, 0);
  }
}

// The picture reaches the painter's image row by row, opaque, in the right place and
// inside the painter's clip, into the images a window's backing store may be; a painter
// that scales gets the same through drawing.
TEST(CopyOpaque, ThePictureLandsOpaqueWhereThePainterPutsIt) {
  struct Case {
    const char* name;
    QImage::Format format;
    QPoint shift;
    double zoom;
    QImage::Format picture = QImage::Format_RGB32;
  };
  const Case cases[] = {
      {"an X11 backing store", QImage::Format_RGB32, {0, 0}, 1},
      {"with an alpha channel", QImage::Format_ARGB32_Premultiplied, {0, 0}, 1},
      {"a child widget's place in its window", QImage::Format_ARGB32_Premultiplied, {7, 5}, 1},
      {"straight alpha", QImage::Format_ARGB32, {3, 0}, 1},
      {"a painter that scales", QImage::Format_ARGB32_Premultiplied, {0, 0}, 2},
      {"the scaled copy, already opaque",
       QImage::Format_ARGB32_Premultiplied,
       {7, 5},
       1,
       QImage::Format_ARGB32_Premultiplied},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The scaled copy's alpha is whole.
    const QImage picture = noise(QSize(20, 12), 3).convertToFormat(c.picture);
    QImage target(64, 48, c.format);
    target.fill(QColor(0x11, 0x22, 0x33));
    {
      QPainter p(&target);
      p.translate(c.shift);
      p.scale(c.zoom, c.zoom);
      copyOpaque(p, QPoint(4, 2), picture, QRect(2, 1, 10, 6));
    }
    for (int y = 0; y < target.height(); ++y)
      for (int x = 0; x < target.width(); ++x) {
        const QPoint design(static_cast<int>((x - c.shift.x()) / c.zoom) - 4 + 2,
                            static_cast<int>((y - c.shift.y()) / c.zoom) - 2 + 1);
        const bool inside = QRectF(c.shift + QPointF(4, 2) * c.zoom, QSizeF(10, 6) * c.zoom)
                                .contains(QPointF(x + 0.5, y + 0.5));
        const QRgb want = inside ? picture.pixel(design) | 0xff000000u : qRgb(0x11, 0x22, 0x33);
        ASSERT_EQ(target.pixel(x, y) | (c.format == QImage::Format_RGB32 ? 0xff000000u : 0), want)
            << x << "," << y;
      }
  }
}

}  // namespace
