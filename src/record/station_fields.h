#pragma once
// The one description of a station file: its 958 values in file order, each with its name,
// its kind, what it does, the record field it fills and the folder a file name in it points
// into. The reader, the writer, the checker, every message that names a value and the
// station authors' guide (docs/station-file.md, printed by tovarek2-field-table) read it
// from here.
// Value numbers count from 1, as an author counts the values of the file. Any thread.
#include <string>
#include <variant>

#include "record/station_record.h"

// How a value is written and read.
enum class ValueKind {
  Text,     // a string
  Number,   // a 64-bit floating-point number
  Integer,  // a signed 16-bit integer
  Untyped,  // a file name that may be written as a bare number ("007" reads as "7")
};

// Where a value that names a file points.
enum class NamedFolder {
  None,           // the value names no file
  Pictures,       // 駅素材/<name>.bmp
  Sounds,         // 駅サウンド/<name>.wav
  ProgramFolder,  // <name>.bmp beside the station folders (the front picture)
};

// A train's 28 values, in file order.
enum class TrainField {
  spare1,
  spare2,
  entryHours,
  entryMinutes,
  entrySeconds,
  arrivalHours,
  arrivalMinutes,
  arrivalSeconds,
  departureHours,
  departureMinutes,
  departureSeconds,
  rowText,
  rowPictureName,
  destination,
  arrivalSound,
  preDepartureSound,
  approachSound,
  approachOffset,
  bellSound,
  bellStopSound,
  pictureName,
  hasOpenPicture,
  startOffset,
  spriteTop,
  spriteWidth,
  spriteHeight,
  topSpeed,
  doorsOpen,
};
// A day period's five values, in file order.
enum class PeriodField { startHours, startMinutes, startSeconds, periodPicture, periodSound };
// An overlay's six values, in file order.
enum class OverlayField {
  overlaySpare,
  overlayPicture,
  overlayLeft,
  overlayTop,
  overlayWidth,
  overlayHeight,
};
// The values that stand alone, before the trains and after them.
enum class SingleField {
  windowTitle,
  spareHeader,
  spareText1,
  spareText2,
  frontPicture,
  frontLeft,
  frontTop,
};

// Where a value lands in a record.
using ValueRef = std::variant<std::string*, double*, int*>;

struct FieldSpec {
  const char* name;  // "arrivalSound", "entryTime hours", "boardTitle[2]"
  ValueKind kind;
  NamedFolder folder;
  const char* what;  // what the value does, in a station author's words
  ValueRef (*bind)(StationRecord& record, int item);  // item: train, period, overlay or board
};

// One value of the file: what it is and whose it is (train, period, overlay or board title
// number; -1 for a value that stands alone).
struct FileValue {
  const FieldSpec* field;
  int item;
};

namespace station_values {
inline constexpr int kHeaderValues = 6;
inline constexpr int kTrainValues = 28;
inline constexpr int kPeriodValues = 5;
inline constexpr int kOverlayValues = 6;
inline constexpr int kTrailerStart = kHeaderValues + kTrainCount * kTrainValues;  // 902
}  // namespace station_values

// What value n (1..958) is. Outside that range: a field named "value".
FileValue fileValue(int valueNumber);
// Where value n lands in `record`.
ValueRef bindValue(StationRecord& record, int valueNumber);

// Value numbers of named fields.
int valueNumber(TrainField field, int train);
int valueNumber(PeriodField field, int period);
int valueNumber(OverlayField field, int overlay);
int valueNumber(SingleField field);
int boardTitleValue(int board);

// Whose value n is: "train", "period" or "overlay" (numbered by FileValue::item), or ""
// for a value of the header or the trailer that stands alone or is a board's title.
const char* valueOwner(int valueNumber);
// "train 7 arrivalSound, value 217", "period 1 periodPicture, value 912", ...
std::string describeValue(int valueNumber);
