#include "platform/wave_loader.h"

#include <samplerate.h>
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

#include "platform/load_error.h"

namespace {

using SndFile = std::unique_ptr<SNDFILE, int (*)(SNDFILE*)>;
using Converter = std::unique_ptr<SRC_STATE, SRC_STATE* (*)(SRC_STATE*)>;

// Frames decoded, mixed down and converted at a time: small enough that the block buffers
// are nothing beside the sound, large enough that the per-call cost disappears.
constexpr sf_count_t kBlockFrames = 4096;
constexpr long kConvertedFrames = 4096;

class WaveError {
 public:
  explicit WaveError(const std::string& name) : name_(name) {}
  [[noreturn]] void operator()(const std::string& what) const {
    throw LoadError("cannot read the sound " + name_ + ": " + what);
  }
  const std::string& name() const { return name_; }

 private:
  const std::string& name_;
};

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

std::uint32_t le16(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}
std::uint32_t le32(const std::uint8_t* p) {
  return le16(p) | le16(p + 2) << 16;
}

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

// ---- Down-mixing.

struct Gains {
  float left = 0, right = 0;
};

constexpr float kSide = 0.70710678f;  // -3 dB: centre into each side, surround into its own

Gains gainsFor(int position) {
  switch (position) {
    case SF_CHANNEL_MAP_LEFT:
    case SF_CHANNEL_MAP_FRONT_LEFT:
    case SF_CHANNEL_MAP_FRONT_LEFT_OF_CENTER: return {1.0f, 0.0f};
    case SF_CHANNEL_MAP_RIGHT:
    case SF_CHANNEL_MAP_FRONT_RIGHT:
    case SF_CHANNEL_MAP_FRONT_RIGHT_OF_CENTER: return {0.0f, 1.0f};
    case SF_CHANNEL_MAP_MONO:
    case SF_CHANNEL_MAP_CENTER:
    case SF_CHANNEL_MAP_FRONT_CENTER:
    case SF_CHANNEL_MAP_AMBISONIC_B_W: return {kSide, kSide};
    case SF_CHANNEL_MAP_REAR_LEFT:
    case SF_CHANNEL_MAP_SIDE_LEFT:
    case SF_CHANNEL_MAP_TOP_FRONT_LEFT:
    case SF_CHANNEL_MAP_TOP_REAR_LEFT: return {kSide, 0.0f};
    case SF_CHANNEL_MAP_REAR_RIGHT:
    case SF_CHANNEL_MAP_SIDE_RIGHT:
    case SF_CHANNEL_MAP_TOP_FRONT_RIGHT:
    case SF_CHANNEL_MAP_TOP_REAR_RIGHT: return {0.0f, kSide};
    // A centre behind or above: a surround channel split between both sides.
    case SF_CHANNEL_MAP_REAR_CENTER:
    case SF_CHANNEL_MAP_TOP_CENTER:
    case SF_CHANNEL_MAP_TOP_FRONT_CENTER:
    case SF_CHANNEL_MAP_TOP_REAR_CENTER: return {0.5f, 0.5f};
    default: return {};  // the low-frequency channel, ambisonic directions
  }
}

// The order of channels in a wave file that does not name them.
constexpr std::array<int, kMaxWaveChannels> kWaveOrder = {
    SF_CHANNEL_MAP_FRONT_LEFT, SF_CHANNEL_MAP_FRONT_RIGHT, SF_CHANNEL_MAP_FRONT_CENTER,
    SF_CHANNEL_MAP_LFE,        SF_CHANNEL_MAP_REAR_LEFT,   SF_CHANNEL_MAP_REAR_RIGHT,
    SF_CHANNEL_MAP_SIDE_LEFT,  SF_CHANNEL_MAP_SIDE_RIGHT};

std::array<Gains, kMaxWaveChannels> mixDownGains(SNDFILE* file, int channels) {
  std::array<Gains, kMaxWaveChannels> g{};
  if (channels == 1) {
    g[0] = {1.0f, 1.0f};
  } else if (channels == 2) {
    g[0] = {1.0f, 0.0f};
    g[1] = {0.0f, 1.0f};
  } else {
    std::array<int, kMaxWaveChannels> map{};
    const bool named = sf_command(file, SFC_GET_CHANNEL_MAP_INFO, map.data(),
                                  static_cast<int>(sizeof(int)) * channels) == SF_TRUE;
    for (int c = 0; c < channels; ++c)
      g[c] = gainsFor(named && map[c] != SF_CHANNEL_MAP_INVALID ? map[c] : kWaveOrder[c]);
  }
  return g;
}

float clipped(float v) {
  return v == v ? std::clamp(v, -1.0f, 1.0f) : 0.0f;  // a NaN in a float file is silence
}

std::int16_t toSample(float v) {
  return static_cast<std::int16_t>(std::clamp(std::lround(clipped(v) * 32768.0f), -32768L, 32767L));
}

std::string describeLength(const SF_INFO& info) {
  char text[96];
  std::snprintf(text, sizeof text, "%.1f s, %d channel%s at %d Hz",
                static_cast<double>(info.frames) / info.samplerate, info.channels,
                info.channels == 1 ? "" : "s", info.samplerate);
  return text;
}

// Decodes, mixes down and converts block by block straight into the result, whose size is
// known (and taken from the budget) before the first block is read.
std::shared_ptr<const SampleData> decode(SNDFILE* file, const SF_INFO& info, const WaveError& fail,
                                         MemoryBudget* budget, std::int64_t& found) {
  if (info.channels < 1 || info.channels > kMaxWaveChannels)
    fail("it has " + std::to_string(info.channels) + " channels; we play 1 to " +
         std::to_string(kMaxWaveChannels));
  if (info.samplerate < kMinWaveRate || info.samplerate > kMaxWaveRate)
    fail("its rate of " + std::to_string(info.samplerate) + " Hz lies outside " +
         std::to_string(kMinWaveRate) + ".." + std::to_string(kMaxWaveRate) + " Hz");
  if (info.frames < 0 || info.frames > static_cast<sf_count_t>(info.samplerate) * kMaxWaveSeconds)
    fail("it is longer than " + std::to_string(kMaxWaveSeconds / 60) + " minutes");

  const int channels = info.channels;
  const double ratio = static_cast<double>(kSampleRate) / info.samplerate;
  const auto lengthAt22050 = [&](sf_count_t frames) {
    return static_cast<std::size_t>(std::llround(static_cast<double>(frames) * ratio));
  };
  const std::size_t capacity = lengthAt22050(info.frames);
  BudgetShare share(budget, std::uint64_t{capacity} * kChannels * sizeof(std::int16_t),
                    "cannot read the sound " + fail.name() + ": its " + describeLength(info) +
                        " as 22050 Hz stereo");
  try {
    auto out = std::make_shared<SampleData>();
    out->samples.reserve(capacity * kChannels);
    // Never past what was reserved: a converter's extra frame must not double the memory.
    const auto append = [&](const float* stereo, long frames) {
      const std::size_t room = capacity - out->frames();
      const std::size_t n = std::min(room, static_cast<std::size_t>(frames));
      for (std::size_t i = 0; i < n * kChannels; ++i) out->samples.push_back(toSample(stereo[i]));
    };

    Converter converter(nullptr, src_delete);
    if (info.samplerate != kSampleRate) {
      int error = 0;
      converter.reset(src_new(SRC_SINC_FASTEST, kChannels, &error));
      if (!converter) fail(std::string("cannot convert its rate: ") + src_strerror(error));
    }
    const auto gains = mixDownGains(file, channels);
    std::vector<float> block(static_cast<std::size_t>(kBlockFrames) * channels);
    std::vector<float> stereo(static_cast<std::size_t>(kBlockFrames) * kChannels);
    std::vector<float> converted(static_cast<std::size_t>(kConvertedFrames) * kChannels);

    sf_count_t read = 0;
    bool ended = false;
    while (!ended) {
      const sf_count_t want = std::min(kBlockFrames, info.frames - read);
      sf_count_t got = want > 0 ? sf_readf_float(file, block.data(), want) : 0;
      if (got < 0 || sf_error(file) != SF_ERR_NO_ERROR) fail(sf_strerror(file));
      read += got;
      ended = got < kBlockFrames || read >= info.frames;
      for (sf_count_t i = 0; i < got; ++i) {
        const float* in = block.data() + i * channels;
        float left = 0, right = 0;
        for (int c = 0; c < channels; ++c) {
          left += gains[c].left * in[c];
          right += gains[c].right * in[c];
        }
        stereo[2 * i] = clipped(left);
        stereo[2 * i + 1] = clipped(right);
      }
      if (!converter) {
        append(stereo.data(), static_cast<long>(got));
        continue;
      }
      SRC_DATA d{};
      d.data_in = stereo.data();
      d.input_frames = static_cast<long>(got);
      d.src_ratio = ratio;
      d.end_of_input = ended ? 1 : 0;
      for (;;) {
        d.data_out = converted.data();
        d.output_frames = kConvertedFrames;
        if (const int e = src_process(converter.get(), &d); e != 0)
          fail(std::string("cannot convert its rate: ") + src_strerror(e));
        append(converted.data(), d.output_frames_gen);
        d.data_in += d.input_frames_used * kChannels;
        d.input_frames -= d.input_frames_used;
        const bool stuck = d.input_frames_used == 0 && d.output_frames_gen == 0;
        // At the end, the converter gives what it still holds until it gives nothing.
        if (stuck || (d.input_frames == 0 && !(ended && d.output_frames_gen > 0))) break;
      }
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
  const WaveError fail(name);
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
  std::error_code ec;
  std::filesystem::path full = path.is_absolute() ? path : std::filesystem::absolute(path, ec);
  if (ec) full = path;
  const std::string name = full.string();
  const WaveError fail(name);
  const auto status = std::filesystem::status(full, ec);
  if (ec || !std::filesystem::exists(status)) fail("no such file");
  if (std::filesystem::is_directory(status)) fail("it is a folder, not a file");
  // An empty file is a sound with nothing in it: it plays silence.
  if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(full, ec) == 0 &&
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
