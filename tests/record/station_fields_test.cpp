// The one description of the station file: every value's number, name, kind and folder,
// and the place in the record it fills. A row of the field table that points at the wrong
// field, or two rows that fill the same place, would load a station wrongly everywhere.
#include "record/station_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace {

// Where a value lands, as an address, whatever its kind.
const void* placeOf(const ValueRef& ref) {
  // std::visit turns whichever pointer the ValueRef holds (string, double or int, as the tests
  // below check) into one untyped address, so two refs of any kind can be compared for being the
  // same place.
  return std::visit([](auto* p) -> const void* { return p; }, ref);
}

// One expected row of the field table: a label, the value number, the text describeValue must
// give, the kind and folder the table must carry, and a function pointing at the record member the
// value should fill.
struct FieldCase {
  const char* name;
  int valueNumber;
  const char* described;
  ValueKind kind;
  NamedFolder folder;
  // Takes the record as an argument so the expected address is found in the same object that
  // bindValue is given.
  ValueRef (*place)(StationRecord&);
};

// A captureless lambda converts to the plain function pointer that place expects; &r.expr picks
// the ValueRef alternative from the member's own type.
#define PLACE(expr) [](StationRecord& r) -> ValueRef { return &r.expr; }

// The rows sample each part of the file at its edges: value 1, the board titles, trains 0 to 31,
// periods, the front picture and the last value, 958. Their numbers trace the layout: train 0's
// spare1 is 7 and train 31's doorsOpen is 902, so 32 trains take 896 values, 28 apiece; periods
// run 904 to 918, five each; overlays run 923 to 958, six each.
const FieldCase kFields[] = {
    {"the window title", valueNumber(SingleField::windowTitle), "windowTitle, value 1",
     ValueKind::Text, NamedFolder::None, PLACE(windowTitle)},
    {"the spare header", valueNumber(SingleField::spareHeader), "spareHeader, value 2",
     ValueKind::Text, NamedFolder::None, PLACE(spareHeader)},
    {"board 0's title", boardTitleValue(0), "boardTitle[0], value 3", ValueKind::Text,
     NamedFolder::None, PLACE(boardTitle[0])},
    {"board 3's title", boardTitleValue(3), "boardTitle[3], value 6", ValueKind::Text,
     NamedFolder::None, PLACE(boardTitle[3])},
    {"the first value of the first train", valueNumber(TrainField::spare1, 0),
     "train 0 spare1, value 7", ValueKind::Text, NamedFolder::None, PLACE(trains[0].spare1)},
    {"train 0's entry hours", valueNumber(TrainField::entryHours, 0),
     "train 0 entryTime hours, value 9", ValueKind::Number, NamedFolder::None,
     PLACE(trains[0].entryTime.hours)},
    {"train 1's arrival minutes", valueNumber(TrainField::arrivalMinutes, 1),
     "train 1 arrivalTime minutes, value 41", ValueKind::Number, NamedFolder::None,
     PLACE(trains[1].arrivalTime.minutes)},
    {"train 12's departure seconds", valueNumber(TrainField::departureSeconds, 12),
     "train 12 departureTime seconds, value 353", ValueKind::Number, NamedFolder::None,
     PLACE(trains[12].departureTime.seconds)},
    {"train 2's type picture", valueNumber(TrainField::rowPictureName, 2),
     "train 2 rowPictureName, value 75", ValueKind::Text, NamedFolder::Pictures,
     PLACE(trains[2].rowPictureName)},
    {"train 7's arrival sound", valueNumber(TrainField::arrivalSound, 7),
     "train 7 arrivalSound, value 217", ValueKind::Text, NamedFolder::Sounds,
     PLACE(trains[7].arrivalSound)},
    {"train 8's approach sound", valueNumber(TrainField::approachSound, 8),
     "train 8 approachSound, value 247", ValueKind::Untyped, NamedFolder::Sounds,
     PLACE(trains[8].approachSound)},
    {"train 8's approach offset", valueNumber(TrainField::approachOffset, 8),
     "train 8 approachOffset, value 248", ValueKind::Integer, NamedFolder::None,
     PLACE(trains[8].approachOffset)},
    {"train 15's bell", valueNumber(TrainField::bellSound, 15), "train 15 bellSound, value 445",
     ValueKind::Untyped, NamedFolder::Sounds, PLACE(trains[15].bellSound)},
    {"train 15's bell stop", valueNumber(TrainField::bellStopSound, 15),
     "train 15 bellStopSound, value 446", ValueKind::Untyped, NamedFolder::Sounds,
     PLACE(trains[15].bellStopSound)},
    {"train 20's picture", valueNumber(TrainField::pictureName, 20),
     "train 20 pictureName, value 587", ValueKind::Text, NamedFolder::Pictures,
     PLACE(trains[20].pictureName)},
    {"train 20's open-door flag", valueNumber(TrainField::hasOpenPicture, 20),
     "train 20 hasOpenPicture, value 588", ValueKind::Integer, NamedFolder::None,
     PLACE(trains[20].hasOpenPicture)},
    {"train 30's top speed", valueNumber(TrainField::topSpeed, 30), "train 30 topSpeed, value 873",
     ValueKind::Number, NamedFolder::None, PLACE(trains[30].topSpeed)},
    {"the last value of the last train", valueNumber(TrainField::doorsOpen, 31),
     "train 31 doorsOpen, value 902", ValueKind::Number, NamedFolder::None,
     PLACE(trains[31].doorsOpen)},
    {"the first spare text", valueNumber(SingleField::spareText1), "spareText1, value 903",
     ValueKind::Text, NamedFolder::None, PLACE(spareText1)},
    {"period 0's start hours", valueNumber(PeriodField::startHours, 0),
     "period 0 periodStart hours, value 904", ValueKind::Number, NamedFolder::None,
     PLACE(periods[0].periodStart.hours)},
    {"period 1's picture", valueNumber(PeriodField::periodPicture, 1),
     "period 1 periodPicture, value 912", ValueKind::Text, NamedFolder::Pictures,
     PLACE(periods[1].periodPicture)},
    {"period 2's sound", valueNumber(PeriodField::periodSound, 2),
     "period 2 periodSound, value 918", ValueKind::Untyped, NamedFolder::Sounds,
     PLACE(periods[2].periodSound)},
    {"the second spare text", valueNumber(SingleField::spareText2), "spareText2, value 919",
     ValueKind::Text, NamedFolder::None, PLACE(spareText2)},
    {"the front picture", valueNumber(SingleField::frontPicture), "frontPicture, value 920",
     ValueKind::Text, NamedFolder::ProgramFolder, PLACE(frontPicture)},
    {"the front picture's left", valueNumber(SingleField::frontLeft), "frontLeft, value 921",
     ValueKind::Number, NamedFolder::None, PLACE(frontLeft)},
    {"the front picture's top", valueNumber(SingleField::frontTop), "frontTop, value 922",
     ValueKind::Number, NamedFolder::None, PLACE(frontTop)},
    {"overlay 0's spare", valueNumber(OverlayField::overlaySpare, 0),
     "overlay 0 overlaySpare, value 923", ValueKind::Text, NamedFolder::None,
     PLACE(overlays[0].overlaySpare)},
    {"overlay 2's picture", valueNumber(OverlayField::overlayPicture, 2),
     "overlay 2 overlayPicture, value 936", ValueKind::Text, NamedFolder::Pictures,
     PLACE(overlays[2].overlayPicture)},
    {"overlay 4's top", valueNumber(OverlayField::overlayTop, 4), "overlay 4 overlayTop, value 950",
     ValueKind::Number, NamedFolder::None, PLACE(overlays[4].overlayTop)},
    {"the file's last value", valueNumber(OverlayField::overlayHeight, 5),
     "overlay 5 overlayHeight, value 958", ValueKind::Number, NamedFolder::None,
     PLACE(overlays[5].overlayHeight)},
};

