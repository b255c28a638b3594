/*
 * Tests loadWave and decodeWave, which turn a sound file or its bytes into 16-bit stereo samples
 * at kSampleRate, and the SoundCache that shares decoded sounds. Test files are written through
 * libsndfile by writeSound, or built byte by byte by riffWave to control the data chunk's declared
 * length. The cases cover every coding and rate converted to 22050 Hz, channel mixdown by layout,
 * the limits that refuse a file, the WaveNotes for empty or cut sounds, and the MemoryBudget
 * charged before decoding. Errors arrive as LoadError, whose text messageOf captures so the tests
 * can check that it names the file.
 */
#include "platform/wave_loader.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/allocation_probe.h"
#include "platform/bitmap_cache.h"
#include "platform/bmp_writer.h"
#include "platform/load_error.h"
#include "platform/memory_budget.h"
#include "platform/mixer.h"
#include "platform/sound_cache.h"
#include "platform/wave_writer.h"
#include "support/temp_folder.h"

namespace {

// Writes `frames` frames of `channels` channels through libsndfile; sample(frame, channel)
// gives each value in -1..1.
template <typename Sample>
void writeSound(const std::filesystem::path& path, int format, int rate, int channels, int frames,
                Sample sample) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  // On failure sf_open returns null and sf_strerror(nullptr) gives the reason. ASSERT_NE then
  // returns from this void function without writing anything.
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  // Samples are interleaved, channel within frame, as sf_writef_float expects. The buffer size is
  // computed in std::size_t.
  std::vector<float> data(static_cast<std::size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      data[static_cast<std::size_t>(i) * channels + c] = sample(i, c);
  EXPECT_EQ(sf_writef_float(file, data.data(), frames), frames);
  sf_close(file);
}

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only LoadError is caught. When nothing is thrown, the text "(no error)" makes every find in the
// callers fail.
std::string messageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const LoadError& e) {
    return e.what();
  }
  return "(no error)";
}

// ADPCM lengths are whole blocks (1017 frames for mono IMA, 1018 for stereo MS), as the coder
// writes them.
struct FormatCase {
  const char* name;
  int format;
  int rate;
  int channels;
  int frames;
  int tolerance;  // in 16-bit steps, for lossy codings and rate conversion
};

// A slow sine at half scale, a different phase per channel.
float tone(int frame, int channel) {
  // The tone advances 0.01 radians per frame, and the channel number is added to the phase so each
  // channel of a multi-channel file differs.
  return 0.5f * std::sin(0.01f * static_cast<float>(frame) + static_cast<float>(channel));
}

