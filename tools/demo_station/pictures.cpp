/*
 * Draws, with QPainter, the pictures a demo station needs and writes them out as 24-bit BMP files.
 * The pictures are train sides with doors shut and open, one background per period of the day, the
 * near platform, type badges, and mast, island and roof overlays. makePictures drives the work. It
 * draws each distinct train picture name once and passes every transparent drawing through
 * sideBySide, which puts the colours in the left half and a see-through mask in the right. It also
 * cuts the single roof drawing into overlays 4 and 5. Layout comes from track(), overlay() and the
 * Area constants, so the drawings line up with the rows and boxes they decorate.
 */
#include "pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <stdexcept>

namespace demo {

namespace {

// band is the wide stripe under the windows and band2 the thin stripe below it; Local and Express
// give both the same colour, so their stripe reads as one.
struct LiveryColours {
  QColor body, band, band2;
};
// A value outside the four liveries falls through to default-constructed colours.
LiveryColours colours(Livery l) {
  switch (l) {
    case Livery::Local: return {QColor(196, 202, 208), QColor(40, 110, 200), QColor(40, 110, 200)};
    case Livery::Rapid: return {QColor(200, 204, 206), QColor(236, 120, 20), QColor(40, 140, 70)};
    case Livery::Express: return {QColor(236, 226, 196), QColor(196, 30, 40), QColor(196, 30, 40)};
    case Livery::LimitedExpress:
      return {QColor(246, 246, 242), QColor(110, 40, 150), QColor(220, 170, 40)};
  }
  return {};
}

// Sizes are in pixels, not points, so text fits the fixed pixel boxes it is drawn into.
QFont japaneseFont(int pixelSize, bool bold = true) {
  QFont f("Noto Sans CJK JP");
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  return f;
}

// The alpha channel records what was painted; sideBySide later splits it into solid and
// see-through at half opacity.
QImage transparent(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  return img;
}

// One train side: cars with windows, doors, band, bogies, pantographs and cab ends.
QImage drawTrain(const DemoTrain& d, bool open) {
  // Car i spans x from i*car+1 to (i+1)*car-1, which leaves a 2-pixel gap between cars for the
  // gangway drawn at the end of the loop.
  const int w = d.spriteWidth(), h = d.spriteHeight(), car = track(d.board).carLength;
  const LiveryColours c = colours(d.livery);
  QImage img = transparent(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The body fills 14% to 84% of the height; the bogies and wheels hang below it and the
  // pantograph reaches up to row 1.
  const double top = h * 0.14, bottom = h * 0.84;
  const bool streamlined = d.livery == Livery::LimitedExpress;
  for (int i = 0; i < d.cars; ++i) {
    const double x0 = i * car + 1, x1 = (i + 1) * car - 1;
    const bool first = i == 0, last = i == d.cars - 1;
    QPainterPath body;
    // The nose takes 28% of the car. A one-car train counts as first, so only its left end is
    // rounded.
    if (streamlined && (first || last)) {
      const double nose = car * 0.28;
      if (first) {
        body.moveTo(x0 + nose, top);
        body.lineTo(x1, top);
        body.lineTo(x1, bottom);
        body.lineTo(x0, bottom);
        // The curve ends at the starting point, so this outline closes without closeSubpath.
        body.quadTo(x0, top + (bottom - top) * 0.45, x0 + nose, top);
      } else {
        body.moveTo(x0, top);
        body.lineTo(x1 - nose, top);
        body.quadTo(x1, top + (bottom - top) * 0.45, x1, bottom);
        body.lineTo(x0, bottom);
        body.closeSubpath();
      }
    } else {
      body.addRoundedRect(QRectF(x0, top, x1 - x0, bottom - top), h * 0.05, h * 0.05);
    }
    QLinearGradient shade(0, top, 0, bottom);
    shade.setColorAt(0, c.body.lighter(112));
    shade.setColorAt(0.5, c.body);
    shade.setColorAt(1, c.body.darker(125));
    p.fillPath(body, shade);
    p.setPen(QPen(c.body.darker(160), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    // Clipping to the body keeps the roof strip and the bands inside the curved nose; restore
    // lifts the clip before the doors and windows.
    p.save();
    p.setClipPath(body);
    // Roof and bands.
    p.fillRect(QRectF(x0, top, x1 - x0, h * 0.05), c.body.darker(140));
    p.fillRect(QRectF(x0, h * 0.60, x1 - x0, h * 0.075), c.band);
    p.fillRect(QRectF(x0, h * 0.685, x1 - x0, h * 0.025), c.band2);
    p.fillRect(QRectF(x0, h * 0.20, x1 - x0, h * 0.02), c.band);
    p.restore();
    // Doors: four on a commuter car, two on the long-distance types.
    const int doors = d.livery == Livery::LimitedExpress || d.livery == Livery::Express ? 2 : 4;
    const double doorW = car * (doors == 4 ? 0.075 : 0.085);
    // End cars of a streamlined train keep doors and windows back from the nose with a wider
    // margin.
    const double margin = car * (streamlined && (first || last) ? 0.34 : 0.12);
    std::vector<double> doorX;
    for (int k = 0; k < doors; ++k) {
      // Doors are spread evenly, the first at the left margin and the last with its right edge at
      // the right margin. For example, car 100 with 4 doors gives doorW 7.5, margin 12 and span
      // 98-24-7.5 = 66.5, so the doors start at x0+12, +34.2, +56.3 and +78.5.
      const double span = (x1 - x0) - 2 * margin - doorW;
      doorX.push_back(x0 + margin + span * (doors == 1 ? 0.5 : double(k) / (doors - 1)));
    }
    // Windows between the doors.
    const double winTop = h * 0.27, winBottom = h * 0.52;
    QLinearGradient glass(0, winTop, 0, winBottom);
    glass.setColorAt(0, QColor(120, 150, 175));
    glass.setColorAt(0.35, QColor(60, 80, 100));
    glass.setColorAt(1, QColor(35, 45, 60));
    // Edges come in pairs: the car's inner left edge, then each door's left-2 and right+2, then
    // the inner right edge. Reading them two at a time gives the gaps before, between and after
    // the doors, which is 5 window runs for 4 doors.
    std::vector<double> edges = {x0 + (streamlined && first ? margin : car * 0.05)};
    for (double dx : doorX) {
      edges.push_back(dx - 2);
      edges.push_back(dx + doorW + 2);
    }
    edges.push_back(x1 - (streamlined && last ? margin : car * 0.05));
    for (size_t k = 0; k + 1 < edges.size(); k += 2) {
      const double a = edges[k] + 2, b = edges[k + 1] - 2;
      // Runs under 4 pixels get no window. Otherwise panes are about 14% of a car wide, at least
      // one; a 20-pixel run on a 100-pixel car gives int(20/14) = 1 pane.
      if (b - a < 4) continue;
      const int panes = std::max(1, int((b - a) / (car * 0.14)));
      const double pw = (b - a) / panes;
      for (int q = 0; q < panes; ++q) {
        QRectF r(a + q * pw + 1, winTop, pw - 2, winBottom - winTop);
        p.setPen(QPen(QColor(70, 70, 75), 0.8));
        p.setBrush(glass);
        p.drawRoundedRect(r, 1.5, 1.5);
      }
    }
    for (double dx : doorX) {
      // Doors run from 25% of the height to one row above the body's bottom.
      QRectF door(dx, h * 0.25, doorW, bottom - h * 0.25 - 1);
      // An open door shows a lit interior with a centre grab pole; a shut one shows two leaves
      // split at the centre, each with its own window.
      if (open) {
        QLinearGradient inside(0, door.top(), 0, door.bottom());
        inside.setColorAt(0, QColor(250, 240, 205));
        inside.setColorAt(0.6, QColor(180, 170, 150));
        inside.setColorAt(1, QColor(90, 85, 80));
        p.fillRect(door, inside);
        p.fillRect(QRectF(door.left() + doorW * 0.45, door.top(), doorW * 0.1, door.height()),
                   QColor(150, 150, 150));  // the grab pole
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(door);
      } else {
        p.setPen(QPen(c.body.darker(170), 1));
        p.setBrush(c.body.darker(104));
        p.drawRect(door);
        p.drawLine(QPointF(door.center().x(), door.top()),
                   QPointF(door.center().x(), door.bottom()));
        p.setBrush(glass);
        p.drawRect(QRectF(door.left() + 1.5, winTop, doorW / 2 - 3, (winBottom - winTop) * 0.9));
        p.drawRect(
            QRectF(door.center().x() + 1.5, winTop, doorW / 2 - 3, (winBottom - winTop) * 0.9));
      }
    }
    // Cab ends: a front window and lights.
    auto cab = [&](bool left) {
      // Streamlined ends get no flat cab window, only the headlight at 73% of the height, 5% of a
      // car in from the end.
      const double cx = left ? x0 + 2 : x1 - car * 0.07 - 2;
      if (!streamlined) {
        p.setBrush(QColor(30, 40, 55));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(cx, h * 0.27, car * 0.07, h * 0.22));
      }
      p.setBrush(QColor(255, 250, 210));
      p.drawEllipse(QPointF(left ? x0 + car * 0.05 : x1 - car * 0.05, h * 0.73), h * 0.035,
                    h * 0.035);
    };
    if (first) cab(true);
    if (last) cab(false);
    // Bogies and wheels.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(45, 45, 48));
    p.drawRect(QRectF(x0 + car * 0.06, bottom, x1 - x0 - car * 0.12, h * 0.04));
    for (double bx : {x0 + car * 0.16, x1 - car * 0.16}) {
      p.setBrush(QColor(55, 55, 58));
      p.drawRect(QRectF(bx - car * 0.09, bottom + h * 0.02, car * 0.18, h * 0.09));
      p.setBrush(QColor(25, 25, 25));
      for (double wx : {bx - car * 0.05, bx + car * 0.05})
        p.drawEllipse(QPointF(wx, h - h * 0.075), h * 0.07, h * 0.07);
    }
    // A pantograph on every other car.
    if (i % 2 == 1) {
      p.setPen(QPen(QColor(70, 70, 70), std::max(1.0, h / 40.0)));
      const double mx = (x0 + x1) / 2, ph = top;
      p.drawLine(QPointF(mx - car * 0.08, ph), QPointF(mx, 1));
      p.drawLine(QPointF(mx + car * 0.08, ph), QPointF(mx, 1));
      p.drawLine(QPointF(mx - car * 0.1, 1), QPointF(mx + car * 0.1, 1));
    }
    // The gangway to the next car.
    if (!last) p.fillRect(QRectF(x1 - 1, h * 0.3, 3, h * 0.45), QColor(50, 50, 50));
  }
  return img;
}

// A type badge for a board row (70 x 26) that also reads whole in a spare row, whose cell
// shows only its left 65 x 25 pixels.
QImage drawBadge(Livery l) {
  // This image is opaque and never goes through sideBySide. The grey fill shows around the badge,
  // whose rounded rect with its 1-pixel pen reaches only x 63 and y 24, inside the 65 x 25 cell.
  QImage img(70, 26, QImage::Format_RGB32);
  img.fill(QColor(64, 64, 64));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // A livery outside the four cases leaves both colours default-constructed.
  QColor bg, fg;
  switch (l) {
    case Livery::Local: bg = QColor(20, 20, 20), fg = Qt::white; break;
    case Livery::Rapid: bg = QColor(232, 115, 12), fg = Qt::white; break;
    case Livery::Express: bg = QColor(210, 30, 36), fg = Qt::white; break;
    case Livery::LimitedExpress: bg = QColor(245, 245, 245), fg = QColor(200, 20, 30); break;
  }
  const QRectF badge(2.5, 1.5, 60, 22);
  p.setPen(QPen(QColor(200, 200, 200), 1));
  p.setBrush(bg);
  p.drawRoundedRect(badge, 4, 4);
  p.setPen(fg);
  p.setFont(japaneseFont(18));
  p.drawText(badge, Qt::AlignCenter, typeName(l));
  return img;
}

// The sky, the land and the lights of one period of the day.
struct Palette {
  // farCanopy colours the far platform's posts and roof; night switches several fixed colours in
  // the drawing functions and turns on the lit windows and lamp pools.
  QColor skyTop, skyLow;
  QColor farHills, nearHills;
  QColor farCanopy, concrete, platformFace, ground, gravel;
  bool night;
};

// Periods 0 and 1 are day; any other value gives the night palette.
Palette palette(int period) {
  switch (period) {
    case 0:  // early morning: a low sun behind a warm haze
      return {QColor(104, 156, 214), QColor(252, 212, 168),
              QColor(150, 162, 184), QColor(104, 136, 118),
              QColor(92, 100, 112),  QColor(184, 180, 170),
              QColor(118, 114, 106), QColor(112, 104, 94),
              QColor(146, 136, 122), false};
    case 1:  // midday: high and clear
      return {QColor(56, 124, 214),  QColor(178, 214, 244),
              QColor(132, 160, 186), QColor(88, 140, 92),
              QColor(96, 104, 116),  QColor(196, 194, 186),
              QColor(126, 122, 114), QColor(124, 116, 104),
              QColor(160, 150, 136), false};
    default:  // night: the town lit, the platforms under their lamps
      return {QColor(6, 10, 30),  QColor(34, 40, 76),
              QColor(20, 24, 42), QColor(14, 20, 28),
              QColor(40, 42, 50), QColor(120, 118, 112),
              QColor(58, 58, 60), QColor(40, 38, 37),
              QColor(64, 62, 60), true};
  }
}

// The row of the view where the far platform's floor takes the sign's posts.
constexpr int kFarPlatformFloorY = 88;

// The small displays' unlit LEDs, the back colour of the window's Text4 boxes.
const QColor kLedBlack(12, 12, 12);

// Area's right and bottom are one past the last pixel, so width and height are plain differences.
QRect rect(const Area& a) {
  return QRect(a.left, a.top, a.right - a.left, a.bottom - a.top);
}

// Ballast, sleepers and the two rails, the near rail's head at `railY` where the wheels stand.
void drawRails(QPainter& p, int railY, const Palette& c) {
  // The ballast is 11 rows, railY-5 to railY+5, with a darker shoulder from railY+3. Sleepers are
  // 4 pixels wide every 8, and the far rail is 3 rows above the near one.
  p.fillRect(QRect(0, railY - 5, kViewWidth, 11), c.gravel);
  p.fillRect(QRect(0, railY + 3, kViewWidth, 3), c.gravel.darker(115));
  const QColor sleeper = c.night ? QColor(48, 40, 34) : QColor(92, 74, 58);
  for (int x = 0; x < kViewWidth; x += 8) p.fillRect(x, railY - 1, 4, 3, sleeper);
  const QColor rail = c.night ? QColor(120, 122, 130) : QColor(186, 186, 190);
  p.fillRect(QRect(0, railY - 3, kViewWidth, 1), rail.darker(130));  // the far rail
  p.fillRect(QRect(0, railY, kViewWidth, 1), rail);
  p.fillRect(QRect(0, railY + 1, kViewWidth, 1), rail.darker(150));
}

// 星見台 with its reading, and its neighbours either way on the line's blue band.
void drawStationSign(QPainter& p, const Area& a, bool lit) {
  // The two posts start 2 rows above the board's bottom and run down to kFarPlatformFloorY, so the
  // sign stands on the far platform.
  const int w = a.right - a.left, h = a.bottom - a.top;
  const QColor post(86, 88, 94);
  for (int px : {a.left + 18, a.right - 22})
    p.fillRect(px, a.bottom - 2, 4, kFarPlatformFloorY - a.bottom + 2, post);
  p.setPen(QPen(QColor(70, 72, 78), 1));
  p.setBrush(lit ? QColor(255, 253, 240) : QColor(250, 250, 248));
  p.drawRect(QRectF(a.left + 0.5, a.top + 0.5, w - 1, h - 1));
  p.setPen(QColor(20, 20, 20));
  p.setFont(japaneseFont(18));
  // The sign is laid out in rows from its top: the name in 21 rows, the reading in 9, the blue
  // band at 30 to 33, and the neighbouring station names from row 33.
  p.drawText(QRectF(a.left, a.top + 1, w, 21), Qt::AlignCenter, "星見台");
  p.setFont(japaneseFont(8, false));
  p.drawText(QRectF(a.left, a.top + 21, w, 9), Qt::AlignCenter, "ほしみだい   Hoshimidai");
  const QColor band(30, 96, 190);
  p.fillRect(QRectF(a.left + 1, a.top + 30, w - 2, 4), band);
  p.setPen(QColor(30, 30, 30));
  p.setFont(japaneseFont(7, false));
  p.drawText(QRectF(a.left + 4, a.top + 33, w / 2, 8), Qt::AlignLeft | Qt::AlignVCenter,
             "← みなとちゅうおう");
  p.drawText(QRectF(a.left + w / 2, a.top + 33, w / 2 - 4, 8), Qt::AlignRight | Qt::AlignVCenter,
             "やまのべ →");
}

QImage drawBackground(int period) {
  const Palette c = palette(period);
  // The image is the window's full height. The ground fill covers the rows the view does not
  // reach, and the translate lets every coordinate below be given in view rows.
  QImage img(kViewWidth, kWindowHeight, QImage::Format_RGB32);
  img.fill(c.ground);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.translate(0, -kBackgroundDrop);  // drawn in the view's own rows
  // A fixed seed redraws the same scene on every run. Stars draw from the generator only at night,
  // so the night town is laid out differently from the matching morning and midday towns.
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(0, 1);

  // The gradient ends at row 78, so rows 78 to 89 of the sky stay skyLow.
  QLinearGradient sky(0, 0, 0, 78);
  sky.setColorAt(0, c.skyTop);
  sky.setColorAt(1, c.skyLow);
  p.fillRect(0, 0, kViewWidth, 90, sky);
  // The sky's light stands to the right, where no indicator hides it.
  if (period == 0) {
    // The morning glow and sun sit at x 846 with a soft halo 70 pixels wide.
    QRadialGradient glow(846, 62, 70);
    glow.setColorAt(0, QColor(255, 238, 200, 230));
    glow.setColorAt(1, QColor(255, 220, 170, 0));
    p.fillRect(0, 0, kViewWidth, 90, glow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 246, 222));
    p.drawEllipse(QPointF(846, 56), 8, 8);
  } else if (period == 2) {
    // At night, 90 slightly bluish stars are placed in rows 6 to 48.
    for (int i = 0; i < 90; ++i) {
      const double a = 110 + 140 * u(rng);
      p.fillRect(QRectF(u(rng) * kViewWidth, 6 + u(rng) * 42, 1.2, 1.2), QColor(a, a, a + 20));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 244, 214));
    p.drawEllipse(QPointF(842, 30), 8, 8);
    // A second disc in a lighter sky colour, offset up and right, covers most of the moon and
    // leaves a crescent.
    p.setBrush(c.skyTop.lighter(130));
    p.drawEllipse(QPointF(846, 27), 7, 7);  // a crescent
  }
  if (period != 2) {
    p.setPen(Qt::NoPen);
    // Five clouds at fixed points, each five overlapping ellipses 7, 9, 11, 9 and 7 wide,
    // staggered by 3 rows; morning clouds are fainter.
    p.setBrush(QColor(255, 255, 255, period == 0 ? 150 : 215));
    for (const QPointF at :
         {QPointF(360, 18), QPointF(640, 30), QPointF(110, 26), QPointF(800, 16), QPointF(500, 12)})
      for (int k = 0; k < 5; ++k)
        p.drawEllipse(at + QPointF(k * 9 - 18, (k % 2) * 3), 11 - std::abs(k - 2) * 2, 5);
  }

  // Hills behind the town, a far ridge and a nearer one.
  for (int layer = 0; layer < 2; ++layer) {
    // Each ridge is a sum of two sines sampled every 12 pixels, around row 48 for the far one and
    // row 60 for the near one. It is closed down to row 80, where the town stands.
    QPainterPath hills;
    hills.moveTo(0, 80);
    for (int x = 0; x <= kViewWidth; x += 12) {
      const double y = layer == 0 ? 48 + 9 * std::sin(x * 0.009 + 1) + 4 * std::sin(x * 0.037)
                                  : 60 + 6 * std::sin(x * 0.014 + 3) + 3 * std::sin(x * 0.06);
      hills.lineTo(x, y);
    }
    hills.lineTo(kViewWidth, 80);
    hills.closeSubpath();
    p.fillPath(hills, layer == 0 ? c.farHills : c.nearHills);
  }
  // The town beyond the far platform.
  for (int x = -6; x < kViewWidth;) {
    // Buildings go left to right from x -6 so the first is cut by the edge: 16 to 49 wide, 10 to
    // 31 tall, 0 to 4 apart, all standing on row 80.
    const int bw = 16 + int(u(rng) * 34), bh = 10 + int(u(rng) * 22);
    const int shade = int(u(rng) * 40);
    const QColor wall = c.night ? QColor(30 + shade / 4, 32 + shade / 4, 46 + shade / 4)
                                : QColor(166 + shade, 160 + shade / 2, 150 + shade / 3);
    p.fillRect(x, 80 - bh, bw, bh, wall);
    p.fillRect(x, 80 - bh, bw, 2, wall.darker(120));
    for (int wy = 80 - bh + 4; wy < 76; wy += 5)
      for (int wx = x + 3; wx < x + bw - 3; wx += 5) {
        // The && means the generator is drawn only at night, when about half the 2 x 2 windows are
        // lit.
        const bool lit = c.night && u(rng) < 0.5;
        p.fillRect(wx, wy, 2, 2, lit ? QColor(255, 214, 130) : wall.darker(125));
      }
    x += bw + int(u(rng) * 5);
  }

  // The far platform of track 1: a fence along its back, a canopy either side of the sign.
  p.fillRect(0, 74, kViewWidth, 12, c.night ? QColor(44, 46, 54) : QColor(150, 150, 146));
  for (int x = 0; x < kViewWidth; x += 6)
    p.fillRect(x, 74, 1, 12, c.night ? QColor(34, 36, 44) : QColor(126, 126, 122));
  const int signGapLeft = kStationSign.left - 10, signGapRight = kStationSign.right + 10;
  for (int x = 12; x < kViewWidth; x += 96) {
    // Posts every 96 pixels from x 12 are skipped where their 4 pixels would fall within 10 pixels
    // of the sign.
    if (x + 4 > signGapLeft && x < signGapRight) continue;
    p.fillRect(x, 50, 4, 36, c.farCanopy);
    p.fillRect(x + 1, 50, 1, 36, c.farCanopy.lighter(140));
  }
  // The canopy roof is drawn as two runs either side of the sign's gap. At night each run gets
  // lamps every 96 pixels from 30 in, each needing 20 pixels before the run ends.
  for (const auto& [from, to] : {std::pair{0, signGapLeft}, std::pair{signGapRight, kViewWidth}}) {
    p.fillRect(from, 45, to - from, 5, c.farCanopy.lighter(120));
    p.fillRect(from, 50, to - from, 2, c.farCanopy.darker(130));
    if (c.night)
      for (int x = from + 30; x + 20 < to; x += 96) {
        QRadialGradient pool(x + 10, 58, 30);
        pool.setColorAt(0, QColor(255, 240, 200, 90));
        pool.setColorAt(1, QColor(255, 240, 200, 0));
        p.fillRect(x - 20, 52, 60, 34, pool);
        p.fillRect(x, 52, 20, 2, QColor(255, 248, 220));
      }
  }
  // The far platform's coping is on rows 84 to 89 with a yellow line at 86 and 87, and its face is
  // on rows 90 to 98.
  p.fillRect(0, 84, kViewWidth, 6, c.concrete);
  p.fillRect(0, 86, kViewWidth, 2, c.night ? QColor(160, 140, 30) : QColor(226, 192, 36));
  p.fillRect(0, 89, kViewWidth, 1, c.concrete.lighter(115));
  p.fillRect(0, 90, kViewWidth, 9, c.platformFace);
  p.fillRect(0, 90, kViewWidth, 1, c.platformFace.darker(140));

  // The ground between the tracks and the four tracks; the near one lies under the front.
  p.fillRect(0, 99, kViewWidth, kFrontTop - 99, c.ground);
  for (int i = 0; i < 1600; ++i)
    p.fillRect(QRectF(u(rng) * kViewWidth, 99 + u(rng) * (kFrontTop - 99), 1.3, 1.3),
               c.gravel.lighter(108));
  // All four tracks get rails; the near track's rails are covered by the front picture.
  for (int b = 0; b < 4; ++b) drawRails(p, track(b).railY, c);

  // The overhead wires of the two far tracks.
  p.setPen(QPen(QColor(30, 30, 32), 1));
  // Wires at rows 62 and 66, and 86 and 90, one pair for each far track.
  for (int y : {62, 66, 86, 90}) p.drawLine(0, y, kViewWidth, y);

  // The sign is drawn last so it stands over the canopy and the wires.
  drawStationSign(p, kStationSign, c.night);
  return img;
}

// The near platform under the passenger's feet: its edge, the tactile strip, the floor.
QImage drawFront() {
  // Only about the top 45 rows get detail; the fill colour covers the rest of the window's height.
  QImage img(kViewWidth, kWindowHeight, QImage::Format_RGB32);
  img.fill(QColor(120, 118, 112));
  QPainter p(&img);
  p.fillRect(0, 0, kViewWidth, 1, QColor(70, 70, 70));
  p.fillRect(0, 1, kViewWidth, 3, QColor(236, 236, 230));  // the coping
  QLinearGradient floor(0, 4, 0, 40);
  floor.setColorAt(0, QColor(172, 170, 162));
  floor.setColorAt(1, QColor(126, 124, 118));
  p.fillRect(0, 4, kViewWidth, 40, floor);
  // The tactile strip is rows 7 to 13, with raised dots in two rows offset by 3 pixels; joints
  // every 48 pixels run from row 15.
  p.fillRect(0, 7, kViewWidth, 7, QColor(240, 200, 30));  // the tactile strip
  for (int x = 2; x < kViewWidth; x += 6) {
    p.fillRect(x, 8, 2, 2, QColor(210, 170, 20));
    p.fillRect(x + 3, 11, 2, 2, QColor(210, 170, 20));
  }
  for (int x = 0; x < kViewWidth; x += 48) p.fillRect(x, 15, 1, 30, QColor(140, 138, 130));
  return img;
}

// A catenary mast standing from `baseY` up to `topY`, with its bracket, seen side on.
void drawMast(QPainter& p, int x, int topY, int baseY, int width) {
  const QColor steel(118, 124, 130);
  p.fillRect(x, topY, width, baseY - topY, steel);
  p.fillRect(x + 1, topY, 1, baseY - topY, steel.lighter(135));
  p.fillRect(x + width - 1, topY, 1, baseY - topY, steel.darker(130));
  // The cross arm reaches 12 pixels past each side, with insulators hanging from it at -10 and
  // width+9.
  p.fillRect(x - 12, topY + 6, width + 24, 3, steel.darker(115));  // the cross arm
  p.setPen(QPen(QColor(60, 60, 62), 1));
  for (int dx : {-10, width + 9}) p.drawLine(x + dx, topY + 9, x + dx, topY + 15);
  p.fillRect(x - 3, baseY - 4, width + 6, 4, QColor(150, 148, 140));  // the footing
}

QImage drawFarMasts() {
  const Overlay& o = overlay(0);
  QImage img = transparent(o.width, o.height);
  QPainter p(&img);
  // Masts 5 wide at x 2 and width-8; their cross arms run past the image edges and are cut off
  // there.
  for (int x : {2, o.width - 8}) drawMast(p, x, 4, o.height, 5);
  return img;
}

QImage drawNearMast() {
  const Overlay& o = overlay(2);
  QImage img = transparent(o.width, o.height);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const int x = 10;
  drawMast(p, x, 2, o.height, 6);
  // The starting signal of track 4, showing clear.
  const int sx = x + 8, sy = 70;
  p.fillRect(sx - 3, sy - 2, 9, 3, QColor(60, 60, 60));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(24, 24, 24));
  p.drawRoundedRect(QRectF(sx, sy, 12, 32), 3, 3);
  const QColor lamps[3] = {QColor(60, 210, 110), QColor(80, 64, 20), QColor(84, 20, 20)};
  for (int i = 0; i < 3; ++i) {
    p.setBrush(lamps[i]);
    p.drawEllipse(QPointF(sx + 6, sy + 6 + i * 10), 3.5, 3.5);
  }
  return img;
}

QImage drawIsland() {
  const Overlay& o = overlay(3);
  QImage img = transparent(o.width, o.height);
  QPainter p(&img);
  // The island is opaque over its whole rectangle, so its mask half is solid everywhere.
  p.fillRect(0, 0, o.width, o.height, QColor(142, 140, 134));
  p.fillRect(0, 0, o.width, 3, QColor(204, 202, 194));
  p.fillRect(0, 3, o.width, 2, QColor(235, 200, 30));
  p.fillRect(0, 5, o.width, 1, QColor(110, 108, 102));
  p.setPen(QPen(QColor(118, 116, 110), 1));
  for (int x = 40; x < o.width; x += 40) p.drawLine(x, 7, x, o.height);
  return img;
}

// On the island, right of the indicators: a lamp and the island's track sign.
QImage drawIslandFurniture() {
  const Overlay& o = overlay(1);
  QImage img = transparent(o.width, o.height);
  QPainter p(&img);
  p.setRenderHint(QPainter::TextAntialiasing);
  const int floorY = o.height;
  // The lamp post is at x 6 with its head on rows 2 to 5 and a glowing strip under it.
  p.fillRect(6, 4, 3, floorY - 4, QColor(90, 94, 100));
  p.fillRect(2, 2, 12, 4, QColor(70, 72, 78));
  p.fillRect(3, 6, 10, 2, QColor(250, 246, 226));
  // Track 2 to the left, track 3 to the right.
  const int sx = 30;
  // A 41 x 15 sign at x 30, split at sx+20 between track 2 and track 3, on a post under the split.
  p.fillRect(sx + 19, 18, 3, floorY - 18, QColor(90, 94, 100));
  p.fillRect(sx, 4, 41, 15, QColor(60, 60, 66));
  p.fillRect(sx + 1, 5, 39, 13, QColor(30, 40, 70));
  p.setPen(Qt::white);
  p.setFont(japaneseFont(10));
  p.drawText(QRectF(sx, 4, 20, 15), Qt::AlignCenter, "2");
  p.drawText(QRectF(sx + 20, 4, 21, 15), Qt::AlignCenter, "3");
  p.fillRect(sx + 20, 7, 1, 9, QColor(200, 200, 200));
  return img;
}

// The underside of the near platform's roof along the top of the view, and the two
// departure indicators hanging from it that house the window's spare rows and small boxes.
QImage drawNearRoof() {
  // Everything below the roof and outside the indicators stays transparent so the view shows
  // through; the fascia is rows 0 to 10, its shadow 11 and 12, with lights every 112 pixels.
  QImage img = transparent(kViewWidth, kViewHeight + 1);
  QPainter p(&img);
  p.setRenderHint(QPainter::TextAntialiasing);
  QLinearGradient fascia(0, 0, 0, 11);
  fascia.setColorAt(0, QColor(88, 92, 100));
  fascia.setColorAt(1, QColor(158, 162, 168));
  p.fillRect(0, 0, kViewWidth, 11, fascia);
  p.fillRect(0, 11, kViewWidth, 2, QColor(58, 60, 64));
  for (int x = 30; x < kViewWidth; x += 112) {
    p.fillRect(x - 2, 13, 48, 1, QColor(90, 92, 96));
    p.fillRect(x, 14, 44, 2, QColor(250, 250, 240));
  }
  const QColor casing(146, 150, 156), face(22, 24, 28);
  for (int side = 0; side < 2; ++side) {
    const Area& unit = kIndicators[side];
    const QRect r = rect(unit);
    // Hangers at 22 pixels from the unit's left and 25 from its right drop from row 13 to the
    // unit's top.
    for (int x : {unit.left + 22, unit.right - 25}) {  // the hangers
      p.fillRect(x, 13, 3, unit.top - 13, QColor(72, 74, 80));
      p.fillRect(x - 2, unit.top - 3, 7, 3, QColor(96, 98, 104));
    }
    p.fillRect(r, casing.darker(160));
    p.fillRect(r.adjusted(1, 1, -1, -1), casing);
    p.fillRect(r.left() + 1, r.top() + 1, r.width() - 2, 1, casing.lighter(125));
    // The casing has a dark 1-pixel border and a highlight, and the black face is inset 3 pixels.
    p.fillRect(r.adjusted(3, 3, -3, -3), face);
    // Each deck: its rows, a plate with its track number, its small display.
    for (int deck = 0; deck < 2; ++deck) {
      // Side 0 holds boards 0 and 2 and side 1 holds boards 1 and 3, so the upper decks are
      // numbered 1 and 2 and the lower decks 3 and 4.
      const int board = side + 2 * deck;
      const Area& stack = kSpareStacks[board];
      const Area& boxes = kSmallBoxBlocks[board];
      // The window of the small LED display, black like its unlit LEDs.
      p.fillRect(rect(boxes).adjusted(-3, -3, 3, 3), QColor(64, 66, 72));
      p.fillRect(rect(boxes).adjusted(-2, -2, 2, 2), kLedBlack);
      // The units mirror each other. The left unit's plate sits 4 pixels from both the spare stack
      // and the boxes, while the right unit's plate sits 2 pixels from each. Both plates match the
      // box block's height.
      const int plateLeft = side == 0 ? stack.right + 4 : boxes.right + 2;
      const int plateRight = side == 0 ? boxes.left - 4 : stack.left - 2;
      const QRect plate(plateLeft, boxes.top, plateRight - plateLeft, boxes.bottom - boxes.top);
      p.fillRect(plate, QColor(24, 52, 112));
      p.setPen(Qt::white);
      p.setFont(japaneseFont(12));
      // The track number sits in rows 2 to 15 of the plate, with 番 and 線 stacked below it.
      p.drawText(QRect(plate.left(), plate.top() + 2, plate.width(), 14), Qt::AlignCenter,
                 QString::number(board + 1));
      p.setFont(japaneseFont(8, false));
      p.drawText(QRect(plate.left(), plate.top() + 17, plate.width(), 11), Qt::AlignCenter, "番");
      p.drawText(QRect(plate.left(), plate.top() + 28, plate.width(), 11), Qt::AlignCenter, "線");
    }
    // A loudspeaker grille between the two small displays.
    const Area& upper = kSmallBoxBlocks[side];
    const Area& lower = kSmallBoxBlocks[side + 2];
    // Grille lines every 3 rows run from 4 below the upper display to just above the lower
    // display's frame.
    for (int y = upper.bottom + 4; y + 1 < lower.top - 3; y += 3)
      p.fillRect(upper.left + 8, y, upper.right - upper.left - 16, 1, QColor(70, 72, 78));
  }
  return img;
}

}  // namespace

