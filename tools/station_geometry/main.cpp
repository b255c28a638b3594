// tovarek2-station-geometry: draws where everything of a station stands, for the station
// authors' guide (docs/station-geometry.png): the track picture and the part of it the
// window shows, the main window with every board cell, spare stack, Text4 box, bell panel
// and the clock by name, one board row's cells by role, and the anatomy of a type cell and
// of a train picture. Everything is read from the element table and the layout code of a
// station that is built but never loaded, so the picture cannot drift from the program.
//   tovarek2-station-geometry OUT.png          writes the picture
//   tovarek2-station-geometry --check PNG      exit 1 when PNG differs from what it draws
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <iostream>
#include <map>
#include <string>

#include "platform/clock.h"
#include "platform/mixer.h"
#include "platform/program_folder.h"
#include "station/tovarek2.h"

namespace {

constexpr int kWindowScale = 2;  // the main window is drawn twice its size, names legible
constexpr int kMargin = 20;

// Rounds to the nearest pixel. At 15 twips a pixel, as the caption states, 1000 twips becomes
// 66.67, which rounds to 67.
int px(int twips) {
  return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel)));
}

QFont font(int pixels, bool bold = false) {
  QFont f("Noto Sans CJK JP");
  f.setPixelSize(pixels);
  f.setBold(bold);
  // Every piece of text uses this one family, sized in pixels rather than points, so the drawing
  // does not depend on the screen's DPI.
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

// Text in a box of `r`, shrunk until it fits; nothing when even the smallest does not.
void name(QPainter& p, const QRect& r, const QString& text, QColor colour, int largest = 11) {
  // Tries sizes from largest down to 7. A size fits when the text plus 2 pixels fits the width and
  // its height exceeds the box by at most 2. If no size fits, nothing is drawn and the box stays
  // unlabelled.
  for (int size = largest; size >= 7; --size) {
    const QFont f = font(size);
    const QFontMetrics m(f);
    if (m.horizontalAdvance(text) + 2 <= r.width() && m.height() <= r.height() + 2) {
      p.setFont(f);
      p.setPen(colour);
      p.drawText(r, Qt::AlignCenter, text);
      return;
    }
  }
}

void caption(QPainter& p, int x, int y, const QString& text, int size = 12, bool bold = false,
             QColor colour = Qt::black) {
  p.setFont(font(size, bold));
  p.setPen(colour);
  // x and y give the baseline of the text, not its top-left corner.
  p.drawText(x, y, text);
}

// The main window's elements by where they stand, in window pixels.
struct Placed {
  // Points into the element table, so a Placed is valid only while the station that owns the table
  // lives.
  const ElementEntry* entry;
  QRect rect;
};

std::vector<Placed> mainWindowElements(const ElementTable& table) {
  const auto& entries = table.entries();
  // Holds each entry's absolute rectangle in twips. An entry's container must appear earlier in
  // the table than the entry, or its position would be read before it is filled.
  std::vector<QRect> twips(entries.size());
  std::vector<Placed> out;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ElementEntry& e = entries[i];
    const TwipRect& r = e.element->rect;
    QRect t(r.left, r.top, r.width, r.height);
    // Element positions are relative to their container. Adding the container's absolute corner
    // makes them absolute, and nested containers chain through the earlier entries.
    if (e.container >= 0) t.translate(twips[e.container].topLeft());
    twips[i] = t;
    // The absolute rectangle is recorded for every entry before this filter, so a kept element
    // inside a container from another window or kind still resolves.
    if (e.window != WindowId::Tovarek2) continue;
    if (e.kind != ElementKind::Text && e.kind != ElementKind::Picture &&
        e.kind != ElementKind::Button)
      continue;
    // Left, top, width and height are each rounded on their own, so a placed right edge can differ
    // by a pixel from converting the right edge directly.
    out.push_back({&e, QRect(px(t.left()), px(t.top()), px(t.width()), px(t.height()))});
  }
  return out;
}

