// Loading a big pack's sounds: 164 ten-second sounds at 44.1 kHz (args: rate, channels),
// decoded one by one as a load asked for them before, and prefetched on every core as a
// load does now; and the same at 22.05 kHz, where nothing is resampled. A mono sound used
// to be resampled as two channels: the stereo pack one by one is what a mono pack cost.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/sound_cache.h"

namespace {

constexpr int kSounds = 164;
constexpr int kSeconds = 10;

// A folder of kSounds 16-bit tones at `rate`, written once and kept for the run.
const std::vector<PrefetchRequest>& packSounds(int rate, int channels) {
  static std::map<int, std::vector<PrefetchRequest>> made;
  auto& files = made[rate * 10 + channels];
  if (!files.empty()) return files;
  const auto folder =
      std::filesystem::temp_directory_path() /
      ("tovarek2-wave-bench-" + std::to_string(rate) + "-" + std::to_string(channels));
  std::filesystem::create_directories(folder);
  const auto u32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  const auto u16 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
  };
  for (int i = 0; i < kSounds; ++i) {
    const auto path = folder / ("s" + std::to_string(i) + ".wav");
    files.push_back({path, "sound " + std::to_string(i)});
    if (std::filesystem::exists(path)) continue;
    std::string data;
    const int frames = rate * kSeconds;
    data.reserve(static_cast<std::size_t>(frames) * 2 * channels);
    for (int f = 0; f < frames; ++f)
      for (int c = 0; c < channels; ++c)
        data += u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(
            6000 * std::sin(2 * 3.14159265 * (200 + 7 * i + 50 * c) * f / rate))));
    const std::string fmt =
        u16(1) + u16(channels) + u32(rate) + u32(rate * 2 * channels) + u16(2 * channels) + u16(16);
    const std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" +
                             u32(static_cast<std::uint32_t>(data.size())) + data;
    std::ofstream(path, std::ios::binary)
        << "RIFF" << u32(static_cast<std::uint32_t>(body.size())) << body;
  }
  return files;
}

void BM_PackSoundsOneByOne(benchmark::State& state) {
  const auto& files =
      packSounds(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    SoundCache cache;
    for (const PrefetchRequest& f : files) benchmark::DoNotOptimize(cache.get(f.path));
  }
}
BENCHMARK(BM_PackSoundsOneByOne)
    ->Args({44100, 2})
    ->Args({44100, 1})
    ->Args({22050, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PackSoundsPrefetched(benchmark::State& state) {
  const auto& files =
      packSounds(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    SoundCache cache;
    cache.prefetch(files);
    for (const PrefetchRequest& f : files) benchmark::DoNotOptimize(cache.get(f.path));
  }
}
BENCHMARK(BM_PackSoundsPrefetched)
    ->Args({44100, 2})
    ->Args({44100, 1})
    ->Args({22050, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
