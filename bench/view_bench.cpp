// What the station view costs a pass: trains that stand and boards that are still, every
// train moving at once, and the demo station's own busy stretch pass by pass, each as a
// ratio to a memcpy of one track picture measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "bench/bench_ratio.h"
#include "station/test_window.h"
#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

using T = Tovarek2Testing;

TimeTriple at(double s) {
  return {0, 0, s};
}

// 32 trains of 400 x 90 pixels in view. Moving: every train runs in at full speed on
// every pass; standing: every train stands at the platform and no board rolls.
StationRecord ViewRecord(double now, bool moving) {
  StationRecord r = SampleRecord("ベンチ駅");
  for (int k = 0; k < kTrainCount; ++k) {
    TrainEntry& t = r.trains[k];
    t.entryTime = at(now - (moving ? 1 : 200));
    t.arrivalTime = at(now + (moving ? 3000 : -150));
    t.departureTime = at(now + 3000 + k);
    t.spriteWidth = 400;
    t.spriteHeight = 90;
    t.spriteTop = 200 + 8 * (k % 8);
    t.startOffset = moving ? -(40.0 * (k % 16)) : -(50.0 * (k % 16));
    t.topSpeed = k % 2 ? 6 : -6;
    t.pictureName = "train" + std::to_string(k % 8);
  }
  for (auto& o : r.overlays) {
    o.overlayWidth = 200;
    o.overlayHeight = 300;
  }
  return r;
}

struct ViewStation {
  TestWindow w;
  explicit ViewStation(bool moving) {
    const double now = 10 * 3600;
    WriteStation(w.folder.path(), "v.CSV", ViewRecord(now, moving));
    w.clock.set(10, 0, 0);
    T::choose(*w.main, "v.CSV");
    if (!w.main->Form_Load()) std::abort();
    w.main->mainLoopPass();
    w.main->mainLoopPass();
  }
};

void BM_QuietPass(benchmark::State& state) {
  ViewStation s(false);
  timedAgainstMemcpy(state, [&] { s.w.main->mainLoopPass(); });
}
BENCHMARK(BM_QuietPass);

void BM_EveryTrainMoves(benchmark::State& state) {
  ViewStation s(true);
  int passes = 0;
  timedAgainstMemcpy(state, [&] {
    // The trains run in and out of view; put them back now and then, outside the timing.
    if (++passes % 40 == 0) {
      state.PauseTiming();
      for (int k = 0; k < kTrainCount; ++k) T::motion(*s.w.main, k).position = 40.0 * (k % 16);
      state.ResumeTiming();
    }
    s.w.main->mainLoopPass();
  });
}
BENCHMARK(BM_EveryTrainMoves);

void BM_WholeComposition(benchmark::State& state) {
  ViewStation s(true);
  timedAgainstMemcpy(state, [&] {
    T::view(*s.w.main).invalidate();
    s.w.main->ComposeTrackPicture();
  });
}
BENCHMARK(BM_WholeComposition);

// The demo station from 07:59:30 to 08:02:30, one pass per iteration; the mean and the
// 99th percentile of a pass, as ratios to a memcpy.
void BM_DemoBusyStretch(benchmark::State& state) {
#ifndef TOVAREK2_DEMO_DIR
  state.SkipWithError("no demo station folder is configured");
#else
  const std::filesystem::path root(TOVAREK2_DEMO_DIR);
  if (!std::filesystem::exists(root / "駅ファイル" / "星見台.CSV")) {
    state.SkipWithError("no demo station");
    return;
  }
  std::vector<double> passes;
  for (auto _ : state) {
    state.PauseTiming();
    VirtualClock clock;
    RecordingSound sound;
    Tovarek2 station(clock, sound, ProgramFolder(root));
    clock.set(7, 59, 30);
    T::choose(station, "星見台.CSV");
    if (!station.Form_Load()) std::abort();
    for (int i = 0; i < 180 * 40; ++i) {
      clock.advanceMs(25);
      if (i % 12 == 0) station.TMC_Timer();
      const auto start = std::chrono::steady_clock::now();
      station.mainLoopPass();
      passes.push_back(
          std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
              .count());
    }
    state.ResumeTiming();
  }
  std::sort(passes.begin(), passes.end());
  double sum = 0;
  for (double p : passes) sum += p;
  state.counters["mean_x_memcpy"] = sum / passes.size() / memcpyNanoseconds();
  state.counters["p99_x_memcpy"] = passes[passes.size() * 99 / 100] / memcpyNanoseconds();
#endif
}
BENCHMARK(BM_DemoBusyStretch)->Iterations(1)->Unit(benchmark::kMillisecond);

// What the demo's pictures take once loaded: every distinct surface the view's layers and
// the trains hold, in bytes. The overlays once kept a copy as large as the view each; that
// figure is reported beside it, worked out from the same layers.
void BM_DemoPictureMemory(benchmark::State& state) {
  const std::filesystem::path root = TOVAREK2_DEMO_DIR;
  if (!std::filesystem::exists(root / "駅ファイル" / "星見台.CSV")) {
    state.SkipWithError("no demo station");
    return;
  }
  VirtualClock clock;
  RecordingSound sound;
  Tovarek2 station(clock, sound, ProgramFolder(root));
  clock.set(12, 0, 0);
  T::choose(station, "星見台.CSV");
  if (!station.Form_Load()) std::abort();
  std::set<const Surface*> seen;
  double bytes = 0, overlaysAtViewSize = 0;
  const auto count = [&](const std::shared_ptr<const Surface>& s) {
    if (s && seen.insert(s.get()).second) bytes += 4.0 * s->width * s->height;
  };
  for (int e = 0; e < kPictureLayers; ++e) {
    const PictureElement& p = station.view().Picture1(e);
    count(p.picture);
    count(p.surface);
  }
  for (int o = 0; o < 6; ++o) {
    const PictureElement& p = station.view().Picture1(overlayElement(o));
    const double now = p.surface ? 4.0 * p.surface->width * p.surface->height : 0;
    overlaysAtViewSize += 4.0 * p.sizedWidth * p.sizedHeight - (p.surface != p.picture ? now : 0);
  }
  for (auto _ : state) benchmark::DoNotOptimize(bytes);
  state.counters["MiB"] = bytes / (1 << 20);
  state.counters["MiB_overlays_at_view_size"] = (bytes + overlaysAtViewSize) / (1 << 20);
}
BENCHMARK(BM_DemoPictureMemory)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
