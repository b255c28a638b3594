/*
 * Maps every value number of a station file to the FieldSpec that describes it and to the item
 * (train, period, overlay or board) it belongs to, and maps back again. The file runs: the header
 * (window title, spare, board titles), then each train's kTrainValues values in kTrainSpecs order,
 * then the trailer. fileValue goes from number to spec and item; the valueNumber overloads and
 * boardTitleValue go the other way. bindValue uses a spec's binder to reach the matching field of
 * a StationRecord. Both directions index the tables by position, which is why static_asserts pin
 * their sizes.
 */
#include "record/station_fields.h"

#include <array>

namespace {

using namespace station_values;
using K = ValueKind;
using F = NamedFolder;

// A train's values as the file lists them; the order is checked against TrainField below.
constexpr FieldSpec kTrainSpecs[] = {
    {"spare1", K::Text, F::None, "kept with the train, never used",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].spare1; }},
    {"spare2", K::Text, F::None, "kept with the train, never used",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].spare2; }},
    {"entryTime hours", K::Number, F::None, "hours of the time the train starts to run in (T1)",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].entryTime.hours; }},
    {"entryTime minutes", K::Number, F::None, "minutes of T1",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].entryTime.minutes; }},
    {"entryTime seconds", K::Number, F::None, "seconds of T1",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].entryTime.seconds; }},
    {"arrivalTime hours", K::Number, F::None,
     "hours of the time the train comes to a stand at the platform (T2)",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].arrivalTime.hours; }},
    {"arrivalTime minutes", K::Number, F::None, "minutes of T2",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].arrivalTime.minutes; }},
    {"arrivalTime seconds", K::Number, F::None, "seconds of T2",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].arrivalTime.seconds; }},
    {"departureTime hours", K::Number, F::None,
     "hours of the time the train leaves (T3); the boards show T3's hours and minutes",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].departureTime.hours; }},
    {"departureTime minutes", K::Number, F::None, "minutes of T3",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].departureTime.minutes; }},
    {"departureTime seconds", K::Number, F::None, "seconds of T3",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].departureTime.seconds; }},
    {"rowText", K::Text, F::None,
     "first cell of the train's row on its board (the kind of train: 普通, 快速 ...)",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].rowText; }},
    {"rowPictureName", K::Text, F::Pictures, "picture in the type cell of the train's board row",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].rowPictureName; }},
    {"destination", K::Text, F::None,
     "destination cell of the train's board row; the board prints 行 after it",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].destination; }},
    {"arrivalSound", K::Text, F::Sounds, "announcement played at T2, as the train stops",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].arrivalSound; }},
    {"preDepartureSound", K::Text, F::Sounds, "announcement played 6 seconds before T3",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].preDepartureSound; }},
    {"approachSound", K::Untyped, F::Sounds,
     "announcement played approachOffset seconds after T1, as the train runs in",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].approachSound; }},
    {"approachOffset", K::Integer, F::None,
     "seconds from T1 to the approach announcement; may be negative",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].approachOffset; }},
    {"bellSound", K::Untyped, F::Sounds,
     "departure bell, rung by the board's bell-start button in the last minute before T3",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].bellSound; }},
    {"bellStopSound", K::Untyped, F::Sounds,
     "played when the board's bell-stop button stops the bell",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].bellStopSound; }},
    {"pictureName", K::Text, F::Pictures,
     "the train's picture and mask with its doors closed; the open-door one is this name with 開 "
     "added",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].pictureName; }},
    {"hasOpenPicture", K::Integer, F::None,
     "1: the open-door picture (pictureName + 開) exists and is loaded; 0: it is not",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].hasOpenPicture; }},
    {"startOffset", K::Number, F::None, "the train waits out of view at x = -startOffset, pixels",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].startOffset; }},
    {"spriteTop", K::Number, F::None, "y of the train's picture on the station view, pixels",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].spriteTop; }},
    {"spriteWidth", K::Number, F::None,
     "width of the train's picture, pixels; its mask starts at this x in the bitmap",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].spriteWidth; }},
    {"spriteHeight", K::Number, F::None, "height of the train's picture and of its mask, pixels",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].spriteHeight; }},
    {"topSpeed", K::Number, F::None,
     "full speed in pixels per pass (40 passes a second); the sign is the direction",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].topSpeed; }},
    {"doorsOpen", K::Number, F::None,
     "1: the open-door picture shows while the train stands; 0: the closed one",
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].doorsOpen; }},
};
// Only the count is checked. fileValue's i % kTrainValues and valueNumber's field + 1 both take a
// field's place in this table as its TrainField number, so adding, dropping or moving an entry
// shifts every later train value.
static_assert(std::size(kTrainSpecs) == kTrainValues);