TEST(WaveLoader, ConvertsEveryVariantToStereoAt22050KeepingTheLength) {
  const std::vector<FormatCase> cases = {
      {"16-bit stereo 22050 Hz", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 2, 1000, 1},
      {"8-bit mono 44100 Hz", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 44100, 1, 4410, 400},
      {"24-bit stereo 48000 Hz", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000, 2, 4801, 60},
      {"32-bit stereo 11025 Hz", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 11025, 2, 1103, 60},
      {"float mono 22050 Hz", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 22050, 1, 500, 1},
      {"a-law mono 8000 Hz", SF_FORMAT_WAV | SF_FORMAT_ALAW, 8000, 1, 800, 700},
      {"mu-law stereo 8000 Hz", SF_FORMAT_WAV | SF_FORMAT_ULAW, 8000, 2, 801, 700},
      {"IMA ADPCM mono 22050 Hz", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 22050, 1, 2034, 700},
      {"MS ADPCM stereo 22050 Hz", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 22050, 2, 2036, 700},
      {"extensible 16-bit stereo 44100 Hz", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 44100, 2, 4411, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto path = folder.path() / "s.wav";
    writeSound(path, c.format, c.rate, c.channels, c.frames, tone);
    const auto sound = loadWave(path);
    // The expected length is the source length scaled to 22050 Hz and rounded. 4801 frames at
    // 48000 Hz give 2205.46, so 2205; 801 frames at 8000 Hz give 2207.76, so 2208.
    const std::size_t want = static_cast<std::size_t>(
        std::llround(static_cast<double>(c.frames) * kSampleRate / c.rate));
    ASSERT_EQ(sound->frames(), want);
    // Away from the edges, where the converter settles, each frame is the tone at its time.
    for (std::size_t i = want / 8; i < want * 7 / 8; ++i) {
      // t is the source frame that output frame i stands for. A mono source has only one phase, so
      // both output channels are compared with channel 0's tone.
      const double t = static_cast<double>(i) * c.rate / kSampleRate;
      for (int ch = 0; ch < 2; ++ch) {
        const float v = 0.5f * static_cast<float>(std::sin(0.01 * t + (c.channels == 1 ? 0 : ch)));
        // Full scale 1.0 maps to 32768, so the tolerance is counted in 16-bit steps.
        ASSERT_NEAR(sound->samples[2 * i + ch], v * 32768.0f, c.tolerance)
            << "frame " << i << " channel " << ch;
      }
    }
    // The same bytes decoded from memory give the same samples.
    EXPECT_EQ(decodeWave(readBytes(path), "s.wav")->samples, sound->samples);
  }
}

// 44.1 kHz sounds are brought to 22050 Hz flat up to 9.5 kHz, and nothing above 11.025 kHz
// folds back into what the mixer can play.
struct DecimationCase {
  double hertz;
  double lowestDb, highestDb;  // the tone's level after conversion, against its level before
};
// A tone up to 9 kHz must keep its level within 0.05 dB, and 9.5 kHz may lose 0.1 dB. Tones above
// 11.025 kHz, half of 22050 Hz, must come out at least 80 dB down.
const DecimationCase kDecimationCases[] = {
    {1000, -0.05, 0.05}, {5000, -0.05, 0.05}, {9000, -0.05, 0.05}, {9500, -0.1, 0.05},
    {11500, -400, -80},  {13000, -400, -80},  {18000, -400, -80},  {21000, -400, -80},
};
TEST(WaveLoader, A44kSoundKeepsWhat22050HzHoldsAndFoldsNothingBack) {
  TempFolder folder;
  for (const DecimationCase& c : kDecimationCases) {
    SCOPED_TRACE(c.hertz);
    const int frames = 44100;
    writeSound(folder.path() / "tone.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 1, frames,
               [&](int frame, int) {
                 return 0.5 * std::sin(2 * 3.14159265358979 * c.hertz * frame / 44100);
               });
    const auto out = loadWave(folder.path() / "tone.wav")->samples;
    double power = 0;
    const std::size_t from = out.size() / 4, to = 3 * out.size() / 4;  // away from the ends
    for (std::size_t i = from; i < to; ++i) power += (out[i] / 32768.0) * (out[i] / 32768.0);
    // A sine of amplitude 0.5 has a mean square of 0.125, so dividing by it gives 0 dB for an
    // unchanged level. The 1e-30 keeps log10 finite when the output is silent.
    const double db = 10 * std::log10(power / static_cast<double>(to - from) / 0.125 + 1e-30);
    EXPECT_GE(db, c.lowestDb);
    EXPECT_LE(db, c.highestDb);
  }
}

// A mono sound is resampled as one channel and then doubled; a stereo sound of two equal
// channels, resampled as two, comes out the same to the sample, but for the last frame,
// which the converter's one-channel flush may leave silent.
TEST(WaveLoader, AMonoSoundComesOutAsItsStereoTwinAtEveryRate) {
  TempFolder folder;
  for (const int rate : {8000, 22050, 44100, 48000}) {
    SCOPED_TRACE(rate);
    const auto tone = [&](int frame, int) {
      return 0.6 * std::sin(2 * 3.14159265358979 * 523.25 * frame / rate);
    };
    const int frames = rate / 3;
    writeSound(folder.path() / "mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, rate, 1, frames, tone);
    writeSound(folder.path() / "twin.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, rate, 2, frames, tone);
    const auto mono = loadWave(folder.path() / "mono.wav")->samples;
    const auto twin = loadWave(folder.path() / "twin.wav")->samples;
    ASSERT_EQ(mono.size(), twin.size());
    // Samples come in interleaved pairs, so size() - 2 is the left sample of the last frame, the
    // one frame the comparison leaves out.
    const std::size_t lastFrame = mono.size() - 2;
    EXPECT_TRUE(std::equal(mono.begin(), mono.begin() + lastFrame, twin.begin()));
    // Even that last frame must have left equal to right, as doubling a mono channel gives.
    EXPECT_EQ(mono[lastFrame], mono[lastFrame + 1]);
  }
}

TEST(WaveLoader, SixteenBitStereoAt22050IsTakenExactly) {
  TempFolder folder;
  std::vector<std::int16_t> samples = {0, -32768, 32767, 1, -1, 1234, -4321, 77};
  writeWave(folder.path() / "exact.wav", samples);
  // Eight samples are four stereo frames. At 16 bits, two channels and 22050 Hz nothing is
  // converted, so the values come back unchanged, including -32768 and 32767.
  EXPECT_EQ(loadWave(folder.path() / "exact.wav")->samples, samples);
}

// Constant levels per channel, so each case reads off where each channel went.
TEST(WaveLoader, MixesChannelsDownByTheirLayout) {
  // This is the level at which centre, back and side channels reach a side in the cases below.
  constexpr double kSide = 0.70710678;
  struct LayoutCase {
    const char* name;
    int format;
    std::vector<float> level;  // per channel
    // A non-empty map is written with SFC_SET_CHANNEL_MAP_INFO; an empty one writes none.
    std::vector<int> map;      // the channels' places, written into the file; empty: none
    double left, right;
  };
  const int wavex = SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, wav = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  // libsndfile names the front channels of a channel mask left, right and centre.
  const std::vector<int> k71 = {SF_CHANNEL_MAP_LEFT,      SF_CHANNEL_MAP_RIGHT,
                                SF_CHANNEL_MAP_CENTER,    SF_CHANNEL_MAP_LFE,
                                SF_CHANNEL_MAP_REAR_LEFT, SF_CHANNEL_MAP_REAR_RIGHT,
                                SF_CHANNEL_MAP_SIDE_LEFT, SF_CHANNEL_MAP_SIDE_RIGHT};
  // Worked case: six maskless channels 0.4, -0.2, 0.2, 0.9, 0.1, -0.1 are front left, front right,
  // centre, low frequencies, back left and back right. The 0.9 is dropped, so left is 0.4 + (0.2 +
  // 0.1) * kSide. In the clipping case left sums to -1 - 2 * kSide, about -2.41, and must come out
  // at -1.
  const std::vector<LayoutCase> cases = {
      {"mono is doubled", wav, {0.5f}, {}, 0.5, 0.5},
      {"stereo is kept", wav, {0.5f, -0.25f}, {}, 0.5, -0.25},
      {"5.1 front left keeps its level", wavex, {0.5f, 0, 0, 0, 0, 0}, {}, 0.5, 0},
      {"5.1 front right keeps its level", wavex, {0, 0.5f, 0, 0, 0, 0}, {}, 0, 0.5},
      {"5.1 centre into both sides", wavex, {0, 0, 0.5f, 0, 0, 0}, {}, 0.5 * kSide, 0.5 * kSide},
      {"5.1 low frequencies dropped", wavex, {0, 0, 0, 0.5f, 0, 0}, {}, 0, 0},
      {"5.1 back left into the left", wavex, {0, 0, 0, 0, 0.5f, 0}, {}, 0.5 * kSide, 0},
      {"5.1 back right into the right", wavex, {0, 0, 0, 0, 0, 0.5f}, {}, 0, 0.5 * kSide},
      {"7.1 side left into the left", wavex, {0, 0, 0, 0, 0, 0, 0.5f, 0}, k71, 0.5 * kSide, 0},
      {"7.1 side right into the right", wavex, {0, 0, 0, 0, 0, 0, 0, 0.5f}, k71, 0, 0.5 * kSide},
      {"eight channels without a mask end with the sides",
       wav,
       {0, 0, 0, 0, 0, 0, 0.5f, -0.5f},
       {},
       0.5 * kSide,
       -0.5 * kSide},
      {"back centre split between both sides",
       wavex,
       {0, 0, 0.5f},
       {SF_CHANNEL_MAP_LEFT, SF_CHANNEL_MAP_RIGHT, SF_CHANNEL_MAP_REAR_CENTER},
       0.25,
       0.25},
      {"six channels without a mask, in wave order",
       wav,
       {0.4f, -0.2f, 0.2f, 0.9f, 0.1f, -0.1f},
       {},
       0.4 + 0.2 * kSide + 0.1 * kSide,
       -0.2 + 0.2 * kSide - 0.1 * kSide},
      {"three channels without a mask: the third is the centre",
       wav,
       {0, 0, 0.5f},
       {},
       0.5 * kSide,
       0.5 * kSide},
      {"quad named by its mask: the third channel is back left",
       wavex,
       {0, 0, 0.5f, 0},
       {SF_CHANNEL_MAP_LEFT, SF_CHANNEL_MAP_RIGHT, SF_CHANNEL_MAP_REAR_LEFT,
        SF_CHANNEL_MAP_REAR_RIGHT},
       0.5 * kSide,
       0},
      {"a sum past full scale is clipped, not wrapped",
       wavex,
       {-1.0f, 0, -1.0f, 0, -1.0f, 0},
       {},
       -1.0,
       -kSide},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto path = folder.path() / "layout.wav";
    {
      SF_INFO info{};
      info.samplerate = 22050;
      info.channels = static_cast<int>(c.level.size());
      info.format = c.format;
      SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
      ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
      // sf_command takes a non-const pointer and a size in bytes, hence the copy and the
      // sizeof(int) scaling.
      std::vector<int> map = c.map;
      if (!map.empty()) {
        ASSERT_EQ(sf_command(file, SFC_SET_CHANNEL_MAP_INFO, map.data(),
                             static_cast<int>(map.size() * sizeof(int))),
                  SF_TRUE);
      }
      std::vector<float> data;
      // All ten frames carry the same levels, so every output frame must show the same mix.
      for (int i = 0; i < 10; ++i) data.insert(data.end(), c.level.begin(), c.level.end());
      EXPECT_EQ(sf_writef_float(file, data.data(), 10), 10);
      sf_close(file);
    }
    const auto sound = loadWave(path);
    ASSERT_EQ(sound->frames(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
      // The expectation is clamped to the 16-bit range, so -1.0 stays at -32768 while +1.0 would
      // become 32767.
      EXPECT_NEAR(sound->samples[2 * i], std::clamp(c.left * 32768, -32768.0, 32767.0), 1);
      EXPECT_NEAR(sound->samples[2 * i + 1], std::clamp(c.right * 32768, -32768.0, 32767.0), 1);
    }
  }
}

TEST(WaveLoader, AFullScaleFrontLeftToneOfSixChannelsComesOutAtFullLevel) {
  TempFolder folder;
  const auto path = folder.path() / "surround.wav";
  // Only channel 0, front left, carries a full-scale sine; the other five channels are silent.
  writeSound(path, SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 48000, 6, 4800, [](int frame, int channel) {
    return channel == 0 ? static_cast<float>(std::sin(0.05 * frame)) : 0.0f;
  });
  const auto sound = loadWave(path);
  int leftPeak = 0, rightPeak = 0;
  for (std::size_t i = 0; i < sound->frames(); ++i) {
    leftPeak = std::max(leftPeak, std::abs(static_cast<int>(sound->samples[2 * i])));
    rightPeak = std::max(rightPeak, std::abs(static_cast<int>(sound->samples[2 * i + 1])));
  }
  // A peak above 32000 shows the front left channel reaches the left output unattenuated. The
  // right output must stay exactly zero.
  EXPECT_GT(leftPeak, 32000);
  EXPECT_EQ(rightPeak, 0);
}

TEST(WaveLoader, RefusesWhatItCannotPlayNamingThePath) {
  struct RefusedCase {
    const char* name;
    int rate, channels, frames;
    const char* says;
  };
  // In these cases nine channels, 3999 Hz, 192001 Hz and one frame past ten minutes are each
  // refused. Each message must name the path and the reason.
  const std::vector<RefusedCase> cases = {
      {"nine channels", 22050, 9, 10, "9 channels"},
      {"rate too low", 3999, 1, 10, "3999 Hz"},
      {"rate too high", 192001, 1, 10, "192001 Hz"},
      {"longer than ten minutes", 4000, 1, 4000 * 600 + 1, "longer than 10 minutes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto path = folder.path() / "bad.wav";
    writeSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_U8, c.rate, c.channels, c.frames,
               [](int, int) { return 0.0f; });
    const std::string message = messageOf([&] { loadWave(path); });
    EXPECT_NE(message.find(path.string()), std::string::npos) << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
  }
  {
    SCOPED_TRACE("exactly ten minutes is fine");
    TempFolder folder;
    writeSound(folder.path() / "ok.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 4000, 1, 4000 * 600,
               [](int, int) { return 0.0f; });
    // Ten minutes at 22050 Hz is 22050 * 600 = 13,230,000 frames.
    EXPECT_EQ(loadWave(folder.path() / "ok.wav")->frames(), 22050u * 600);
  }
}

TEST(WaveLoader, MissingAndMalformedFilesAreErrorsNamingThem) {
  TempFolder folder;
  // The 駅サウンド folder is never created, so the file cannot exist.
  const auto missing = folder.path() / "駅サウンド" / "arr7.wav";
  EXPECT_NE(messageOf([&] { loadWave(missing); }).find(missing.string() + ": no such file"),
            std::string::npos);
  // Malformed bytes must be reported with the path as not a sound file.
  writeFile(folder.path() / "junk.wav", "RIFF\x10\0\0\0WAVEjunkjunk");
  const std::string junk = messageOf([&] { loadWave(folder.path() / "junk.wav"); });
  EXPECT_NE(junk.find((folder.path() / "junk.wav").string() + ": not a sound file"),
            std::string::npos)
      << junk;
  const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
  EXPECT_NE(messageOf([&] { decodeWave(text, "mem.wav"); }).find("mem.wav: not a sound file"),
            std::string::npos);
}

// An empty sound, with a header or as a file of no bytes at all, plays silence.
TEST(WaveLoader, AnEmptySoundHasNoFrames) {
  TempFolder folder;
  writeSound(folder.path() / "empty.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 0,
             [](int, int) { return 0.0f; });
  EXPECT_EQ(loadWave(folder.path() / "empty.wav")->frames(), 0u);
  // A file of zero bytes has no header at all. It must still load as no frames with notes.empty
  // set, both from disk and from an empty byte vector.
  writeFile(folder.path() / "nothing.wav", "");
  WaveNotes notes;
  EXPECT_EQ(loadWave(folder.path() / "nothing.wav", &notes)->frames(), 0u);
  EXPECT_TRUE(notes.empty);
  notes = {};
  EXPECT_EQ(decodeWave({}, "nothing.wav", &notes)->frames(), 0u);
  EXPECT_TRUE(notes.empty);
}

// A many-channel file at a high rate is decoded a block at a time: no allocation comes near
// the decoded file (8 channels of 32-bit floats for every frame), none is larger than the
// 22050 Hz stereo result.
TEST(WaveLoader, DecodesInBlocksSoMemoryIsThatOfTheResult) {
  // AllocationProbe cannot watch allocations when a sanitizer supplies operator new, so the test
  // is skipped there.
  if (!AllocationProbe::available()) GTEST_SKIP() << "operator new belongs to the sanitizer";
  TempFolder folder;
  const auto path = folder.path() / "surround192k.wav";
  // Two seconds at 192 kHz across 8 channels, so the decoded float file would take 2 * 192000 * 8
  // * 4 = 12,288,000 bytes.
  const int frames = 2 * 192000;
  writeSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 192000, 8, frames,
             [](int frame, int channel) { return channel == 0 ? tone(frame / 16, 0) : 0.0f; });
  const std::vector<std::uint8_t> bytes = readBytes(path);
  // The result is 2 s * 22050 frames * 2 channels * 2 bytes = 176,400 bytes, the bound for the
  // largest single allocation.
  const std::size_t resultBytes = 2 * 22050 * 2 * sizeof(std::int16_t);
  for (const bool fromMemory : {false, true}) {
    SCOPED_TRACE(fromMemory ? "from memory" : "from the file");
    std::shared_ptr<const SampleData> sound;
    std::size_t largest = 0;
    {
      AllocationProbe probe;
      sound = fromMemory ? decodeWave(bytes, "surround192k.wav") : loadWave(path);
      // This is read inside the probe's scope, so it covers every allocation the decode made.
      largest = probe.largest();
    }
    EXPECT_EQ(sound->frames(), 2u * 22050);
    EXPECT_LE(largest, resultBytes);
  }
}

// Blocks are joined without a seam: a tone over many blocks is the tone at every frame.
TEST(WaveLoader, AToneOverManyBlocksHasNoSeams) {
  TempFolder folder;
  const auto path = folder.path() / "long.wav";
  const int frames = 3 * 44100;
  writeSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_24, 44100, 1, frames, tone);
  const auto sound = loadWave(path);
  // Three seconds at 44100 Hz halve to 66150 frames.
  ASSERT_EQ(sound->frames(), 3u * 22050);
  for (std::size_t i = 100; i + 100 < sound->frames(); ++i) {
    // Output frame i stands for source frame 2i, so the tone's phase is 0.01 * 2i. The first and
    // last 100 frames, where the converter settles, are left out.
    const float v = 0.5f * static_cast<float>(std::sin(0.01 * static_cast<double>(i) * 2));
    ASSERT_NEAR(sound->samples[2 * i], v * 32768.0f, 60) << "frame " << i;
    // A mono source is doubled, so left and right must be equal at every frame.
    ASSERT_EQ(sound->samples[2 * i], sound->samples[2 * i + 1]) << "frame " << i;
  }
}

TEST(WaveLoader, TakesTheResultFromTheBudgetBeforeDecoding) {
  TempFolder folder;
  const auto path = folder.path() / "chime.wav";
  writeSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 44100, tone);
  const std::uint64_t resultBytes = 22050 * 4;  // one second at 22050 Hz stereo, 16 bits
  {
    // The budget holds exactly two results: loadWave and then decodeWave each take one second's
    // 88,200 bytes.
    MemoryBudget budget(2 * resultBytes);
    loadWave(path, nullptr, &budget);
    EXPECT_EQ(budget.taken(), resultBytes);
    decodeWave(readBytes(path), "chime.wav", nullptr, &budget);
    EXPECT_EQ(budget.taken(), 2 * resultBytes);
  }
  // 64 KiB is less than the 88,200 bytes, which the message rounds to 86 KiB, so the load must be
  // refused.
  MemoryBudget budget(64 * 1024);
  // Refused before the result is allocated: an allocation of its size would fail.
  std::unique_ptr<AllocationProbe> probe;
  if (AllocationProbe::available()) probe = std::make_unique<AllocationProbe>(resultBytes * 2);
  const std::string message = messageOf([&] { loadWave(path, nullptr, &budget); });
  probe.reset();
  EXPECT_NE(message.find(path.string() + ": its 1.0 s, 1 channel at 44100 Hz as 22050 Hz stereo "
                                         "would take 86 KiB, more than the 64 KiB a station may "
                                         "use"),
            std::string::npos)
      << message;
  EXPECT_EQ(budget.taken(), 0u);
  // A file that turns out broken takes nothing.
  writeFile(folder.path() / "junk.wav", "RIFF\x10\0\0\0WAVEjunkjunk");
  EXPECT_THROW(loadWave(folder.path() / "junk.wav", nullptr, &budget), LoadError);
  EXPECT_EQ(budget.taken(), 0u);
}

TEST(WaveLoader, RunningOutOfMemoryIsALoadErrorNamingTheFile) {
  if (!AllocationProbe::available()) GTEST_SKIP() << "operator new belongs to the sanitizer";
  TempFolder folder;
  const auto path = folder.path() / "chime.wav";
  writeSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 44100, tone);
  MemoryBudget budget;
  std::string message;
  {
    // 22050 * 4 = 88,200 bytes, the size of this sound's stereo result.
    AllocationProbe probe(22050 * 4);  // the result cannot be had
    message = messageOf([&] { loadWave(path, nullptr, &budget); });
  }
  EXPECT_NE(message.find(path.string() +
                         ": not enough memory to decode it (1.0 s, 2 channels at 44100 Hz)"),
            std::string::npos)
      << message;
  EXPECT_EQ(budget.taken(), 0u);
}

