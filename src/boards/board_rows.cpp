// Writing trains into board rows: the load's direct writes, PlaceRow, FillBoard and the
// boards' place in their rings at the moment of a load.
#include <string>

#include "boards/boards.h"
#include "boards/whole_number.h"
#include "engine/seconds_of_day.h"

namespace {

bool validRow(int b, int r) {
  return b >= 0 && b < kBoardCount && r >= 0 && r < kBoardRows;
}
bool validTrain(int k) {
  return k >= 0 && k < kTrainCount;
}

// Departure hour and minute without the seconds: what the boards go by at a load.
double departureMinute(const TrainEntry& t) {
  return secondsOfDay(t.departureTime.hours, t.departureTime.minutes, 0);
}

}  // namespace

void Boards::setRowBitmap(int k, std::string path, std::shared_ptr<const Surface> bitmap) {
  rowPaths_[k] = std::move(path);
  rowBitmaps_[k] = std::move(bitmap);
}

void Boards::showRowPicture(PictureElement& cell, int k) {
  const std::shared_ptr<const Surface>& bitmap = rowBitmaps_[k];
  // A train without a type picture leaves its cell empty.
  if (!bitmap) cell.clearPicture();
  if (bitmap && bitmap != cell.picture) cell.setPicture(rowPaths_[k], bitmap);
}

// A train's texts and its type picture; the strips are left as they are.
void Boards::writeRow(int b, int r, int k) {
  const TrainEntry& t = record_.trains[k];
  hour(b, r).setText(formatWhole(t.departureTime.hours, 2));
  minute(b, r).setText(formatWhole(t.departureTime.minutes, 2));
  first(b, r).setText(t.rowText);
  destination(b, r).setText(t.destination);
  showRowPicture(type(b, r), k);
}

void Boards::PlaceRow(int b, int r, int k) {
  if (!validRow(b, r) || !validTrain(k)) return;
  writeRow(b, r, k);
  for (int i = 0; i < kStripsPerRow; ++i) strip(b, r, i).setVisible(false);
}

void Boards::FillBoard(int b, int j) {
  if (!validRow(b, 0) || j < 0 || j >= kTrainsPerBoard) return;
  for (int r = 0; r < kBoardRows; ++r)
    writeRow(b, r, b * kTrainsPerBoard + (j + 1 + r) % kTrainsPerBoard);
}

void Boards::writeBoardTexts() {
  for (int b = 0; b < kBoardCount; ++b) Text2_[b].setText(record_.boardTitle[b]);
  for (int k = 0; k < kTrainCount; ++k) {
    const TrainEntry& t = record_.trains[k];
    const int b = boardOf(k);
    const int j = k % kTrainsPerBoard;
    // Places 0 to 3 land in the board's rows, 4 to 7 in the spare cells beside the boards.
    hour(b, j).setText(formatWhole(t.departureTime.hours, 2));
    minute(b, j).setText(formatWhole(t.departureTime.minutes, 2));
    first(b, j).setText(t.rowText);
    destination(b, j).setText(t.destination);
    if (k < 8) Text4_[k].setText(t.destination);
  }
}

void Boards::setBoardPictures() {
  for (int j = 0; j < 16; ++j) {
    showRowPicture(Picture5_[j], j);
    showRowPicture(Picture7_[j], 16 + j);
  }
}

void Boards::setBoardsForTime(double minuteOfLoad) {
  // A board stands after train j when that train left at least a minute ago and the next
  // one has not yet reached its minute; when several places match, the last one decides.
  for (int b = 0; b < kBoardCount; ++b) {
    for (int j = 0; j < kTrainsPerBoard; ++j) {
      const int k = b * kTrainsPerBoard + j;
      const int n = ringSuccessor(k, 1);
      if (departureMinute(record_.trains[k]) + 60 <= minuteOfLoad &&
          minuteOfLoad <= departureMinute(record_.trains[n]))
        FillBoard(b, j);
    }
  }
}

void Boards::hideStrips() {
  for (auto& array : strips_)
    for (PictureElement& s : array) s.setVisible(false);
}

void Boards::rollAfterDepartures(double now, SoundOutput& sound, VoiceId boardSound) {
  // Each row rolls for five seconds, the rows of a board one second apart.
  for (int k = 0; k < kTrainCount; ++k) {
    departureAge_[k] = now - secondsOfDay(record_.trains[k].departureTime);
    const int b = boardOf(k);
    const double a = departureAge_[k];
    if (5 <= a && a < 11) {
      sound.play(boardSound, kPlayLooping);
      AnimateRow(b, 0);
    }
    if (6 <= a && a < 12) AnimateRow(b, 1);
    if (7 <= a && a < 13) AnimateRow(b, 2);
    if (8 <= a && a < 14) AnimateRow(b, 3);
  }
  // In the last second of its roll a row settles on the next train of the ring.
  for (int k = 0; k < kTrainCount; ++k) {
    const int b = boardOf(k);
    const double a = departureAge_[k];
    if (10 <= a && a < 11) PlaceRow(b, 0, ringSuccessor(k, 1));
    if (11 <= a && a < 12) PlaceRow(b, 1, ringSuccessor(k, 2));
    if (12 <= a && a < 13) PlaceRow(b, 2, ringSuccessor(k, 3));
    if (13 <= a && a < 14) {
      sound.stop(boardSound);
      sound.rewind(boardSound);
      PlaceRow(b, 3, ringSuccessor(k, 4));
    }
  }
}
