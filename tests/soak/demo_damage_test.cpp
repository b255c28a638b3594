// The demo station through its busy stretch and on while its trains stand, with a change of
// station and a jump of the station clock: composing only what changed gives, after every
// pass, the very pixels that composing the whole picture gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "sim/simulator.h"
#include "station/tovarek2_testing.h"

namespace {

using T = Tovarek2Testing;

TEST(DemoStation, ComposingTheDamageShowsWhatComposingTheWholeWould) {
#ifndef TOVAREK2_DEMO_DIR
  GTEST_SKIP() << "no demo station folder is configured";
#else
  const std::filesystem::path root(TOVAREK2_DEMO_DIR);
  const std::string name = "星見台.CSV";
  if (!std::filesystem::exists(root / "駅ファイル" / name)) GTEST_SKIP() << "no demo station";
  std::ostringstream outDamaged, outWhole;
  constexpr std::int64_t kStart = (7 * 3600 + 59 * 60) * std::int64_t{1000};
  Simulator damaged(ProgramFolder(root), kStart, outDamaged);
  Simulator whole(ProgramFolder(root), kStart, outWhole);
  T::view(whole.station()).setDamageTracking(false);
  // What the script does at a second after 07:59:00: a change of station to the same
  // file, and the settings window moving the station clock back half a minute.
  const std::map<int, std::vector<std::string> > commands = {
      {0, {"select " + name, "click Miselu起動.Command1"}},
      {100,
       {"click Tovarek2.IDMNew", "select " + name, "click Miselu起動.Command1",
        "click Tovarek2.Chang"}},
      {200,
       {"click Tovarek2.IDMSet2", "type 設定.Text1(0) 8", "type 設定.Text1(1) 2",
        "type 設定.Text1(2) 50", "click 設定.Command1", "click 設定.設定完了"}},
  };
  const int seconds = 7 * 60;
  int compared = 0;
  for (int second = 0; second < seconds; ++second) {
    if (const auto c = commands.find(second); c != commands.end())
      for (const std::string& line : c->second)
        for (Simulator* s : {&damaged, &whole}) ASSERT_TRUE(s->line(line)) << line;
    for (int pass = 0; pass < 40; ++pass) {
      for (Simulator* s : {&damaged, &whole}) ASSERT_TRUE(s->line("run 0.025"));
      Tovarek2& a = damaged.station();
      Tovarek2& b = whole.station();
      ASSERT_EQ(a.passes(), b.passes());
      if (T::trackPicture(a).pixels != T::trackPicture(b).pixels ||
          T::windowSurface(a).pixels != T::windowSurface(b).pixels)
        FAIL() << "the pictures differ after pass " << a.passes() << " at "
               << a.stationTime().text();
      ++compared;
    }
  }
  EXPECT_EQ(compared, seconds * 40);
  EXPECT_EQ(outDamaged.str(), outWhole.str()) << "the two runs did the same";
#endif
}

}  // namespace