// A RIFF WAVE file of 16-bit mono PCM at 22050 Hz whose data chunk declares `declared`
// bytes and holds `present` of them (a ramp), with a chunk the reader must skip before it.
std::string riffWave(std::uint32_t declared, std::uint32_t present) {
  // These lambdas write little-endian 32-bit and 16-bit fields, as RIFF stores them.
  const auto u32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  const auto u16 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
  };
  // The fmt chunk holds coding 1 (PCM), one channel, 22050 Hz, 44100 bytes a second, 2-byte frames
  // and 16 bits a sample.
  std::string fmt = u16(1) + u16(1) + u32(22050) + u32(44100) + u16(2) + u16(16);
  std::string data;
  for (std::uint32_t i = 0; i < present; ++i) data.push_back(static_cast<char>(i * 7));
  // The three-byte LIST chunk is padded with one zero byte to an even length before the data
  // chunk, so the reader must honour the pad to find the data.
  std::string body = "WAVE" + std::string("fmt ") + u32(static_cast<std::uint32_t>(fmt.size())) +
                     fmt + "LIST" + u32(3) + "abc" + std::string(1, '\0') + "data" + u32(declared) +
                     data;
  // The RIFF size counts the body plus the data bytes declared but absent, so the outer header
  // agrees with the data chunk's claim.
  return "RIFF" + u32(static_cast<std::uint32_t>(4 + body.size() - 4 + declared - present)) + body;
}