// Five values per period; kSpareText2Item below is derived from this count.
constexpr FieldSpec kPeriodSpecs[] = {
    {"periodStart hours", K::Number, F::None,
     "hours of the time the period starts; it lasts until the next period starts, period 2 on over "
     "midnight until period 0",
     [](StationRecord& r, int p) -> ValueRef { return &r.periods[p].periodStart.hours; }},
    {"periodStart minutes", K::Number, F::None, "minutes of the period's start",
     [](StationRecord& r, int p) -> ValueRef { return &r.periods[p].periodStart.minutes; }},
    {"periodStart seconds", K::Number, F::None, "seconds of the period's start",
     [](StationRecord& r, int p) -> ValueRef { return &r.periods[p].periodStart.seconds; }},
    {"periodPicture", K::Text, F::Pictures, "background of the station view during the period",
     [](StationRecord& r, int p) -> ValueRef { return &r.periods[p].periodPicture; }},
    {"periodSound", K::Untyped, F::Sounds, "ambient sound looped during the period",
     [](StationRecord& r, int p) -> ValueRef { return &r.periods[p].periodSound; }},
};
// valueNumber(PeriodField) adds the field's enum value directly, so PeriodField must list the
// fields in this table's order.
static_assert(std::size(kPeriodSpecs) == kPeriodValues);

constexpr FieldSpec kOverlaySpecs[] = {
    {"overlaySpare", K::Text, F::None, "kept with the overlay, never used",
     [](StationRecord& r, int o) -> ValueRef { return &r.overlays[o].overlaySpare; }},
    {"overlayPicture", K::Text, F::Pictures,
     "a fixed picture and its mask, drawn over the station view at its depth",
     [](StationRecord& r, int o) -> ValueRef { return &r.overlays[o].overlayPicture; }},
    {"overlayLeft", K::Number, F::None, "x of the overlay on the station view, pixels",
     [](StationRecord& r, int o) -> ValueRef { return &r.overlays[o].overlayLeft; }},
    {"overlayTop", K::Number, F::None, "y of the overlay on the station view, pixels",
     [](StationRecord& r, int o) -> ValueRef { return &r.overlays[o].overlayTop; }},
    {"overlayWidth", K::Number, F::None,
     "width of the overlay, pixels; its mask starts at this x in the bitmap",
     [](StationRecord& r, int o) -> ValueRef { return &r.overlays[o].overlayWidth; }},
    {"overlayHeight", K::Number, F::None, "height of the overlay and of its mask, pixels",
     [](StationRecord& r, int o) -> ValueRef { return &r.overlays[o].overlayHeight; }},
};
// There are six overlays of this many values each, as the trailer's static_assert below adds up.
static_assert(std::size(kOverlaySpecs) == kOverlayValues);

constexpr FieldSpec kWindowTitle = {
    "windowTitle", K::Text, F::None, "the main window's title",
    [](StationRecord& r, int) -> ValueRef { return &r.windowTitle; }};
constexpr FieldSpec kSpareHeader = {
    "spareHeader", K::Text, F::None, "kept, never used",
    [](StationRecord& r, int) -> ValueRef { return &r.spareHeader; }};