// The output is twice as wide. The left half holds the colours where alpha is at least 128 and
// black elsewhere. The right half is black where solid and white where see-through, so antialiased
// edges below half opacity are dropped.
QImage sideBySide(const QImage& drawing) {
  const QImage src = drawing.convertToFormat(QImage::Format_ARGB32);
  const int w = src.width(), h = src.height();
  QImage out(2 * w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const bool solid = qAlpha(s[x]) >= 128;
      o[x] = solid ? qRgb(qRed(s[x]), qGreen(s[x]), qBlue(s[x])) : qRgb(0, 0, 0);
      o[w + x] = solid ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
  }
  return out;
}

std::vector<Picture> makePictures() {
  std::vector<Picture> out;
  std::set<std::string> done;
  for (const DemoTrain& d : trains()) {
    // Trains that share a picture name are drawn once; each name yields a shut picture and one
    // with 開 appended, drawn with the doors open.
    if (!done.insert(d.pictureName()).second) continue;
    out.push_back({d.pictureName(), sideBySide(drawTrain(d, false))});
    out.push_back({d.pictureName() + "開", sideBySide(drawTrain(d, true))});
  }
  for (int p = 0; p < 3; ++p) out.push_back({periodPictureName(p), drawBackground(p)});
  out.push_back({kFrontPicture, drawFront(), true});
  for (Livery l : {Livery::Local, Livery::Rapid, Livery::Express, Livery::LimitedExpress})
    out.push_back({badgeName(l), drawBadge(l)});
  out.push_back({overlay(0).name, sideBySide(drawFarMasts())});
  out.push_back({overlay(1).name, sideBySide(drawIslandFurniture())});
  out.push_back({overlay(2).name, sideBySide(drawNearMast())});
  out.push_back({overlay(3).name, sideBySide(drawIsland())});
  // One roof drawn whole, cut at the edge of overlay 5 into the two overlays.
  const QImage roof = drawNearRoof();
  for (int o : {4, 5}) {
    const Overlay& v = overlay(o);
    out.push_back({v.name, sideBySide(roof.copy(v.left, v.top, v.width, v.height))});
  }
  return out;
}

