#pragma once
// Sounds from .wav files (any variant libsndfile reads: PCM 8-32 bit, float, ADPCM, a-law,
// mu-law, WAVE_FORMAT_EXTENSIBLE), converted to what the mixer plays: 22050 Hz, 16-bit,
// stereo, with the length kept (round(frames x 22050 / rate) frames). Decoded, mixed down
// and converted a block at a time, so memory is that of the result. Mono is doubled,
// stereo kept; more channels are mixed down by their layout: front left and right at full
// level, centre at 0.7071 into both sides, back and side channels at 0.7071 into their own
// side, the low-frequency channel dropped, and the sum clipped to full scale. Any thread
// (a MemoryBudget or WaveNotes passed in belongs to the caller's thread).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/decode_cache.h"
#include "platform/memory_budget.h"
#include "platform/sound_output.h"
#include "platform/wave_mixdown.h"

inline constexpr int kMinWaveRate = 4000;
inline constexpr int kMaxWaveRate = 192000;
inline constexpr int kMaxWaveSeconds = 600;

// What a sound file holds beside its samples, for the checker to warn about: a sound that
// is silent because its data is empty, or shorter than its header says because the file
// was cut (a copy or download that stopped early). Frames at the file's own rate.
struct WaveNotes {
  bool empty = false;               // no frame at all
  bool cut = false;                 // the data stops before the length its header declares
  std::int64_t declaredFrames = 0;  // as the header declares them
  std::int64_t foundFrames = 0;     // as were there and decoded
  int rate = 0;                     // the file's own rate, in Hz
};

// What the checker can warn about a sound with these notes, e.g. "the sound is cut short:
// its header declares 2.00 s but the file holds 0.45 s"; empty when there is nothing to say.
std::string describeWaveNotes(const WaveNotes& notes);

// Decodes a whole sound file held in memory; `name` is how errors name it. Throws
// LoadError "cannot read the sound <name>: <what was wrong>". With `notes`, says whether
// the sound came out empty or cut; with `budget`, the result's size (frames at 22050 Hz x
// 2 channels x 2 bytes, known from the header) is taken from it before decoding starts.
// Running out of memory is a LoadError too.
std::shared_ptr<const SampleData> decodeWave(std::span<const std::uint8_t> bytes,
                                             const std::string& name, WaveNotes* notes = nullptr,
                                             MemoryBudget* budget = nullptr);

// Reads and decodes the file at `path`; errors name the full path. An empty file (0 bytes)
// is an empty sound, noted as empty.
std::shared_ptr<const SampleData> loadWave(const std::filesystem::path& path,
                                           WaveNotes* notes = nullptr,
                                           MemoryBudget* budget = nullptr);

// What decoding the file at `path` would take, from its header alone: its frames at
// 22050 Hz stereo, 4 bytes each, and the words a budget's refusal begins with. Nothing when
// the file is no sound we read or names a length the decoder refuses anyway.
DecodeClaim claimWave(const std::filesystem::path& path);
