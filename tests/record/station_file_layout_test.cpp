// Where each value stands in a station file, as the checker and --explain point at it:
// lines counted over every kind of line end, columns in characters, not bytes.
#include <gtest/gtest.h>

#include "record/station_file.h"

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
