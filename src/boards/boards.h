#pragma once
// The four departure boards and the lower panel that holds them: every cell of every row
// (element numbers as the window's layout gives them, positions in twips relative to
// their container), the spare cells above the view, the cover strips, each row's
// split-flap roll, and the writes of trains into rows: the load's direct writes,
// PlaceRow, FillBoard and the boards' place in their rings at a load. The record belongs
// to the station, which outlives this. UI thread only.
#include <array>
#include <memory>
#include <string>

#include "boards/row_flap_state.h"
#include "platform/elements.h"
#include "platform/sound_output.h"
#include "platform/surface.h"
#include "record/station_record.h"

inline constexpr int kBoardRows = 4;
inline constexpr int kStripsPerRow = 10;  // upper and lower over five cells

class Boards {
 public:
  explicit Boards(const StationRecord& record);

  // ---- The elements, for the window and the simulator ----------------------------------
  const std::array<TextElement, 128>& Text1() const { return Text1_; }
  const std::array<TextElement, 4>& Text2() const { return Text2_; }
  const std::array<TextElement, 16>& Text3() const { return Text3_; }
  const std::array<TextElement, 32>& Text4() const { return Text4_; }
  const std::array<TextElement, 16>& Text5() const { return Text5_; }
  const PictureElement& Picture3() const { return Picture3_; }
  const std::array<PictureElement, 4>& Picture4() const { return Picture4_; }
  const std::array<PictureElement, 16>& Picture5() const { return Picture5_; }
  const std::array<PictureElement, 16>& Picture7() const { return Picture7_; }
  // The cover strips: array 0 is Picture8 (over the type cells), then Picture9 (first
  // cells), Picture10 (hours), Picture11 (minutes), Picture12 (destinations).
  const std::array<PictureElement, 32>& strips(int array) const { return strips_[array]; }
  const RowFlapState& flaps(int boardRow) const { return flaps_[boardRow]; }  // 4 * b + r
  // A row's roll set to stand at a given point, so that the next step carries on from it.
  void setFlaps(int boardRow, const RowFlapState& state) { flaps_[boardRow] = state; }
  // The type picture of train k as the load decoded it.
  const std::shared_ptr<const Surface>& rowBitmap(int k) const { return rowBitmaps_[k]; }

  // Cell addressing of a board row. Rows 4 to 7 of the hour, minute, first, destination
  // and type cells are the spare cells of trains 8b + 4 to 8b + 7 (the colons, "行" and
  // strips exist for rows 0 to 3 only).
  const TextElement& hourCell(int b, int r) const;
  const TextElement& minuteCell(int b, int r) const;
  const TextElement& firstCell(int b, int r) const;
  const TextElement& destinationCell(int b, int r) const;
  const PictureElement& typeCell(int b, int r) const;
  const TextElement& colonCell(int b, int r) const;
  const TextElement& rowLabelCell(int b, int r) const;  // the "行" after the destination
  // Strip i (0..9: Picture8 upper, lower, Picture9 upper, ... Picture12 lower) of a row.
  const PictureElement& coverStrip(int b, int r, int i) const;

  // ---- What a load gives the boards ----------------------------------------------------
  // Train k's type picture at the program-folder path the load resolved; a null bitmap
  // leaves its cell empty.
  void setRowBitmap(int k, std::string path, std::shared_ptr<const Surface> bitmap);
  // Titles, and every train's texts into its row or spare cell (and board 0's into Text4).
  void writeBoardTexts();
  // Picture5(j) shows train j's type picture, Picture7(j) train 16 + j's.
  void setBoardPictures();
  // Each board set to its place in the ring for the minute of a load.
  void setBoardsForTime(double minuteOfLoad);
  // Every cover strip hidden, as when no row rolls.
  void hideStrips();

  // ---- The boards at work ----------------------------------------------------------------
  void PlaceRow(int b, int r, int k);
  void FillBoard(int b, int j);
  void AnimateRow(int b, int r);
  // One pass's board changes: each row of a board rolls for five seconds after one of its
  // trains left, the rows one second apart, with the board sound, then settles on the
  // next train of the ring.
  void rollAfterDepartures(double now, SoundOutput& sound, VoiceId boardSound);

 private:
  void createElements();
  void writeRow(int b, int r, int k);
  void showRowPicture(PictureElement& cell, int k);
  TextElement& hour(int b, int r);
  TextElement& minute(int b, int r);
  TextElement& first(int b, int r);
  TextElement& destination(int b, int r);
  PictureElement& type(int b, int r);
  TextElement& colon(int b, int r);
  TextElement& rowLabel(int b, int r);
  PictureElement& strip(int b, int r, int i);

  const StationRecord& record_;
  std::array<TextElement, 128> Text1_;       // board cells, colons, "行", spare cells
  std::array<TextElement, 4> Text2_;         // board titles
  std::array<TextElement, 16> Text3_;        // destinations of boards 0, 1 and their spares
  std::array<TextElement, 32> Text4_;        // small cells; 0-7 get board 0's destinations
  std::array<TextElement, 16> Text5_;        // destinations of boards 2, 3 and their spares
  PictureElement Picture3_;                  // the lower panel
  std::array<PictureElement, 4> Picture4_;   // board panels
  std::array<PictureElement, 16> Picture5_;  // type cells of boards 0, 1 and spares
  std::array<PictureElement, 16> Picture7_;  // type cells of boards 2, 3 and spares
  std::array<std::array<PictureElement, 32>, 5> strips_;  // Picture8 to Picture12
  std::array<RowFlapState, 16> flaps_;                    // 4 * board + row; never reset
  std::array<std::shared_ptr<const Surface>, kTrainCount> rowBitmaps_;
  std::array<std::string, kTrainCount> rowPaths_;
  std::array<double, kTrainCount> departureAge_{};

  friend struct Tovarek2Testing;
};