#undef PLACE

// Comparing addresses rather than contents catches a row wired to the wrong member even when both
// members hold equal default values.
TEST(StationFields, EachValueIsNamedAndFilledWhereTheFileSays) {
  for (const auto& c : kFields) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describeValue(c.valueNumber), c.described);
    const FileValue v = fileValue(c.valueNumber);
    EXPECT_EQ(v.field->kind, c.kind);
    EXPECT_EQ(v.field->folder, c.folder);
    StationRecord r;
    // Both sides use the same fresh r, so equal addresses mean the same member of the same object.
    EXPECT_EQ(placeOf(bindValue(r, c.valueNumber)), placeOf(c.place(r)));
  }
}

// 0, -1 and one past kStationFileValues lie outside the file; describeValue then gives only the
// number, and fileValue still returns a field, named "value", that the test can dereference.
TEST(StationFields, ValuesOutsideTheFileNameOnlyTheirNumber) {
  for (int n : {0, -1, kStationFileValues + 1}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(describeValue(n), "value " + std::to_string(n));
    EXPECT_STREQ(fileValue(n).field->name, "value");
  }
}

// A marker of its own in every value, then every value read back: a place filled twice
// loses the earlier marker.
TEST(StationFields, EveryValueFillsAPlaceOfItsOwn) {
  // Every value is written first and only then read back, so a later write into a shared place
  // overwrites an earlier marker before any check runs.
  StationRecord r;
  auto marker = [](int n) { return "v" + std::to_string(n); };
  // Text and untyped values get "v" plus their number and the others the number itself, so value
  // 17 holds either "v17" or 17.
  for (int n = 1; n <= kStationFileValues; ++n) {
    std::visit(
        [&](auto* p) {
          using T = std::remove_pointer_t<decltype(p)>;
          // if constexpr keeps only the branch that fits the pointer's type, so each kind is given
          // a marker of its own type.
          if constexpr (std::is_same_v<T, std::string>)
            *p = marker(n);
          else
            *p = n;
        },
        bindValue(r, n));
  }
  // Maps each address to the first value number bound there; emplace refuses a second entry at the
  // same address.
  std::map<const void*, int> owners;
  for (int n = 1; n <= kStationFileValues; ++n) {
    SCOPED_TRACE(describeValue(n));
    const ValueRef ref = bindValue(r, n);
    // first is false when the address is already taken, and owner then points at the earlier
    // value, named in the failure message.
    const auto [owner, first] = owners.emplace(placeOf(ref), n);
    EXPECT_TRUE(first) << "shares its place with " << describeValue(owner->second);
    // If values 9 and 10 shared a member it would hold 10's marker, so the check for 9 fails even
    // if the address map were not consulted.
    if (const auto* text = std::get_if<std::string*>(&ref)) {
      EXPECT_EQ(**text, marker(n));
    } else if (const auto* number = std::get_if<double*>(&ref)) {
      EXPECT_EQ(**number, n);
    } else {
      EXPECT_EQ(*std::get<int*>(ref), n);
    }
  }
  // No duplicates means exactly one distinct address for each value number from 1 to
  // kStationFileValues.
  EXPECT_EQ(owners.size(), static_cast<std::size_t>(kStationFileValues));
}