bool isArray(const ElementEntry& e, std::initializer_list<const char*> arrays) {
  // True when the entry belongs to any of the listed arrays.
  for (const char* a : arrays)
    if (e.array == a) return true;
  return false;
}

QImage draw() {
  VirtualClock clock;
  Mixer mixer;
  // The station is constructed but never loaded. The picture depends only on its element table and
  // layout, which is what lets --check compare it with the committed PNG.
  const Tovarek2 station(clock, mixer, ProgramFolder("."));
  const Boards& boards = station.boards();
  const std::vector<Placed> placed = mainWindowElements(station.elements());
  std::map<const ElementBase*, const Placed*> byElement;
  // Maps each element to its placed rectangle, so the panels can find cells by the Boards
  // accessors. at throws out_of_range for an element that was not kept, such as one of a different
  // kind.
  for (const Placed& p : placed) byElement[p.entry->element] = &p;
  auto at = [&](const ElementBase& e) -> const Placed& { return *byElement.at(&e); };

  const WindowEntry& window = ElementTable::window(WindowId::Tovarek2);
  const QSize inside(px(window.client.width), px(window.client.height));
  // Everything above the lower panel's top shows the track picture. That panel's top is the height
  // of the visible view.
  const int viewBottom = px(boards.Picture3().rect.top);  // the lower panel covers the rest
  constexpr int kTrackWidth = 1600;

  const int windowTop = 430;
  // Width is the margins plus the window at twice its size. Height is the window's top at 430, the
  // scaled window, and 90 pixels for the two legend lines below it.
  QImage image(kMargin * 2 + inside.width() * kWindowScale,
               windowTop + inside.height() * kWindowScale + 90, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::TextAntialiasing);

  caption(p, kMargin, 24,
          "Where everything of a station stands (pixels; 15 twips a pixel). Drawn by "
          "tovarek2-station-geometry from the element table and the layout code.",
          14, true);

  // ---- The track picture, half its size -------------------------------------------------
  {
    // Drawn at half scale, so the 1600-pixel track becomes 800 pixels wide.
    const double s = 0.5;
    const QRect track(kMargin, 60, static_cast<int>(kTrackWidth * s),
                      static_cast<int>(inside.height() * s));
    p.fillRect(track, QColor(230, 230, 230));
    // The filled blue area is what the window shows. The dashed outline drawn below it is the full
    // window height, including the part behind the lower panel.
    p.fillRect(QRect(track.left(), track.top(), static_cast<int>(inside.width() * s),
                     static_cast<int>(viewBottom * s)),
               QColor(170, 205, 240));
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(track.adjusted(0, 0, -1, -1));
    p.setPen(QPen(QColor(0, 80, 200), 2));
    p.drawRect(QRect(track.left(), track.top(), static_cast<int>(inside.width() * s),
                     static_cast<int>(viewBottom * s)));
    p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
    p.drawRect(QRect(track.left(), track.top(), static_cast<int>(inside.width() * s),
                     static_cast<int>(inside.height() * s) - 1));
    // A tick every 100 track pixels, a longer one every 500, and a number every 200.
    for (int x = 0; x <= kTrackWidth; x += 100) {
      const int sx = track.left() + static_cast<int>(x * s);
      p.setPen(Qt::black);
      p.drawLine(sx, track.bottom() + 1, sx, track.bottom() + (x % 500 == 0 ? 8 : 4));
      if (x % 200 == 0) caption(p, sx - 8, track.bottom() + 20, QString::number(x), 10);
    }
    caption(p, track.left(), track.top() - 6,
            QString("Picture1(0), the track picture: %1 x %2. The background is copied to y 5.")
                .arg(kTrackWidth)
                .arg(inside.height()),
            12, true);
    name(p, QRect(track.left() + 4, track.top() + 4, static_cast<int>(inside.width() * s) - 8, 36),
         QString("what the window shows: x 0–%1, y 0–%2 (%3 x %4)")
             .arg(inside.width() - 1)
             .arg(viewBottom - 1)
             .arg(inside.width())
             .arg(viewBottom),
         QColor(0, 60, 160), 12);
    name(p,
         QRect(track.left() + 4, track.top() + static_cast<int>(viewBottom * s) + 4,
               static_cast<int>(inside.width() * s) - 8, 60),
         "below y " + QString::number(viewBottom) + ": hidden by the lower panel (the boards)",
         QColor(90, 90, 90), 11);
    // The strip right of the window's width is (1600 − window width) × 0.5 pixels wide in this
    // panel.
    name(p,
         QRect(track.left() + static_cast<int>(inside.width() * s) + 4, track.top() + 40,
               static_cast<int>((kTrackWidth - inside.width()) * s) - 8, 60),
         "x " + QString::number(inside.width()) + "–1599: drawn, never seen", QColor(90, 90, 90),
         11);
    caption(p, track.left(), track.bottom() + 40,
            "A train stands at x = position (its left edge), y = spriteTop. At home it waits at "
            "x = -startOffset, left of the picture.",
            11);
  }

  // ---- One board row by role, a type cell and a train picture ----------------------------
  const int anatomyLeft = kMargin + 860;
  {
    caption(p, anatomyLeft, 54, "A board row (board 0, row 0), twice its size", 12, true);
    const int rowTop = 66;
    const QRect row = at(boards.firstCell(0, 0)).rect;
    // The origin is chosen so the row's first cell lands exactly at anatomyLeft, rowTop: originX +
    // left × 2 = anatomyLeft.
    const int originX = anatomyLeft - row.left() * 2, originY = rowTop - row.top() * 2;
    struct Cell {
      const ElementBase* e;
      const char* role;
    };
    const Cell cells[] = {
        {&boards.firstCell(0, 0), "first cell\nrowText"},
        {&boards.typeCell(0, 0), "type cell\nrowPictureName"},
        {&boards.hourCell(0, 0), "hour"},
        {&boards.colonCell(0, 0), ":"},
        {&boards.minuteCell(0, 0), "minute"},
        {&boards.destinationCell(0, 0), "destination"},
        {&boards.rowLabelCell(0, 0), "行"},
    };
    for (const Cell& c : cells) {
      const Placed& e = at(*c.e);
      const QRect r(originX + e.rect.left() * 2, originY + e.rect.top() * 2, e.rect.width() * 2,
                    e.rect.height() * 2);
      const bool picture = e.entry->kind == ElementKind::Picture;
      p.fillRect(r, picture ? QColor(40, 140, 140) : QColor(64, 64, 64));
      p.setPen(Qt::white);
      p.drawRect(r.adjusted(0, 0, -1, -1));
      name(p, r, QString::fromStdString(e.entry->name), Qt::white, 11);
      p.setFont(font(10));
      p.setPen(Qt::black);
      // The role is written under the cell, in a box widened by 6 pixels on each side so short
      // cells still have room.
      p.drawText(QRect(r.left() - 6, rowTop + 58, r.width() + 12, 30), Qt::AlignHCenter, c.role);
    }

    const Placed& type = at(boards.typeCell(0, 0));
    const int tw = type.rect.width(), th = type.rect.height();
    caption(p, anatomyLeft, 176,
            QString("A type cell: %1 x %2 (four times its size)").arg(tw).arg(th), 12, true);
    const QRect cell(anatomyLeft, 186, tw * 4, th * 4);
    p.fillRect(cell, QColor(64, 64, 64));
    // Teal covers three quarters of the cell in each direction. This shows a bitmap smaller than
    // the cell, with grey left at the right and bottom. Its label box, tw × 3, is the same three
    // quarters of tw × 4.
    p.fillRect(QRect(cell.left(), cell.top(), tw * 4 * 3 / 4, th * 4 * 3 / 4),
               QColor(40, 140, 140));
    p.setPen(Qt::black);
    p.drawRect(cell.adjusted(0, 0, -1, -1));
    name(p, QRect(cell.left(), cell.top(), tw * 3, th * 3), "rowPictureName.bmp", Qt::white, 12);
    p.setFont(font(10));
    p.drawText(QRect(cell.right() + 10, cell.top(), 300, cell.height()), Qt::AlignVCenter,
               QString("its bitmap stands at the cell's top left;\nwhat is larger is cut off, "
                       "what is smaller\nleaves the cell's grey. Picture5(r) for\nboards 0 and "
                       "1, Picture7(r) for 2 and 3."));

    caption(p, anatomyLeft + 560, 176, "A train picture: picture | mask", 12, true);
    // The train example has a fixed 280 × 64 size and does not come from the table. Its left half
    // is the picture and its right half is the mask.
    const QRect bmp(anatomyLeft + 560, 186, 280, 64);
    const QRect pic(bmp.left(), bmp.top(), bmp.width() / 2, bmp.height());
    const QRect mask(pic.right() + 1, bmp.top(), bmp.width() / 2, bmp.height());
    p.fillRect(pic, Qt::black);
    p.fillRect(mask, Qt::white);
    const QRect body(8, 14, pic.width() - 16, 40);
    p.fillRect(body.translated(pic.topLeft()), QColor(60, 110, 200));
    p.fillRect(body.translated(mask.topLeft()), Qt::black);
    p.setPen(Qt::black);
    p.drawRect(bmp.adjusted(0, 0, -1, -1));
    p.drawLine(mask.left(), bmp.top(), mask.left(), bmp.bottom());
    p.setFont(font(10));
    p.drawText(pic.left() - 2, bmp.bottom() + 14, "x 0");
    p.drawText(mask.left() - 30, bmp.bottom() + 14, "x spriteWidth");
    p.drawText(mask.right() - 70, bmp.bottom() + 14, "2 x spriteWidth");
    p.save();
    p.translate(bmp.right() + 14, bmp.bottom());
    p.rotate(-90);
    p.drawText(0, 0, "spriteHeight");
    p.restore();
    p.drawText(QRect(bmp.left(), bmp.bottom() + 20, 420, 80), Qt::AlignLeft,
               "picture: black where the view shows through\nmask: white where the view shows "
               "through, black on the train\nview = (view AND mask) XOR picture; overlays the "
               "same\nwith overlayWidth, overlayHeight");
  }

  // ---- The main window -----------------------------------------------------------------
  const QPoint origin(kMargin, windowTop);
  caption(p, kMargin, windowTop - 14,
          QString("The main window Tovarek2, %1 x %2, twice its size: every element by its name")
              .arg(inside.width())
              .arg(inside.height()),
          12, true);
  auto scaled = [&](const QRect& r) {
    return QRect(origin + r.topLeft() * kWindowScale, r.size() * kWindowScale);
  };
  p.fillRect(scaled(QRect(QPoint(0, 0), inside)), QColor(170, 205, 240));
  name(p, scaled(QRect(300, 4, 300, 40)).adjusted(0, 0, 0, 0),
       QString("the view: Picture1(0) at x 0–%1, y 0–%2")
           .arg(inside.width() - 1)
           .arg(viewBottom - 1),
       QColor(0, 60, 160), 14);

  std::map<int, QRect> stackBounds;     // by board
  std::map<int, QRect> smallBoxBlocks;  // Text4 by block of eight
  // Rows 4 to 7 of each board form its spare stack. Returns that board's number, or −1 for any
  // other element.
  auto stackOf = [&](const ElementBase* e) -> int {
    for (int b = 0; b < kBoardCount; ++b)
      for (int r = 4; r < 8; ++r)
        if (e == &boards.typeCell(b, r) || e == &boards.firstCell(b, r) ||
            e == &boards.hourCell(b, r) || e == &boards.minuteCell(b, r) ||
            e == &boards.destinationCell(b, r))
          return b;
    return -1;
  };
  // The branches are tried in order, and the first match draws the element and moves on.
  for (const Placed& e : placed) {
    const ElementEntry& x = *e.entry;
    // The cover strips only show while a row rolls over; the table below names them.
    if (isArray(x, {"Picture8", "Picture9", "Picture10", "Picture11", "Picture12"})) continue;
    const QRect r = scaled(e.rect);
    const QString label = QString::fromStdString(x.name);
    if (const int b = stackOf(x.element); b >= 0) {
      // Uniting with an empty QRect gives the other rectangle, so the first cell starts each
      // board's bounds.
      stackBounds[b] |= r;
      p.fillRect(r,
                 x.kind == ElementKind::Picture ? QColor(40, 140, 140, 255) : QColor(64, 64, 64));
      p.setPen(QColor(255, 220, 120));
      p.drawRect(r.adjusted(0, 0, -1, -1));
      continue;
    }
    if (x.name == "Picture3") {
      p.fillRect(r, QColor(171, 171, 171));
      name(p, QRect(r.left() + 4, r.bottom() - 22, 200, 20), label, Qt::black, 11);
      continue;
    }
    if (x.array == "Picture4") {
      p.fillRect(r, Qt::black);
      continue;
    }
    if (x.array == "Picture2" || x.name == "Picture38") {
      p.fillRect(r, QColor(64, 64, 64));
      name(p, QRect(r.left(), r.bottom() - 18, r.width(), 18), label, Qt::white, 11);
      continue;
    }
    if (x.array == "Text4") {
      // Four to a row, 8 pixels apart: each shows a strip, the last one whole.
      smallBoxBlocks[x.index / 8] |= r;
      p.fillRect(r, QColor(120, 60, 60));
      p.setPen(QColor(230, 230, 230));
      p.drawRect(r.adjusted(0, 0, -1, -1));
      // The box's index goes in a 16-pixel column at its left, since the boxes overlap and only
      // that edge of each is sure to show.
      name(p, QRect(r.left(), r.top(), 16, r.height()), QString::number(x.index), Qt::white, 9);
      continue;
    }
    const bool picture = x.kind == ElementKind::Picture;
    const bool button = x.kind == ElementKind::Button;
    p.fillRect(r, picture              ? QColor(40, 140, 140)
                  : button             ? QColor(200, 170, 60)
                  : x.array == "Text4" ? QColor(120, 60, 60)
                                       : QColor(90, 90, 90));
    p.setPen(QColor(230, 230, 230));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    name(p, r.adjusted(1, 1, -1, -1), label, Qt::white, x.array == "Text2" ? 12 : 10);
  }
  // Each spare stack is named as a whole: its rows are 8 pixels apart and cover each other.
  for (const auto& [b, r] : stackBounds) {
    p.setPen(QPen(QColor(255, 220, 120), 2));
    p.drawRect(r);
    // Gives the first and last element names of one cell accessor over rows 4 and 7, joined by a
    // dash.
    auto names = [&](auto cell) {
      return QString::fromStdString(at(cell(b, 4)).entry->name) + "–" +
             QString::fromStdString(at(cell(b, 7)).entry->name);
    };
    // With rows 4 to 7 spare, board b holds trains 8b+4 to 8b+7. For example, board 1 holds trains
    // 12–15.
    const QString text =
        QString("spare stack of board %1: trains %2–%3").arg(b).arg(8 * b + 4).arg(8 * b + 7);
    const QString list =
        names([&](int bb, int r) -> const ElementBase& { return boards.typeCell(bb, r); }) + ", " +
        names([&](int bb, int r) -> const ElementBase& { return boards.firstCell(bb, r); }) + ", " +
        names([&](int bb, int r) -> const ElementBase& { return boards.hourCell(bb, r); }) + ", " +
        names([&](int bb, int r) -> const ElementBase& { return boards.minuteCell(bb, r); }) +
        ", " +
        names([&](int bb, int r) -> const ElementBase& { return boards.destinationCell(bb, r); });
    // The labels of boards 0 and 1 go above their stacks, and those of the other boards go below.
    const bool above = b < 2;
    const int y = above ? r.top() - 36 : r.bottom() + 4;
    p.fillRect(QRect(r.left(), y, r.width() + 60, 32), QColor(255, 250, 225));
    p.setPen(Qt::black);
    p.setFont(font(11, true));
    p.drawText(QRect(r.left() + 3, y, r.width() + 60, 16), Qt::AlignLeft | Qt::AlignVCenter, text);
    p.setFont(font(9));
    p.drawText(QRect(r.left() + 3, y + 16, r.width() + 60, 16), Qt::AlignLeft | Qt::AlignVCenter,
               list);
  }
  for (const auto& [block, r] : smallBoxBlocks) {
    // Even blocks are labelled above their boxes and odd blocks below, alternating from one block
    // to the next.
    const QRect label(r.left() - 10, block % 2 == 0 ? r.top() - 18 : r.bottom() + 2, r.width() + 20,
                      16);
    p.fillRect(label, QColor(255, 250, 225));
    name(p, label, QString("Text4(%1)–(%2)").arg(8 * block).arg(8 * block + 7), Qt::black, 10);
  }
  p.setPen(QPen(QColor(0, 80, 200), 3));
  // The view outline is drawn after every element, so it stays visible over them.
  p.drawRect(scaled(QRect(0, 0, inside.width(), viewBottom)));
  p.setPen(Qt::black);
  p.drawRect(scaled(QRect(QPoint(0, 0), inside)).adjusted(0, 0, -1, -1));
  caption(p, kMargin, windowTop + inside.height() * kWindowScale + 24,
          "Teal: pictures (the type cells Picture5, Picture7). Grey: texts. Dark red: the Text4 "
          "boxes (only Text4(0)–(7) are ever written). Gold: bell buttons. Not drawn: the cover "
          "strips Picture8–Picture12,",
          11);
  caption(p, kMargin, windowTop + inside.height() * kWindowScale + 42,
          "which show over a row's cells only while it rolls over. The spare stacks stand over "
          "the view, every later row above the one before.",
          11);
  // Painting is ended before the image is converted.
  p.end();
  // Few colours: an indexed picture keeps the committed file small.
  return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
}

}  // namespace

