#pragma once
// The sounds of one station load, kept by resolved path (see DecodeCache): each distinct
// file is decoded once and its read-only samples shared by every voice made from it (a file
// named twice still gives two voices, each with its own position); whether it came out
// empty or cut is kept beside it. UI thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/decode_cache.h"
#include "platform/sound_output.h"
#include "platform/wave_loader.h"

struct SoundDecoding {
  using Value = SampleData;
  using Notes = WaveNotes;
  static constexpr std::string_view kKind = "sound";
  static std::shared_ptr<const SampleData> load(const std::filesystem::path& path, Notes* notes,
                                                MemoryBudget* budget) {
    return loadWave(path, notes, budget);
  }
  static DecodeClaim claim(const std::filesystem::path& path) { return claimWave(path); }
  static std::uint64_t bytesOf(const SampleData& s) {
    return static_cast<std::uint64_t>(s.samples.size()) * sizeof(std::int16_t);
  }
};

using SoundCache = DecodeCache<SoundDecoding>;
