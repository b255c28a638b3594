#include "platform/wave_loader.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/byte_reader.h"
#include "platform/decode_error.h"
#include "platform/wave_mixdown.h"
#include "platform/wave_resample.h"

namespace {

using SndFile = std::unique_ptr<SNDFILE, int (*)(SNDFILE*)>;

// Frames decoded, mixed down and converted at a time: small enough that the block buffers
// are nothing beside the sound, large enough that the per-call cost disappears.
constexpr sf_count_t kBlockFrames = 4096;

// A file held in memory, read through libsndfile's virtual I/O.
struct MemoryFile {
  std::span<const std::uint8_t> bytes;
  sf_count_t at = 0;
};

sf_count_t memoryLength(void* user) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}
sf_count_t memorySeek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(f->bytes.size());
  sf_count_t to = offset;
  if (whence == SEEK_CUR) to += f->at;
  if (whence == SEEK_END) to += size;
  if (to < 0 || to > size) return -1;
  f->at = to;
  return to;
}
sf_count_t memoryRead(void* out, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  const sf_count_t n =
      std::clamp<sf_count_t>(static_cast<sf_count_t>(f->bytes.size()) - f->at, 0, count);
  if (n > 0) std::copy_n(f->bytes.data() + f->at, n, static_cast<std::uint8_t*>(out));
  f->at += n;
  return n;
}
sf_count_t memoryWrite(const void*, sf_count_t, void*) {
  return 0;
}
sf_count_t memoryTell(void* user) {
  return static_cast<MemoryFile*>(user)->at;
}

// ---- What the RIFF chunks say about the data, read from their headers ourselves.

struct DataChunk {
  std::uint64_t declaredBytes = 0;   // the data chunk's own size field
  std::uint64_t presentBytes = 0;    // what of it the file holds
  std::uint32_t blockBytes = 0;      // the fmt chunk's block align
  std::uint32_t framesPerBlock = 0;  // 0 when the coding's framing is not known
};

