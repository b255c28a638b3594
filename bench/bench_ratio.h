#pragma once
// Benchmark times as ratios to a memcpy of one track picture (1600 x 573 x 4 bytes)
// measured in the same run, so the figures hold across machines better than times do.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

inline constexpr std::size_t kTrackBytes = std::size_t{1600} * 573 * 4;

// Nanoseconds of one memcpy of the track picture's bytes, the best of many.
inline double memcpyNanoseconds() {
  static const double best = [] {
    std::vector<std::uint8_t> a(kTrackBytes, 1), b(kTrackBytes);
    double fastest = 1e18;
    for (int i = 0; i < 200; ++i) {
      const auto start = std::chrono::steady_clock::now();
      std::memcpy(b.data(), a.data(), kTrackBytes);
      benchmark::DoNotOptimize(b.data());
      benchmark::ClobberMemory();
      const std::chrono::duration<double, std::nano> took =
          std::chrono::steady_clock::now() - start;
      fastest = std::min(fastest, took.count());
    }
    return fastest;
  }();
  return best;
}

// Times each iteration of `body` and reports the mean as x_memcpy.
template <typename F>
void timedAgainstMemcpy(benchmark::State& state, F&& body) {
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    body();
    benchmark::ClobberMemory();  // the drawn pixels count as used
    total +=
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["x_memcpy"] =
      total / static_cast<double>(state.iterations()) / memcpyNanoseconds();
}