int main(int argc, char** argv) {
  // Must be set before the application is constructed for the offscreen platform to be used.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const std::string first = argc > 1 ? argv[1] : "";
  // The check mode needs exactly two arguments, --check and the PNG to compare.
  if (argc == 3 && first == "--check") {
    const QImage committed(QString::fromLocal8Bit(argv[2]));
    const QImage drawn = draw();
    // Both images are converted to RGB32, so only pixel colours are compared and palette order
    // does not matter. A file that cannot be read gives a null image and counts as different.
    if (committed.isNull() || committed.convertToFormat(QImage::Format_RGB32) !=
                                  drawn.convertToFormat(QImage::Format_RGB32)) {
      std::cerr << argv[2]
                << " is not what the layout gives now: draw it again with\n"
                   "  cmake --build build --target station-geometry\n"
                   "  cp build/docs/station-geometry.png docs/\n";
      return 1;
    }
    return 0;
  }
  // Otherwise the one argument must be an output path not starting with '-'. Exit codes are 2 for
  // usage, 1 for a mismatch or a failed write, and 0 for success.
  if (argc != 2 || first.empty() || first[0] == '-') {
    std::cerr << "usage: tovarek2-station-geometry OUT.png | --check PNG\n";
    return 2;
  }
  if (!draw().save(QString::fromLocal8Bit(argv[1]), "PNG", 9)) {
    std::cerr << "tovarek2-station-geometry: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