// Texts and names are strings, numbers doubles, integers ints, whatever the field.
TEST(StationFields, EveryValueFillsAPlaceOfItsKind) {
  // The kind comes from the table and the storage type from bindValue, so this checks the two
  // agree for every value, not only the sampled rows.
  StationRecord r;
  for (int n = 1; n <= kStationFileValues; ++n) {
    SCOPED_TRACE(describeValue(n));
    const ValueRef ref = bindValue(r, n);
    switch (fileValue(n).field->kind) {
      case ValueKind::Text:
      // Untyped values, which the rows above show for sounds, are stored as strings just as Text
      // ones are.
      case ValueKind::Untyped: EXPECT_TRUE(std::holds_alternative<std::string*>(ref)); break;
      case ValueKind::Number: EXPECT_TRUE(std::holds_alternative<double*>(ref)); break;
      case ValueKind::Integer: EXPECT_TRUE(std::holds_alternative<int*>(ref)); break;
    }
  }
}

// A train's, period's or overlay's value lands inside that train, period or overlay.
TEST(StationFields, EveryValueLandsInsideItsOwner) {
  // inside tests the raw byte address against the owner's span, begin up to but not including
  // begin + sizeof owner, so a member of the next train, lying just past the end, fails.
  StationRecord r;
  auto inside = [](const void* place, const auto& owner) {
    const auto* p = static_cast<const std::uint8_t*>(place);
    const auto* begin = reinterpret_cast<const std::uint8_t*>(&owner);
    return p >= begin && p < begin + sizeof owner;
  };
  // Numbers are built from the item and field index, so this also checks that fileValue reports
  // back the same item valueNumber was given.
  for (int k = 0; k < kTrainCount; ++k)
    for (int f = 0; f < station_values::kTrainValues; ++f) {
      const int n = valueNumber(static_cast<TrainField>(f), k);
      SCOPED_TRACE(describeValue(n));
      EXPECT_EQ(fileValue(n).item, k);
      EXPECT_TRUE(inside(placeOf(bindValue(r, n)), r.trains[k]));
    }
  // 3 periods and 6 overlays match the period 0 to 2 and overlay 0 to 5 rows in the table above.
  for (int p = 0; p < 3; ++p)
    for (int f = 0; f < station_values::kPeriodValues; ++f) {
      const int n = valueNumber(static_cast<PeriodField>(f), p);
      SCOPED_TRACE(describeValue(n));
      EXPECT_EQ(fileValue(n).item, p);
      EXPECT_TRUE(inside(placeOf(bindValue(r, n)), r.periods[p]));
    }
  for (int o = 0; o < 6; ++o)
    for (int f = 0; f < station_values::kOverlayValues; ++f) {
      const int n = valueNumber(static_cast<OverlayField>(f), o);
      SCOPED_TRACE(describeValue(n));
      EXPECT_EQ(fileValue(n).item, o);
      EXPECT_TRUE(inside(placeOf(bindValue(r, n)), r.overlays[o]));
    }
}

}  // namespace