void writeBmp(const std::filesystem::path& path, const QImage& image) {
  // Converting to RGB32 lets each scan line be read as QRgb values, whatever the input format.
  const QImage img = image.convertToFormat(QImage::Format_RGB32);
  const int w = img.width(), h = img.height();
  // BMP rows are padded to a multiple of 4 bytes; a width of 70 gives 210 bytes padded to 212.
  const int stride = (w * 3 + 3) & ~3;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(stride) * h;
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + path.string());
  // Values are written byte by byte, lowest first, so the file is little-endian on any host.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    out.put(static_cast<char>(v));
    out.put(static_cast<char>(v >> 8));
  };
  out.write("BM", 2);
  // The file size is the 14-byte file header, the 40-byte info header and the pixel data.
  u32(14 + 40 + dataBytes);
  u32(0);
  u32(14 + 40);
  u32(40);
  u32(static_cast<std::uint32_t>(w));
  // A positive height makes the BMP bottom-up, which is why the loop below writes the last row
  // first.
  u32(static_cast<std::uint32_t>(h));  // bottom-up
  u16(1);
  u16(24);
  u32(0);  // no compression
  u32(dataBytes);
  // 3780 pixels per metre; the two colour-count fields after it are left at 0.
  u32(3780);  // 96 dots per inch
  u32(3780);
  u32(0);
  u32(0);
  // The row buffer starts zeroed and only its first 3*w bytes are overwritten, so the padding
  // bytes stay zero.
  std::string row(stride, '\0');
  for (int y = h - 1; y >= 0; --y) {
    const QRgb* s = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      // BMP stores each pixel as blue, green, red.
      row[3 * x] = static_cast<char>(qBlue(s[x]));
      row[3 * x + 1] = static_cast<char>(qGreen(s[x]));
      row[3 * x + 2] = static_cast<char>(qRed(s[x]));
    }
    out.write(row.data(), stride);
  }
  // Checking the stream again after writing catches writes that failed after the file opened.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace demo