// Indexed by board. fileValue passes n - 3 as the item, but each binder already names its own
// board and ignores it.
constexpr FieldSpec kBoardTitles[kBoardCount] = {
    {"boardTitle[0]", K::Text, F::None, "title line of departure board 0 (trains 0-7)",
     [](StationRecord& r, int) -> ValueRef { return &r.boardTitle[0]; }},
    {"boardTitle[1]", K::Text, F::None, "title line of departure board 1 (trains 8-15)",
     [](StationRecord& r, int) -> ValueRef { return &r.boardTitle[1]; }},
    {"boardTitle[2]", K::Text, F::None, "title line of departure board 2 (trains 16-23)",
     [](StationRecord& r, int) -> ValueRef { return &r.boardTitle[2]; }},
    {"boardTitle[3]", K::Text, F::None, "title line of departure board 3 (trains 24-31)",
     [](StationRecord& r, int) -> ValueRef { return &r.boardTitle[3]; }},
};
constexpr FieldSpec kSpareText1 = {"spareText1", K::Text, F::None, "kept, never used",
                                   [](StationRecord& r, int) -> ValueRef { return &r.spareText1; }};
constexpr FieldSpec kSpareText2 = {"spareText2", K::Text, F::None, "kept, never used",
                                   [](StationRecord& r, int) -> ValueRef { return &r.spareText2; }};
// Looked up in the program folder itself, matching the empty folder namedFiles gives this picture.
constexpr FieldSpec kFrontPicture = {
    "frontPicture", K::Text, F::ProgramFolder,
    "picture copied without a mask in front of every train; it hides all it covers",
    [](StationRecord& r, int) -> ValueRef { return &r.frontPicture; }};
constexpr FieldSpec kFrontLeft = {"frontLeft", K::Number, F::None,
                                  "x of the front picture on the station view, pixels",
                                  [](StationRecord& r, int) -> ValueRef { return &r.frontLeft; }};
constexpr FieldSpec kFrontTop = {"frontTop", K::Number, F::None,
                                 "y of the front picture on the station view, pixels",
                                 [](StationRecord& r, int) -> ValueRef { return &r.frontTop; }};
// Returned by fileValue for a number outside 1..kStationFileValues. describeValue spots it by its
// address, and it has no binder.
constexpr FieldSpec kOutside = {"value", K::Text, F::None, "", nullptr};

// The trailer after the trains: a spare text, the three periods, a spare text, the front
// picture and its place, the six overlays.
constexpr int kPeriodsStart = 2;                                    // trailer item
// Trailer item 1 is spareText1 and items 2-16 are the three periods. Item 17 is spareText2, items
// 18-20 are the front picture with its left and top, and the overlays run from item 21.
constexpr int kSpareText2Item = kPeriodsStart + 3 * kPeriodValues;  // 17
constexpr int kFrontPictureItem = kSpareText2Item + 1;              // 18
constexpr int kOverlaysStart = kFrontPictureItem + 3;               // 21
// The last overlay value, trailer item 21 + 36 - 1 = 56, must be the file's last value, which pins
// kTrailerStart at kStationFileValues - 56.
static_assert(kOverlaysStart + 6 * kOverlayValues - 1 + kTrailerStart == kStationFileValues);

}  // namespace

