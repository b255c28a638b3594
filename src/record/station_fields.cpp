#include "record/station_fields.h"

#include <array>

namespace {

using namespace station_values;
using K = ValueKind;
using F = NamedFolder;

// A train's values as the file lists them; the order is checked against TrainField below.
constexpr FieldSpec kTrainSpecs[] = {
    {"spare1", K::Text, F::None,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].spare1; }},
    {"spare2", K::Text, F::None,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].spare2; }},
    {"entryTime hours", K::Number, F::None,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].entryTime.hours; }},
    {"entryTime minutes", K::Number, F::None,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].entryTime.minutes; }},
    {"entryTime seconds", K::Number, F::None,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].entryTime.seconds; }},
    {"arrivalTime hours", K::Number, F::None,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].arrivalTime.hours; }},
    {"arrivalTime minutes", K::Number, F::None,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].arrivalTime.minutes; }},
    {"arrivalTime seconds", K::Number, F::None,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].arrivalTime.seconds; }},
    {"departureTime hours", K::Number, F::None,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].departureTime.hours; }},
    {"departureTime minutes", K::Number, F::None,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].departureTime.minutes; }},
    {"departureTime seconds", K::Number, F::None,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].departureTime.seconds; }},
    {"rowText", K::Text, F::None,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].rowText; }},
    {"rowPictureName", K::Text, F::Pictures,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].rowPictureName; }},
    {"destination", K::Text, F::None,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].destination; }},
    {"arrivalSound", K::Text, F::Sounds,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].arrivalSound; }},
    {"preDepartureSound", K::Text, F::Sounds,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].preDepartureSound; }},
    {"approachSound", K::Untyped, F::Sounds,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].approachSound; }},
    {"approachOffset", K::Integer, F::None,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].approachOffset; }},
    {"bellSound", K::Untyped, F::Sounds,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].bellSound; }},
    {"bellStopSound", K::Untyped, F::Sounds,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].bellStopSound; }},
    {"pictureName", K::Text, F::Pictures,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].pictureName; }},
    {"hasOpenPicture", K::Integer, F::None,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].hasOpenPicture; }},
    {"startOffset", K::Number, F::None,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].startOffset; }},
    {"spriteTop", K::Number, F::None,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].spriteTop; }},
    {"spriteWidth", K::Number, F::None,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].spriteWidth; }},
    {"spriteHeight", K::Number, F::None,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].spriteHeight; }},
    {"topSpeed", K::Number, F::None,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].topSpeed; }},
    {"doorsOpen", K::Number, F::None,
     [](StationRecord& r, int k) -> ValueRef { return &r.trains[k].doorsOpen; }},
};
static_assert(std::size(kTrainSpecs) == kTrainValues);

constexpr FieldSpec kPeriodSpecs[] = {
    {"periodStart hours", K::Number, F::None,
     [](StationRecord& r, int p) -> ValueRef { return &r.periods[p].periodStart.hours; }},
    {"periodStart minutes", K::Number, F::None,
     [](StationRecord& r, int p) -> ValueRef { return &r.periods[p].periodStart.minutes; }},
    {"periodStart seconds", K::Number, F::None,
     [](StationRecord& r, int p) -> ValueRef { return &r.periods[p].periodStart.seconds; }},
    {"periodPicture", K::Text, F::Pictures,
     [](StationRecord& r, int p) -> ValueRef { return &r.periods[p].periodPicture; }},
    {"periodSound", K::Untyped, F::Sounds,
     [](StationRecord& r, int p) -> ValueRef { return &r.periods[p].periodSound; }},
};
static_assert(std::size(kPeriodSpecs) == kPeriodValues);

constexpr FieldSpec kOverlaySpecs[] = {
    {"overlaySpare", K::Text, F::None,
     [](StationRecord& r, int o) -> ValueRef { return &r.overlays[o].overlaySpare; }},
    {"overlayPicture", K::Text, F::Pictures,
     [](StationRecord& r, int o) -> ValueRef { return &r.overlays[o].overlayPicture; }},
    {"overlayLeft", K::Number, F::None,
     [](StationRecord& r, int o) -> ValueRef { return &r.overlays[o].overlayLeft; }},
    {"overlayTop", K::Number, F::None,
     [](StationRecord& r, int o) -> ValueRef { return &r.overlays[o].overlayTop; }},
    {"overlayWidth", K::Number, F::None,
     [](StationRecord& r, int o) -> ValueRef { return &r.overlays[o].overlayWidth; }},
    {"overlayHeight", K::Number, F::None,
     [](StationRecord& r, int o) -> ValueRef { return &r.overlays[o].overlayHeight; }},
};
static_assert(std::size(kOverlaySpecs) == kOverlayValues);

constexpr FieldSpec kWindowTitle = {
    "windowTitle", K::Text, F::None,
    [](StationRecord& r, int) -> ValueRef { return &r.windowTitle; }};
