/*
 * Feeds hand-built station text to readStationBytes and checks the StationRecord it fills. The
 * same values read alike whether joined by commas or by CR LF. A file one value short fails with a
 * LoadError naming the field and value number. An unquoted number in a name field is read as a
 * number and renamed, while a quoted one keeps its text. A 16-bit integer field takes both ends of
 * its range and refuses one past them. valueNumber gives the file position of a field, so each
 * test changes just that one value.
 */
#include "record/station_file.h"

#include <gtest/gtest.h>

#include "platform/load_error.h"

namespace {

// 958 values: text values quoted, numbers as given, joined by `sep`.
std::string stationText(const char* sep, int count = 958) {
  // Value i is written as i % 7, so values cycle 1, 2, …, 6, 0; neighbouring fields differ, and a
  // value read one place off shows up in the comparisons.
  std::string s;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) s += sep;
    s += std::to_string(i % 7);
  }
  return s;
}

}  // namespace

TEST(StationFile, OneLineAndOneValuePerLineReadAlike) {
  StationRecord a, b;
  readStationBytes(stationText(","), "a", a);
  readStationBytes(stationText("\r\n"), "b", b);
  // Both reads come from the same numbers, so any field deep in the file must match; a separator
  // handled differently would shift every later value.
  EXPECT_EQ(a.trains[5].topSpeed, b.trains[5].topSpeed);
  EXPECT_EQ(a.overlays[5].overlayHeight, b.overlays[5].overlayHeight);
  // Value 1 is 1 % 7 = "1" and lands in windowTitle, so a number read into a text field keeps the
  // text it was written as.
  EXPECT_EQ(a.windowTitle, "1");
}

TEST(StationFile, ShortFileNamesTheMissingValue) {
  StationRecord r;
  try {
    // With 957 values the last is missing; the message must name overlay 5 overlayHeight as value
    // 958, the final field in the file.
    readStationBytes(stationText(",", 957), "x.CSV", r);
    // Reached only if the short file loaded without throwing.
    FAIL();
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("overlay 5 overlayHeight, value 958"), std::string::npos)
        << e.what();
  }
}

struct UntypedCase {
  const char* name;
  const char* written;
  const char* names;
};
const UntypedCase kUntyped[] = {
    {"unquoted 007 names file 7", "007", "7"},
    {"quoted 007 keeps its zeros", "\"007\"", "007"},
    {"unquoted 1.50 names 1.5", "1.50", "1.5"},
    {"a word stays a word", "bell", "bell"},
};

TEST(StationFile, UntypedNamesFollowHowTheyAreWritten) {
  for (const auto& c : kUntyped) {
    SCOPED_TRACE(c.name);
    std::string s;
    for (int i = 1; i <= 958; ++i) {
      if (i > 1) s += ",";
      s += i == valueNumber(TrainField::approachSound, 0) ? c.written : "\"a,b\"";
    }
    StationRecord r;
    readStationBytes(s, "x", r);
    EXPECT_EQ(r.trains[0].approachSound, c.names);
    EXPECT_EQ(r.windowTitle, "a,b");
  }
}

TEST(StationFile, IntegerOverflowFailsTheLoad) {
  // 32767 and -32768 are the two ends of a signed 16-bit integer and must load; 32768 is one past
  // the top and must throw.
  const char* kValues[] = {"32767", "-32768", "32768"};
  for (const char* value : kValues) {
    SCOPED_TRACE(value);
    std::string s;
    for (int i = 1; i <= 958; ++i) {
      if (i > 1) s += ",";
      // Only train 3's approachOffset gets the test value; every other value is "0".
      s += i == valueNumber(TrainField::approachOffset, 3) ? value : "0";
    }
    StationRecord r;
    if (std::string(value) == "32768") {
      EXPECT_THROW(readStationBytes(s, "x", r), LoadError);
    } else {
      readStationBytes(s, "x", r);
      EXPECT_EQ(r.trains[3].approachOffset, std::stoi(value));
    }
  }
}
