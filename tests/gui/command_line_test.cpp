/*
 * Tests parseCommandLine, which takes the arguments without the program name and returns the
 * options along with an error string that is empty when they are accepted. The cases cover which
 * options and pairings are allowed, where each value lands, that an error names the option at
 * fault, and how stationFileName gives a station name its file ending.
 */
#include "gui/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, Options) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool ok;
  };
  // Flags accept no =value; --snapshot needs --quit-after and a .png name; --force needs
  // --install; --quit-after needs a positive number; --autostart takes only on or off; and a
  // --station that is given must not be empty.
  const Case cases[] = {
      {"nothing", {}, true},
      {"all",
       {"--data", "/d", "--station", "x", "--at", "08:00", "--snapshot", "a.png", "--quit-after",
        "2.5"},
       true},
      {"with equals", {"--data=/d", "--at=08:00:10"}, true},
      {"quit alone", {"--quit-after", "1"}, true},
      {"snapshot without quit", {"--snapshot", "a.png"}, false},
      {"snapshot not png", {"--snapshot", "a.jpg", "--quit-after", "1"}, false},
      {"unknown option", {"--fast"}, false},
      {"stray argument", {"station.csv"}, false},
      {"missing value", {"--data"}, false},
      {"bad time", {"--at", "25:00"}, false},
      {"zero seconds", {"--quit-after", "0"}, false},
      {"negative seconds", {"--quit-after", "-3"}, false},
      {"words for seconds", {"--quit-after", "soon"}, false},
      {"empty station", {"--station="}, false},
      {"fullscreen", {"--fullscreen", "--station", "x"}, true},
      {"fullscreen with a value", {"--fullscreen=yes"}, false},
      {"watch", {"--watch", "--station", "x"}, true},
      {"watch with a value", {"--watch=yes"}, false},
      {"autostart on", {"--autostart", "on"}, true},
      {"autostart off", {"--autostart=off"}, true},
      {"autostart yes", {"--autostart", "yes"}, false},
      {"autostart alone", {"--autostart"}, false},
      {"the last station", {"--last-station", "--fullscreen"}, true},
      {"the last station with a value", {"--last-station=x"}, false},
      {"install", {"--install", "海辺.zip"}, true},
      {"install forced", {"--install=海辺.lzh", "--force"}, true},
      {"force alone", {"--force"}, false},
      {"install without a pack", {"--install"}, false},
      {"uninstall", {"--uninstall", "海辺"}, true},
      {"list", {"--list"}, true},
      {"list with a value", {"--list=all"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = parseCommandLine(c.args);
    EXPECT_EQ(r.error.empty(), c.ok) << r.error;
  }
}

TEST(CommandLine, ValuesArriveWhereTheyBelong) {
  const auto r = parseCommandLine({"--data", "/d", "--station", "みなと", "--at", "08:01:02",
                                   "--snapshot", "s.PNG", "--quit-after", "2.5", "--help"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.options.data, "/d");
  EXPECT_EQ(r.options.station, "みなと");
  // 08:01:02 becomes milliseconds of the day: (8 × 3600 + 62) × 1000 = 28862000, with --help
  // parsed next to the rest.
  EXPECT_EQ(r.options.atMsOfDay, (8 * 3600 + 62) * 1000);
  EXPECT_EQ(r.options.snapshot, "s.PNG");
  EXPECT_EQ(r.options.quitAfterSeconds, 2.5);
  EXPECT_TRUE(r.options.help);
  EXPECT_FALSE(r.options.version);
  EXPECT_FALSE(r.options.fullScreen);
  EXPECT_TRUE(parseCommandLine({"--fullscreen"}).options.fullScreen);
  // A fraction of a second is kept in milliseconds: .250 adds 250.
  EXPECT_EQ(parseCommandLine({"--at", "8:00:00.250"}).options.atMsOfDay, 8 * 3600 * 1000 + 250);
  EXPECT_FALSE(r.options.watch);
  EXPECT_TRUE(parseCommandLine({"--watch"}).options.watch);
  const auto pack = parseCommandLine({"--install", "海辺.zip", "--force"});
  EXPECT_EQ(pack.options.install, "海辺.zip");
  EXPECT_TRUE(pack.options.force);
  EXPECT_EQ(parseCommandLine({"--uninstall", "海辺"}).options.uninstall, "海辺");
  EXPECT_TRUE(parseCommandLine({"--list"}).options.list);
}

TEST(CommandLine, ErrorsNameTheOption) {
  EXPECT_NE(parseCommandLine({"--at", "25:00"}).error.find("--at"), std::string::npos);
  EXPECT_NE(parseCommandLine({"--bogus"}).error.find("--bogus"), std::string::npos);
  // A snapshot without --quit-after is blamed on the missing option.
  EXPECT_NE(parseCommandLine({"--snapshot", "a.png"}).error.find("--quit-after"),
            std::string::npos);
}

TEST(CommandLine, StationNamesGetTheirEnding) {
  // .CSV is added only when the name does not already end in it in any letter case, so minato.csv
  // and a.Csv stay as given.
  EXPECT_EQ(stationFileName("みなと"), "みなと.CSV");
  EXPECT_EQ(stationFileName("みなと.CSV"), "みなと.CSV");
  EXPECT_EQ(stationFileName("minato.csv"), "minato.csv");
  EXPECT_EQ(stationFileName("a.Csv"), "a.Csv");
}

}  // namespace