constexpr FieldSpec kSpareHeader = {
    "spareHeader", K::Text, F::None,
    [](StationRecord& r, int) -> ValueRef { return &r.spareHeader; }};
constexpr FieldSpec kBoardTitles[kBoardCount] = {
    {"boardTitle[0]", K::Text, F::None,
     [](StationRecord& r, int) -> ValueRef { return &r.boardTitle[0]; }},
    {"boardTitle[1]", K::Text, F::None,
     [](StationRecord& r, int) -> ValueRef { return &r.boardTitle[1]; }},
    {"boardTitle[2]", K::Text, F::None,
     [](StationRecord& r, int) -> ValueRef { return &r.boardTitle[2]; }},
    {"boardTitle[3]", K::Text, F::None,
     [](StationRecord& r, int) -> ValueRef { return &r.boardTitle[3]; }},
};
constexpr FieldSpec kSpareText1 = {"spareText1", K::Text, F::None,
                                   [](StationRecord& r, int) -> ValueRef { return &r.spareText1; }};
constexpr FieldSpec kSpareText2 = {"spareText2", K::Text, F::None,
                                   [](StationRecord& r, int) -> ValueRef { return &r.spareText2; }};
constexpr FieldSpec kFrontPicture = {
    "frontPicture", K::Text, F::ProgramFolder,
    [](StationRecord& r, int) -> ValueRef { return &r.frontPicture; }};
constexpr FieldSpec kFrontLeft = {"frontLeft", K::Number, F::None,
                                  [](StationRecord& r, int) -> ValueRef { return &r.frontLeft; }};
constexpr FieldSpec kFrontTop = {"frontTop", K::Number, F::None,
                                 [](StationRecord& r, int) -> ValueRef { return &r.frontTop; }};
constexpr FieldSpec kOutside = {"value", K::Text, F::None, nullptr};

// The trailer after the trains: a spare text, the three periods, a spare text, the front
// picture and its place, the six overlays.
constexpr int kPeriodsStart = 2;                                    // trailer item
constexpr int kSpareText2Item = kPeriodsStart + 3 * kPeriodValues;  // 17
constexpr int kFrontPictureItem = kSpareText2Item + 1;              // 18
constexpr int kOverlaysStart = kFrontPictureItem + 3;               // 21
static_assert(kOverlaysStart + 6 * kOverlayValues - 1 + kTrailerStart == kStationFileValues);

}  // namespace

FileValue fileValue(int n) {
  if (n < 1 || n > kStationFileValues) return {&kOutside, -1};
  if (n <= kHeaderValues) {
    if (n == 1) return {&kWindowTitle, -1};
    if (n == 2) return {&kSpareHeader, -1};
    return {&kBoardTitles[n - 3], n - 3};
  }
  if (n <= kTrailerStart) {
    const int i = n - kHeaderValues - 1;
    return {&kTrainSpecs[i % kTrainValues], i / kTrainValues};
  }
  const int item = n - kTrailerStart;
  if (item == 1) return {&kSpareText1, -1};
  if (item < kSpareText2Item) {
    const int i = item - kPeriodsStart;
    return {&kPeriodSpecs[i % kPeriodValues], i / kPeriodValues};
  }
  if (item == kSpareText2Item) return {&kSpareText2, -1};
  if (item == kFrontPictureItem) return {&kFrontPicture, -1};
  if (item == kFrontPictureItem + 1) return {&kFrontLeft, -1};
  if (item == kFrontPictureItem + 2) return {&kFrontTop, -1};
  const int i = item - kOverlaysStart;
  return {&kOverlaySpecs[i % kOverlayValues], i / kOverlayValues};
}

ValueRef bindValue(StationRecord& record, int n) {
  const FileValue v = fileValue(n);
  return v.field->bind(record, v.item);
}

int valueNumber(TrainField field, int train) {
  return kHeaderValues + train * kTrainValues + static_cast<int>(field) + 1;
}
int valueNumber(PeriodField field, int period) {
  return kTrailerStart + kPeriodsStart + period * kPeriodValues + static_cast<int>(field);
}
int valueNumber(OverlayField field, int overlay) {
  return kTrailerStart + kOverlaysStart + overlay * kOverlayValues + static_cast<int>(field);
}
int boardTitleValue(int board) {
  return 3 + board;
}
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

std::string describeValue(int n) {
  const FileValue v = fileValue(n);
  std::string out;
  if (v.field == &kOutside) return "value " + std::to_string(n);
  if (v.item >= 0 && n > kHeaderValues) {
    const bool train = n <= kTrailerStart;
    const bool period = !train && n < kTrailerStart + kSpareText2Item;
    out = std::string(train    ? "train "
                      : period ? "period "
                               : "overlay ") +
          std::to_string(v.item) + " ";
  }
  return out + v.field->name + ", value " + std::to_string(n);
}
