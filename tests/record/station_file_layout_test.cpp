// Where each value stands in a station file, as the checker and --explain point at it:
// lines counted over every kind of line end, columns in characters, not bytes.
#include <gtest/gtest.h>

#include "record/station_file.h"
#include "record/station_file_writer.h"
#include "support/station_fixture.h"

TEST(StationFileLayout, PlacesValuesByLineAndCharacter) {
  // "駅" is two bytes in Shift_JIS and three in UTF-8, but one column.
  const std::string bytes = "\"\x89\x77\",  two,3\r\n4\r5\n\n,\"x,y\"";
  const StationFileLayout layout = layOutStationBytes(bytes);
  struct Case {
    int value;
    int line;
    int column;
    const char* text;
    bool quoted;
  };
  const Case cases[] = {
      {1, 1, 1, "駅", true}, {2, 1, 7, "two", false}, {3, 1, 11, "3", false},
      {4, 2, 1, "4", false}, {5, 3, 1, "5", false},   {6, 4, 1, "", false},
      {7, 5, 1, "", false},  {8, 5, 2, "x,y", true},
  };
  ASSERT_EQ(layout.values.size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const ValuePlace& v = layout.values[c.value - 1];
    EXPECT_EQ(v.line, c.line);
    EXPECT_EQ(v.column, c.column);
    EXPECT_EQ(v.text, c.text);
    EXPECT_EQ(v.quoted, c.quoted);
  }
  EXPECT_EQ(layout.valuesAfter, 0);
}

TEST(StationFileLayout, CountsWhatStandsAfterTheLastValue) {
  std::string bytes;
  for (int i = 0; i < 958; ++i) bytes += "1\r\n";
  EXPECT_EQ(layOutStationBytes(bytes + "\r\n\r\n").valuesAfter, 0);  // blank lines are nothing
  const StationFileLayout layout = layOutStationBytes(bytes + "\r\n9,\"more\"\r\n");
  EXPECT_EQ(layout.valuesAfter, 2);
  EXPECT_EQ(layout.firstAfter.text, "9");
  EXPECT_EQ(layout.firstAfter.line, 960);
}

namespace {

struct PlaceCase {
  const char* name;
  std::string bytes;
  int value;  // 1-based
  ValuePlace expected;
};

TEST(StationFileLayout, CountsLinesAndCharactersAsAnEditorDoes) {
  const PlaceCase cases[] = {
      {"the first value", "a,b\r\nc", 1, {1, 1, "", false}},
      {"after a comma", "a,b\r\nc", 2, {1, 3, "", false}},
      {"after CR LF", "a,b\r\nc", 3, {2, 1, "", false}},
      {"after a bare LF", "a\nb", 2, {2, 1, "", false}},
      {"after a bare CR", "a\rb", 2, {2, 1, "", false}},
      {"blanks before a value are not the value", "a,  b", 2, {1, 5, "", false}},
      {"a comma inside quotes", "\"x,y\",b", 2, {1, 7, "", false}},
      {"a line end inside quotes", "\"x\r\ny\",b", 2, {2, 4, "", false}},
      {"an empty line is a value", "a\r\n\r\nb", 3, {3, 1, "", false}},
      // 駅 is two bytes in Shift_JIS and one character on the screen.
      {"Shift_JIS counts as characters", "\x89\x77,b", 2, {1, 3, "", false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto places = layOutStationBytes(c.bytes).values;
    ASSERT_GE(static_cast<int>(places.size()), c.value);
    EXPECT_EQ(places[c.value - 1].line, c.expected.line);
    EXPECT_EQ(places[c.value - 1].column, c.expected.column);
  }
}

TEST(StationFileLayout, AWrittenStationHasOneValueALine) {
  const auto places = layOutStationBytes(writeStationBytes(SampleRecord())).values;
  ASSERT_EQ(places.size(), 958u);
  EXPECT_EQ(places[110].line, 111);
  EXPECT_EQ(places[957].line, 958);
}

}  // namespace