// Each block subtracts its own start, then splits the offset into item and field by division and
// remainder.
FileValue fileValue(int n) {
  if (n < 1 || n > kStationFileValues) return {&kOutside, -1};
  if (n <= kHeaderValues) {
    if (n == 1) return {&kWindowTitle, -1};
    if (n == 2) return {&kSpareHeader, -1};
    return {&kBoardTitles[n - 3], n - 3};
  }
  if (n <= kTrailerStart) {
    // i counts from 0 at the first train value. For example, i = 29 gives kTrainSpecs[29 % 28],
    // spare2, of train 29 / 28 = 1.
    const int i = n - kHeaderValues - 1;
    return {&kTrainSpecs[i % kTrainValues], i / kTrainValues};
  }
  const int item = n - kTrailerStart;
  if (item == 1) return {&kSpareText1, -1};
  // Items 2-16 are the periods. For example, item 9 gives i = 7, which is kPeriodSpecs[2], the
  // start seconds of period 1.
  if (item < kSpareText2Item) {
    const int i = item - kPeriodsStart;
    return {&kPeriodSpecs[i % kPeriodValues], i / kPeriodValues};
  }
  if (item == kSpareText2Item) return {&kSpareText2, -1};
  if (item == kFrontPictureItem) return {&kFrontPicture, -1};
  if (item == kFrontPictureItem + 1) return {&kFrontLeft, -1};
  if (item == kFrontPictureItem + 2) return {&kFrontTop, -1};
  // For example, item 30 gives i = 9, which is kOverlaySpecs[3], overlayTop of overlay 1.
  const int i = item - kOverlaysStart;
  return {&kOverlaySpecs[i % kOverlayValues], i / kOverlayValues};
}

// The binder returns a ValueRef into `record` for the value's field and item. n must lie in
// 1..kStationFileValues, since the spec for any other number has no binder.
ValueRef bindValue(StationRecord& record, int n) {
  const FileValue v = fileValue(n);
  return v.field->bind(record, v.item);
}

// The + 1 turns the 0-based place into a 1-based number, so train 0's first field is kHeaderValues
// + 1, the value right after the header.
int valueNumber(TrainField field, int train) {
  return kHeaderValues + train * kTrainValues + static_cast<int>(field) + 1;
}
// No + 1 here, because kPeriodsStart is already the 1-based trailer item of period 0's first
// value. Period 1's periodStart hours is trailer item 2 + 5 = 7.
int valueNumber(PeriodField field, int period) {
  return kTrailerStart + kPeriodsStart + period * kPeriodValues + static_cast<int>(field);
}
// For example, overlay 1's overlayLeft is trailer item 21 + 6 + 2 = 29, which fileValue maps back
// to i = 8, field 2, overlay 1.
int valueNumber(OverlayField field, int overlay) {
  return kTrailerStart + kOverlaysStart + overlay * kOverlayValues + static_cast<int>(field);
}
// Board titles follow values 1 and 2, so board 0 is value 3 and board 3 is value 6.
int boardTitleValue(int board) {
  return 3 + board;
}
// A SingleField outside the enum gives 0, which fileValue treats as outside the file.
int valueNumber(SingleField field) {
  switch (field) {
    case SingleField::windowTitle: return 1;
    case SingleField::spareHeader: return 2;
    case SingleField::spareText1: return kTrailerStart + 1;
    case SingleField::spareText2: return kTrailerStart + kSpareText2Item;
    case SingleField::frontPicture: return kTrailerStart + kFrontPictureItem;
    case SingleField::frontLeft: return kTrailerStart + kFrontPictureItem + 1;
    case SingleField::frontTop: return kTrailerStart + kFrontPictureItem + 2;
  }
  return 0;
}

// Specs with item -1 are the file's single values and have no owner; the header board titles carry
// a board as their item but still get none. In the trailer, owned values before kSpareText2Item
// can only be periods and later ones only overlays, since spareText2 and the front picture with
// its place carry -1.
const char* valueOwner(int n) {
  const FileValue v = fileValue(n);
  if (v.item < 0 || n <= kHeaderValues) return "";
  if (n <= kTrailerStart) return "train";
  return n < kTrailerStart + kSpareText2Item ? "period" : "overlay";
}

// For example, value 5 (board 2's title) has no owner and reads "boardTitle[2], value 5"; a number
// outside the file reads just "value n".
std::string describeValue(int n) {
  const FileValue v = fileValue(n);
  if (v.field == &kOutside) return "value " + std::to_string(n);
  const std::string owner = valueOwner(n);
  const std::string whose = owner.empty() ? "" : owner + " " + std::to_string(v.item) + " ";
  return whose + v.field->name + ", value " + std::to_string(n);
}
