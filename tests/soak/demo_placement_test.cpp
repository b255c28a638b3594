// A demo station started while a train stands at the platform shows it exactly where a
// station watched from before its entry brought it to a stand, not off its platform.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/seconds_of_day.h"
#include "record/station_file.h"
#include "sim/simulator.h"

namespace {

// The position of train k in the demo started at `startSecond` and run for `runSeconds`.
double positionAfter(const std::filesystem::path& root, const std::string& name, int k,
                     int startSecond, int runSeconds) {
  std::ostringstream out;
  Simulator sim(ProgramFolder(root), std::int64_t{startSecond} * 1000, out);
  sim.station().setDrawView(false);
  EXPECT_TRUE(sim.line("select " + name));
  EXPECT_TRUE(sim.line("click Miselu起動.Command1"));
  if (runSeconds > 0) sim.line("run " + std::to_string(runSeconds));
  return sim.station().trains().motion(k).position;
}

}  // namespace

TEST(DemoStation, ATrainFoundAtThePlatformStandsWhereItStopsWhenWatchedArriving) {
#ifndef TOVAREK2_DEMO_DIR
  GTEST_SKIP() << "no demo station folder is configured";
#else
  const std::filesystem::path root(TOVAREK2_DEMO_DIR);
  const std::string name = "星見台.CSV";
  if (!std::filesystem::exists(root / "駅ファイル" / name)) GTEST_SKIP() << "no demo station";
  StationRecord record;
  ReadStationFile(ProgramFolder(root), name, record);
  for (const int k : {3, 0, 12, 21, 30}) {
    SCOPED_TRACE("train " + std::to_string(k));
    const TrainEntry& t = record.trains[k];
    const int t1 = static_cast<int>(secondsOfDay(t.entryTime));
    const int t2 = static_cast<int>(secondsOfDay(t.arrivalTime));
    const int t3 = static_cast<int>(secondsOfDay(t.departureTime));
    const double watched = positionAfter(root, name, k, t1 - 10, t2 + 1 - (t1 - 10));
    const struct {
      const char* name;
      int second;
    } starts[] = {
        {"in its arrival second", t2},
        {"a second after it stopped", t2 + 1},
        {"half way through its stop", (t2 + t3) / 2},
        {"in the last second before it leaves", t3 - 1},
    };
    for (const auto& s : starts) {
      SCOPED_TRACE(s.name);
      // Started in its arrival second it is still braking: it stops in the same place.
      const double placed = positionAfter(root, name, k, s.second, s.second == t2 ? 1 : 0);
      EXPECT_EQ(placed, watched);
    }
  }
#endif
}
