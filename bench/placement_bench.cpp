// Placing all 32 trains for a time of day late in the day, when the replay covers nearly
// every pass since midnight: the demo station at 23:59:59, and a station whose trains all
// run in from 00:00 (hours at full speed), with whole and with fractional top speeds. Each
// is also reported as a ratio to a memcpy of one track picture measured in this run.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_ratio.h"
#include "engine/train_replay.h"
#include "platform/program_folder.h"
#include "record/station_file.h"

namespace {

constexpr std::int64_t kLastSecondMs = 86'399'000;  // 23:59:59

void placeAll(const StationRecord& record, std::int64_t msOfDay) {
  const std::int64_t passes = passesBefore(msOfDay);
  for (const TrainEntry& t : record.trains) {
    const ReplayedTrain r = replayTrain(t, passes);
    benchmark::DoNotOptimize(r);
  }
}

void BM_PlaceDemoAt235959(benchmark::State& state) {
  const std::filesystem::path root(TOVAREK2_DEMO_DIR);
  const std::string name = "星見台.CSV";
  if (!std::filesystem::exists(root / "駅ファイル" / name)) {
    state.SkipWithError("no demo station: build the demo-station target");
    return;
  }
  StationRecord record;
  ReadStationFile(ProgramFolder(root), name, record);
  timedAgainstMemcpy(state, [&] { placeAll(record, kLastSecondMs); });
}
BENCHMARK(BM_PlaceDemoAt235959)->Unit(benchmark::kMicrosecond);

// Every train enters at 00:00:00 and runs in until a minute before 23:00 + k minutes, stops,
// leaves and is sent home before midnight.
StationRecord runningInFromMidnight(double topSpeed) {
  StationRecord r;
  for (int k = 0; k < kTrainCount; ++k) {
    TrainEntry& t = r.trains[k];
    t.entryTime = {0, 0, 0};
    t.arrivalTime = {23, static_cast<double>(k), 0};
    t.departureTime = {23, static_cast<double>(k) + 1, 0};
    t.topSpeed = k % 2 ? topSpeed : -topSpeed;
    t.startOffset = 100 + 10 * k;
    t.doorsOpen = 1;
  }
  return r;
}

void BM_PlaceRunningInFromMidnightAt235959(benchmark::State& state) {
  const StationRecord record = runningInFromMidnight(static_cast<double>(state.range(0)) / 4);
  timedAgainstMemcpy(state, [&] { placeAll(record, kLastSecondMs); });
}
// Top speeds of 8 and of 2.25 pixels a pass: whole multiples of a power of two, summed at once.
BENCHMARK(BM_PlaceRunningInFromMidnightAt235959)->Arg(32)->Arg(9)->Unit(benchmark::kMicrosecond);

// A top speed no power of two divides (0.7): every constant move is added pass by pass.
void BM_PlaceRunningInFromMidnightFractionalAt235959(benchmark::State& state) {
  const StationRecord record = runningInFromMidnight(0.7);
  timedAgainstMemcpy(state, [&] { placeAll(record, kLastSecondMs); });
}
BENCHMARK(BM_PlaceRunningInFromMidnightFractionalAt235959)->Unit(benchmark::kMillisecond);

}  // namespace
