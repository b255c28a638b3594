// The lower panel and its four boards at their design places: every cell with its place
// (twips, relative to its container), font, colours and fixed text, the spare cells above
// the view, the small Text4 cells, and the element numbers of the board cells.
#include <string>

#include "boards/board_cells.h"
#include "boards/boards.h"
#include "platform/element_layout.h"

namespace {

constexpr std::uint32_t kPaleYellow = 0xC0FFFF;    // the spare cells' text
constexpr std::uint32_t kAppWorkspace = 0xABABAB;  // the lower panel's system colour

const char* const kBoardFont = "HGPｺﾞｼｯｸE";
const char* const kDigitFont = "Quartz";

constexpr int kRowPitchTwips = 480;  // board rows stand 480 twips apart
constexpr int kFirstRowTwips = 120;
constexpr int kStripHeightTwips = 180;

}  // namespace

// ---- Cell numbering of the four boards ------------------------------------------------
TextElement& Boards::hour(int b, int r) {
  return Text1_[hourCellNumber(b, r)];
}
TextElement& Boards::minute(int b, int r) {
  return Text1_[minuteCellNumber(b, r)];
}
TextElement& Boards::first(int b, int r) {
  return Text1_[firstCellNumber(b, r)];
}
TextElement& Boards::colon(int b, int r) {
  return Text1_[colonCellNumber(b, r)];
}
TextElement& Boards::rowLabel(int b, int r) {
  return Text1_[rowLabelCellNumber(b, r)];
}
TextElement& Boards::destination(int b, int r) {
  return firstPair(b) ? Text3_[pairedCellNumber(b, r)] : Text5_[pairedCellNumber(b, r)];
}
PictureElement& Boards::type(int b, int r) {
  return firstPair(b) ? Picture5_[pairedCellNumber(b, r)] : Picture7_[pairedCellNumber(b, r)];
}
PictureElement& Boards::strip(int b, int r, int i) {
  return strips_[stripArray(i)][stripNumber(b, r, i)];
}

// The public, read-only faces of the same addressing.
const TextElement& Boards::hourCell(int b, int r) const {
  return const_cast<Boards*>(this)->hour(b, r);
}
const TextElement& Boards::minuteCell(int b, int r) const {
  return const_cast<Boards*>(this)->minute(b, r);
}
const TextElement& Boards::firstCell(int b, int r) const {
  return const_cast<Boards*>(this)->first(b, r);
}
const TextElement& Boards::destinationCell(int b, int r) const {
  return const_cast<Boards*>(this)->destination(b, r);
}
const PictureElement& Boards::typeCell(int b, int r) const {
  return const_cast<Boards*>(this)->type(b, r);
}
const TextElement& Boards::colonCell(int b, int r) const {
  return const_cast<Boards*>(this)->colon(b, r);
}
const TextElement& Boards::rowLabelCell(int b, int r) const {
  return const_cast<Boards*>(this)->rowLabel(b, r);
}
const PictureElement& Boards::coverStrip(int b, int r, int i) const {
  return const_cast<Boards*>(this)->strip(b, r, i);
}

// ---- The boards at their design places -------------------------------------------------

Boards::Boards(const StationRecord& record) : record_(record) {
  createElements();
}