TEST(WaveLoader, SaysWhenASoundIsEmptyOrCut) {
  struct NotesCase {
    const char* name;
    std::uint32_t declared, present;
    std::size_t frames;  // at 22050 Hz, as loaded
    bool empty, cut;
    std::int64_t declaredFrames, foundFrames;
    const char* warning;
  };
  // Worked cases: 44100 declared bytes are 22050 frames, 1.00 s, and 2205 bytes present make 1102
  // whole frames, 0.05 s, with the odd byte dropped. 1000 declared bytes are 500 frames, 0.02 s. A
  // declared length of 0xFFFFFFFF is not a cut: the 300 bytes present give 150 frames.
  const std::vector<NotesCase> cases = {
      {"whole", 200, 200, 100, false, false, 100, 100, ""},
      {"an empty data chunk", 0, 0, 0, true, false, 0, 0,
       "the sound is empty: it holds no sound at all and plays silence"},
      {"cut short", 44100, 2205, 1102, false, true, 22050, 1102,
       "the sound is cut short: its header declares 1.00 s but the file holds 0.05 s"},
      {"cut in the middle of a frame", 1000, 201, 100, false, true, 500, 100,
       "the sound is cut short: its header declares 0.02 s but the file holds 0.00 s"},
      {"cut before its first frame", 1000, 0, 0, true, true, 500, 0,
       "the sound is cut off before it begins: its header declares 0.02 s but the file holds "
       "none, so it plays silence"},
      {"streamed: the length left open", 0xFFFFFFFF, 300, 150, false, false, 150, 150, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto path = folder.path() / "note.wav";
    writeFile(path, riffWave(c.declared, c.present));
    for (const bool fromMemory : {false, true}) {
      SCOPED_TRACE(fromMemory ? "from memory" : "from the file");
      WaveNotes notes;
      notes.cut = !c.cut;  // filled in, whatever it held
      const auto sound =
          fromMemory ? decodeWave(readBytes(path), "note.wav", &notes) : loadWave(path, &notes);
      EXPECT_EQ(sound->frames(), c.frames);
      EXPECT_EQ(notes.empty, c.empty);
      EXPECT_EQ(notes.cut, c.cut);
      EXPECT_EQ(notes.declaredFrames, c.declaredFrames);
      EXPECT_EQ(notes.foundFrames, c.foundFrames);
      EXPECT_EQ(notes.rate, 22050);
      // describeWaveNotes gives an empty text for a whole sound and otherwise the warning listed
      // for its case.
      EXPECT_EQ(describeWaveNotes(notes), c.warning);
    }
  }
}

// Codings that pack frames into blocks declare their length in blocks.
TEST(WaveLoader, SaysWhenACompressedSoundIsCut) {
  TempFolder folder;
  const auto path = folder.path() / "adpcm.wav";
  // 2034 frames are two whole IMA blocks of 1017 frames each.
  writeSound(path, SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 22050, 1, 2034, tone);
  WaveNotes notes;
  loadWave(path, &notes);
  EXPECT_FALSE(notes.cut);
  EXPECT_EQ(notes.declaredFrames, 2034);
  EXPECT_EQ(notes.foundFrames, 2034);
  // Without the second block and some of the first.
  const std::vector<std::uint8_t> whole = readBytes(path);
  ASSERT_GT(whole.size(), 600u);
  const std::vector<std::uint8_t> bytes(whole.begin(), whole.end() - 600);
  // notes is reused from the first load and cut goes from false to true, so the decode must refill
  // it.
  const auto sound = decodeWave(bytes, "adpcm.wav", &notes);
  EXPECT_TRUE(notes.cut);
  EXPECT_FALSE(notes.empty);
  EXPECT_EQ(notes.declaredFrames, 2034);
  EXPECT_LT(notes.foundFrames, 2034);
  // Only the frames actually present are returned, matching foundFrames.
  EXPECT_EQ(sound->frames(), static_cast<std::size_t>(notes.foundFrames));
}

}  // namespace