// Walks the chunks of a RIFF WAVE file to its data chunk. `read(offset, out, n)` copies up
// to n bytes from the offset and returns how many it could. Nothing for any other kind of
// file, or a RIFF file without a data chunk.
template <typename Read>
std::optional<DataChunk> findDataChunk(std::uint64_t fileBytes, Read read) {
  std::uint8_t head[12];
  if (read(0, head, 12) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0)
    return std::nullopt;
  DataChunk chunk;
  std::uint64_t at = 12;
  while (at + 8 <= fileBytes) {
    std::uint8_t h[8];
    if (read(at, h, 8) != 8) break;
    const std::uint64_t size = le32(h + 4);
    const std::string_view id(reinterpret_cast<const char*>(h), 4);
    if (id == "fmt ") {
      std::uint8_t f[26] = {};
      const std::size_t got =
          read(at + 8, f, static_cast<std::size_t>(std::min<std::uint64_t>(size, 26)));
      if (got >= 14) {
        std::uint32_t tag = le16(f);
        chunk.blockBytes = le16(f + 12);
        if (tag == 0xFFFE && got >= 26) tag = le16(f + 24);  // the extensible sub-format
        // Whole frames per block for the codings that station sounds come in.
        if (tag == 0x0001 || tag == 0x0003 || tag == 0x0006 || tag == 0x0007)
          chunk.framesPerBlock = 1;
        else if ((tag == 0x0002 || tag == 0x0011) && got >= 20)
          chunk.framesPerBlock = le16(f + 18);
      }
    } else if (id == "data") {
      chunk.presentBytes = std::min(size, fileBytes - (at + 8));
      // A recorder that streams leaves 0xFFFFFFFF for "until the end of the file".
      chunk.declaredBytes = size == 0xFFFFFFFF ? chunk.presentBytes : size;
      return chunk;
    }
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

WaveNotes notesOf(const std::optional<DataChunk>& chunk, const SF_INFO& info, std::int64_t found) {
  WaveNotes n;
  n.foundFrames = found;
  n.rate = info.samplerate;
  n.declaredFrames = info.frames;
  n.cut = found < info.frames;
  if (chunk) {
    n.cut = n.cut || chunk->presentBytes < chunk->declaredBytes;
    if (chunk->blockBytes > 0 && chunk->framesPerBlock > 0)
      n.declaredFrames = static_cast<std::int64_t>(chunk->declaredBytes / chunk->blockBytes *
                                                   chunk->framesPerBlock);
    else if (chunk->presentBytes > 0)
      n.declaredFrames = static_cast<std::int64_t>(
          std::llround(static_cast<double>(found) * static_cast<double>(chunk->declaredBytes) /
                       static_cast<double>(chunk->presentBytes)));
  }
  n.empty = found == 0;
  return n;
}

std::int16_t toSample(float v) {
  return static_cast<std::int16_t>(
      std::clamp(std::lround(clippedSample(v) * 32768.0f), -32768L, 32767L));
}

std::string describeLength(const SF_INFO& info) {
  char text[96];
  std::snprintf(text, sizeof text, "%.1f s, %d channel%s at %d Hz",
                static_cast<double>(info.frames) / info.samplerate, info.channels,
                info.channels == 1 ? "" : "s", info.samplerate);
  return text;
}

// The length at 22050 Hz of `frames` frames at the file's own rate (all of them by default).
std::size_t framesAt22050(const SF_INFO& info, sf_count_t frames = -1) {
  const double ratio = static_cast<double>(kSampleRate) / info.samplerate;
  return static_cast<std::size_t>(
      std::llround(static_cast<double>(frames < 0 ? info.frames : frames) * ratio));
}

std::string budgetWords(const DecodeError& fail, const SF_INFO& info) {
  return fail.prefix() + "its " + describeLength(info) + " as 22050 Hz stereo";
}

// Decodes, mixes down and converts block by block straight into the result, whose size is
// known (and taken from the budget) before the first block is read.
std::shared_ptr<const SampleData> decode(SNDFILE* file, const SF_INFO& info,
                                         const DecodeError& fail, MemoryBudget* budget,
                                         std::int64_t& found) {
  if (info.channels < 1 || info.channels > kMaxWaveChannels)
    fail("it has " + std::to_string(info.channels) + " channels; we play 1 to " +
         std::to_string(kMaxWaveChannels));
  if (info.samplerate < kMinWaveRate || info.samplerate > kMaxWaveRate)
    fail("its rate of " + std::to_string(info.samplerate) + " Hz lies outside " +
         std::to_string(kMinWaveRate) + ".." + std::to_string(kMaxWaveRate) + " Hz");
  if (info.frames < 0 || info.frames > static_cast<sf_count_t>(info.samplerate) * kMaxWaveSeconds)
    fail("it is longer than " + std::to_string(kMaxWaveSeconds / 60) + " minutes");

  const int channels = info.channels;
  const auto lengthAt22050 = [&](sf_count_t frames) { return framesAt22050(info, frames); };
  const std::size_t capacity = lengthAt22050(info.frames);
  BudgetShare share(budget, std::uint64_t{capacity} * kChannels * sizeof(std::int16_t),
                    budgetWords(fail, info));
  try {
    auto out = std::make_shared<SampleData>();
    out->samples.reserve(capacity * kChannels);
    const MixDown mixDown(file, channels);
    const int mixed = mixDown.outputChannels();
    // Never past what was reserved: a converter's extra frame must not double the memory.
    // A mono sound is doubled here, into the mixer's two channels.
    const auto append = [&](const float* frames, long count) {
      const std::size_t room = capacity - out->frames();
      const std::size_t n = std::min(room, static_cast<std::size_t>(count));
      for (std::size_t i = 0; i < n * mixed; ++i) {
        const std::int16_t sample = toSample(frames[i]);
        out->samples.push_back(sample);
        if (mixed == 1) out->samples.push_back(sample);
      }
    };

    Resampler resampler(info.samplerate, mixed, fail);
    std::vector<float> block(static_cast<std::size_t>(kBlockFrames) * channels);
    std::vector<float> stereo(static_cast<std::size_t>(kBlockFrames) * kChannels);

    sf_count_t read = 0;
    bool ended = false;
    while (!ended) {
      const sf_count_t want = std::min(kBlockFrames, info.frames - read);
      sf_count_t got = want > 0 ? sf_readf_float(file, block.data(), want) : 0;
      if (got < 0 || sf_error(file) != SF_ERR_NO_ERROR) fail(sf_strerror(file));
      read += got;
      ended = got < kBlockFrames || read >= info.frames;
      mixDown.mix(block.data(), static_cast<long>(got), stereo.data());
      resampler.push(stereo.data(), static_cast<long>(got), ended, append);
    }
    // The converter may give a frame more or less; the sound keeps its exact length.
    const std::size_t frames = lengthAt22050(read);
    out->samples.resize(frames * kChannels, 0);
    found = read;
    share.keep();
    if (budget && frames < capacity)
      budget->giveBack(std::uint64_t{capacity - frames} * kChannels * sizeof(std::int16_t));
    return out;
  } catch (const std::bad_alloc&) {
    fail("not enough memory to decode it (" + describeLength(info) + ")");
  }
}

}  // namespace

std::string describeWaveNotes(const WaveNotes& notes) {
  const auto seconds = [&](std::int64_t frames) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s",
                  notes.rate > 0 ? static_cast<double>(frames) / notes.rate : 0.0);
    return std::string(text);
  };
  if (notes.cut && notes.empty)
    return "the sound is cut off before it begins: its header declares " +
           seconds(notes.declaredFrames) + " but the file holds none, so it plays silence";
  if (notes.cut) {
    // A cut of less than a hundredth of a second is told in frames, not as equal seconds.
    const std::string declared = seconds(notes.declaredFrames), found = seconds(notes.foundFrames);
    if (declared == found)
      return "the sound is cut short: its header declares " + std::to_string(notes.declaredFrames) +
             " frames but the file holds " + std::to_string(notes.foundFrames) + " (" + found + ")";
    return "the sound is cut short: its header declares " + declared + " but the file holds " +
           found;
  }
  if (notes.empty) return "the sound is empty: it holds no sound at all and plays silence";
  return "";
}