void Boards::createElements() {
  // The lower panel with its four boards.
  place(Picture3_, 0, 3279, 13680, 5295);
  Picture3_.backColour = kAppWorkspace;
  const int boardLeft[4] = {120, 8400, 120, 8400};
  const int boardTop[4] = {120, 120, 2760, 2760};  // the title; the panel is 360 lower
  for (int b = 0; b < 4; ++b) {
    TextElement& title = Text2_[b];
    place(title, boardLeft[b], boardTop[b], 5055, 390);
    look(title, kBoardFont, 14.25, false, kWhite, kDarkGrey);
    title.align = Align::Right;
    title.text = "発車ご案内";
    title.toolTip = "案内板です";

    PictureElement& panel = Picture4_[b];
    place(panel, boardLeft[b], boardTop[b] + 360, 5055, 2055);
    panel.backColour = kBlack;

    for (int r = 0; r < 4; ++r) {
      const int y = kFirstRowTwips + kRowPitchTwips * r;

      TextElement& first = this->first(b, r);
      place(first, 120, y, 495, 390);
      look(first, kBoardFont, 18, false, kWhite, kDarkGrey);

      PictureElement& type = this->type(b, r);
      place(type, 750, y, 1050, 390);

      TextElement& hour = this->hour(b, r);
      place(hour, 1900, y, 400, 390);
      look(hour, kBoardFont, 18, false, kWhite, kDarkGrey);

      TextElement& colon = this->colon(b, r);
      place(colon, 2270, y - 10, 195, 390);
      look(colon, kDigitFont, 15.75, true, kWhite, kBlack);
      colon.text = ":";

      TextElement& minute = this->minute(b, r);
      place(minute, 2450, y, 400, 390);
      look(minute, kBoardFont, 18, false, kWhite, kDarkGrey);

      TextElement& destination = this->destination(b, r);
      place(destination, 3000, y, 1575, b < 2 ? 390 : 405);
      look(destination, kBoardFont, 15.75, false, kWhite, kDarkGrey);

      TextElement& label = this->rowLabel(b, r);
      place(label, 4680, y + 120, 225, 255);
      look(label, "MS UI Gothic", 9, false, kWhite, kBlack);
      label.text = "行";

      // Two strips per cell, hidden until the row rolls. Row 0's lower strips sit a little
      // higher, as the board was drawn.
      struct StripColumn {
        int left, width, firstRowLowerTop;
      };
      const StripColumn columns[5] = {
          {780, 1000, 190},   // Picture8, over the type cell
          {150, 430, 180},    // Picture9, over the first cell
          {1920, 375, 200},   // Picture10, over the hour cell
          {2450, 375, 200},   // Picture11, over the minute cell
          {3030, 1520, 200},  // Picture12, over the destination cell
      };
      for (int i = 0; i < 10; ++i) {
        const StripColumn& c = columns[i / 2];
        const bool upper = i % 2 == 0;
        const int top = upper ? y + (r == 0 ? 10 : 20) : y + (r == 0 ? c.firstRowLowerTop : 200);
        PictureElement& strip = this->strip(b, r, i);
        place(strip, c.left, top, c.width, kStripHeightTwips);
        strip.backColour = kDarkGrey;
        strip.border = false;
        strip.visible = false;
      }
    }

    // The four spare rows of the board, in the upper part of the window: a staggered stack,
    // each later row over the one before.
    const int spareTop[4] = {1440, 1560, 2280, 2400};
    struct SpareColumns {
      int type, first, hour, minute, destination;
    };
    const SpareColumns left = {600, 120, 1800, 2280, 2880};
    const SpareColumns right = {8760, 8160, 9840, 10320, 10920};
    const SpareColumns& x = b % 2 == 0 ? left : right;
    for (int i = 0; i < 4; ++i) {
      const int y = spareTop[b] + 120 * i;
      TextElement* first = &this->first(b, 4 + i);
      TextElement* hour = &this->hour(b, 4 + i);
      TextElement* minute = &this->minute(b, 4 + i);
      PictureElement& type = this->type(b, 4 + i);
      place(type, x.type, y, 975, 375);
      type.visible = true;

      place(*first, x.first, y, 375, 390);
      look(*first, "MS UI Gothic", 18, true, kPaleYellow, kDarkGrey);
      place(*hour, x.hour, y, 375, 390);
      look(*hour, kDigitFont, 18, true, kPaleYellow, kDarkGrey);
      place(*minute, x.minute, y, 375, 390);
      look(*minute, kDigitFont, 18, true, kPaleYellow, kDarkGrey);

      TextElement& destination = this->destination(b, 4 + i);
      if (b < 2) {
        place(destination, x.destination, y, 735, 390);
        look(destination, "ＭＳ Ｐゴシック", 15.75, true, kPaleYellow, kDarkGrey);
      } else {
        place(destination, x.destination, y, 735, 405);
        look(destination, kBoardFont, 15.75, false, kWhite, kDarkGrey);
      }
    }
  }

  // The small cells: four blocks of two rows of four, board 0's block first.
  struct Text4Block {
    int left, top;
  };
  const Text4Block blocks[4] = {{3960, 1560}, {7200, 1680}, {3960, 2520}, {7200, 2520}};
  for (int e = 0; e < 32; ++e) {
    const Text4Block& block = blocks[e / 8];
    const int column = e % 4;
    const int row = (e % 8) / 4;
    place(Text4_[e], block.left + 120 * column, block.top + 240 * row, 375, 375);
    Text4_[e].font = {"MS UI Gothic", 9, false};
    // Unlit LED windows; board 0's destinations light up in amber.
    Text4_[e].backColour = 0x0C0C0C;
    Text4_[e].foreColour = 0x008CFF;
  }
}