namespace {

TEST(SoundCache, DecodesEachFileOnceAndVoicesStayIndependent) {
  TempFolder folder;
  const auto path = folder.path() / "bell.wav";
  const std::vector<std::int16_t> samples = {1, -1, 2, -2, 3, -3};
  writeWave(path, samples);
  SoundCache cache;
  const auto first = cache.get(path);
  writeWave(path, {});  // a second request must not read the file again
  // The "." in the path must resolve to the same file, so this request finds the first entry.
  const auto second = cache.get(folder.path() / "." / "bell.wav");
  // Both requests share one decoded object.
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->samples, samples);
  EXPECT_EQ(cache.size(), 1u);

  Mixer mixer;
  // Two voices on the same data keep positions of their own.
  const VoiceId a = mixer.createVoice(first), b = mixer.createVoice(second);
  mixer.play(a, kPlayOnce);
  std::vector<std::int16_t> out(2);
  // One stereo frame is two samples, so out holds exactly one frame.
  mixer.render(out.data(), 1);
  EXPECT_EQ(mixer.position(a), 1u);
  EXPECT_EQ(mixer.position(b), 0u);
  EXPECT_FALSE(mixer.isPlaying(b));

  // A failed load is not cached, so size stays 1.
  EXPECT_THROW(cache.get(folder.path() / "missing.wav"), LoadError);
  EXPECT_EQ(cache.size(), 1u);
}

}  // namespace

