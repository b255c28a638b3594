// The named view of a station file: every value under its heading, with its place, its
// name and its meaning, and what the file lacks or holds too much of.
#include "record/station_explain.h"

#include <gtest/gtest.h>

TEST(StationExplain, NamesWhatIsThereWhatIsMissingAndWhatIsTooMuch) {
  std::string bytes = "\"title\",,\"1番線\"\r\n";  // UTF-8: the column counts characters
  for (int n = 4; n <= 958; ++n) bytes += "0\r\n";
  const std::string full = explainStationBytes("\xEF\xBB\xBF" + bytes + "\"extra\"\r\n");
  for (const char* part : {
           "header\n  1  1:1  windowTitle = \"title\"  -- the main window's title\n",
           "  2  1:9  spareHeader = (empty)  -- ",
           "  3  1:10  boardTitle[0] = \"1番線\"  -- ",
           "\ntrain 0 (board 0)\n  7  5:1  spare1 = 0  -- ",
           "\nperiod 0\n",
           "\noverlay 5\n",
           "\nafter the 958th value, never read: 1 value, the first \"extra\" at 957:1\n",
       })
    EXPECT_NE(full.find(part), std::string::npos) << part << "\n" << full.substr(0, 400);
  const std::string short_ = explainStationBytes("\"title\"\r\n");
  EXPECT_NE(short_.find("  2  -  spareHeader is missing: the file ends before it"),
            std::string::npos);
}