std::shared_ptr<const SampleData> decodeWave(std::span<const std::uint8_t> bytes,
                                             const std::string& name, WaveNotes* notes,
                                             MemoryBudget* budget) {
  const DecodeError fail("sound", name);
  if (bytes.empty()) {
    if (notes) *notes = WaveNotes{.empty = true};
    return std::make_shared<const SampleData>();
  }
  MemoryFile memory{bytes};
  SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
  SF_INFO info{};
  SndFile file(sf_open_virtual(&io, SFM_READ, &info, &memory), sf_close);
  if (!file) fail(std::string("not a sound file we can read (") + sf_strerror(nullptr) + ")");
  std::int64_t found = 0;
  auto sound = decode(file.get(), info, fail, budget, found);
  if (notes)
    *notes = notesOf(findDataChunk(bytes.size(),
                                   [&](std::uint64_t at, std::uint8_t* out, std::size_t n) {
                                     if (at >= bytes.size()) return std::size_t{0};
                                     n = std::min<std::size_t>(n, bytes.size() - at);
                                     std::copy_n(bytes.data() + at, n, out);
                                     return n;
                                   }),
                     info, found);
  return sound;
}

std::shared_ptr<const SampleData> loadWave(const std::filesystem::path& path, WaveNotes* notes,
                                           MemoryBudget* budget) {
  const DecodeError fail = DecodeError::forFile("sound", path);
  const std::filesystem::path full = fail.name();
  std::error_code ec;
  // An empty file is a sound with nothing in it: it plays silence.
  if (std::filesystem::is_regular_file(full, ec) && std::filesystem::file_size(full, ec) == 0 &&
      !ec) {
    if (notes) *notes = WaveNotes{.empty = true};
    return std::make_shared<const SampleData>();
  }
  SF_INFO info{};
  SndFile file(sf_open(full.c_str(), SFM_READ, &info), sf_close);
  if (!file) fail(std::string("not a sound file we can read (") + sf_strerror(nullptr) + ")");
  std::int64_t found = 0;
  auto sound = decode(file.get(), info, fail, budget, found);
  if (notes) {
    std::ifstream in(full, std::ios::binary);
    const std::uint64_t size = std::filesystem::file_size(full, ec);
    *notes = notesOf(findDataChunk(ec ? 0 : size,
                                   [&](std::uint64_t at, std::uint8_t* out, std::size_t n) {
                                     in.clear();
                                     if (!in.seekg(static_cast<std::streamoff>(at)))
                                       return std::size_t{0};
                                     in.read(reinterpret_cast<char*>(out),
                                             static_cast<std::streamsize>(n));
                                     return static_cast<std::size_t>(in.gcount());
                                   }),
                     info, found);
  }
  return sound;
}

DecodeClaim claimWave(const std::filesystem::path& path) {
  SF_INFO info{};
  SndFile file(sf_open(path.c_str(), SFM_READ, &info), sf_close);
  if (!file || info.channels < 1 || info.channels > kMaxWaveChannels ||
      info.samplerate < kMinWaveRate || info.samplerate > kMaxWaveRate || info.frames < 0 ||
      info.frames > static_cast<sf_count_t>(info.samplerate) * kMaxWaveSeconds)
    return {};
  const std::string full = DecodeError::fullPath(path).string();
  return {std::uint64_t{framesAt22050(info)} * kChannels * sizeof(std::int16_t),
          budgetWords(DecodeError("sound", full), info)};
}