namespace {

TEST(SoundCache, TakesEachSoundOnceFromABudgetSharedWithThePictures) {
  TempFolder folder;
  // 2000 samples are 1000 stereo frames at 4 bytes each, 4000 bytes. The 5000-byte budget below is
  // shared by sounds and pictures.
  writeWave(folder.path() / "bell.wav", std::vector<std::int16_t>(2000, 5));  // 4000 bytes
  writeFile(folder.path() / "cut.wav", riffWave(1000, 200));  // 100 frames: 400 bytes
  // 30 x 10 pixels take 4 bytes each when decoded.
  const auto picture = writeBmp24(Surface(30, 10, 0));        // 1200 bytes decoded
  writeFile(folder.path() / "sign.bmp", std::string(picture.begin(), picture.end()));

  auto budget = std::make_shared<MemoryBudget>(5000);
  SoundCache sounds(budget);
  BitmapCache bitmaps(budget);
  sounds.get(folder.path() / "bell.wav");
  // The same file reached by another path is not charged again.
  sounds.get(folder.path() / "." / "bell.wav");
  EXPECT_EQ(budget->taken(), 4000u);
  WaveNotes notes;
  sounds.get(folder.path() / "cut.wav", &notes);
  EXPECT_TRUE(notes.cut);
  notes = {};
  sounds.get(folder.path() / "cut.wav", &notes);  // the notes come with the shared sound
  EXPECT_TRUE(notes.cut);
  EXPECT_EQ(notes.declaredFrames, 500);
  // 4000 bytes are charged for the bell and 400 for the cut sound's 100 stereo frames.
  EXPECT_EQ(budget->taken(), 4400u);
  try {
    // 1200 more bytes would bring 4400 to 5600, past the 5000, and the message rounds 4400 bytes
    // to 4 KiB.
    bitmaps.get(folder.path() / "sign.bmp");
    ADD_FAILURE() << "went past the budget";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("with the 4 KiB taken already is more than the 5 KiB"),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(budget->taken(), 4400u);
  // Clearing the sound cache gives back everything it took, after which the picture fits.
  sounds.clear();
  EXPECT_EQ(budget->taken(), 0u);
  EXPECT_EQ(bitmaps.get(folder.path() / "sign.bmp")->width, 30);
  EXPECT_EQ(budget->taken(), 1200u);
}

TEST(SoundCache, RunningOutOfMemoryIsALoadErrorThatTakesNothing) {
  if (!AllocationProbe::available()) GTEST_SKIP() << "operator new belongs to the sanitizer";
  TempFolder folder;
  const auto path = folder.path() / "bell.wav";
  writeWave(path, std::vector<std::int16_t>(20000, 5));
  SoundCache cache;
  {
    // 20000 samples make 10000 stereo frames, 40,000 bytes, the size the probe is set at.
    AllocationProbe probe(40000);
    try {
      cache.get(path);
      ADD_FAILURE() << "decoded without memory";
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(path.string() + ": not enough memory to decode it"),
                std::string::npos)
          << e.what();
    }
  }
  // After the failure nothing is charged or cached. Once the probe is gone, the same file loads in
  // full.
  EXPECT_EQ(cache.budget().taken(), 0u);
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.get(path)->frames(), 10000u);
}

}  // namespace
