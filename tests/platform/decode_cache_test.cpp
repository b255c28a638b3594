/*
 * Checks that BitmapCache and SoundCache prefetch a list of files into decoded entries that a
 * later get returns without rereading the files. Both caches must charge a shared MemoryBudget
 * exactly what one-by-one decoding charges. A prefetch whose headers claim more than the budget
 * throws LoadError before anything is kept or charged, and a file that fails during a prefetch is
 * skipped and reported only when get asks for it. Helpers write real BMP and WAV files into a
 * TempFolder.
 */
#include "platform/decode_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/bitmap_cache.h"
#include "platform/bmp_writer.h"
#include "platform/load_error.h"
#include "platform/sound_cache.h"
#include "support/temp_folder.h"

namespace {

// Encodes a w x h surface filled with colour as a 24-bit BMP with writeBmp24.
void writeBitmap(const std::filesystem::path& path, int w, int h, std::uint32_t colour) {
  const auto bytes = writeBmp24(Surface(w, h, colour));
  writeFile(path, std::string(bytes.begin(), bytes.end()));
}

// A wave of `frames` frames of a 440 Hz tone at `rate`, 16-bit mono.
void writeTone(const std::filesystem::path& path, int rate, int frames) {
  // u32 and u16 emit little-endian bytes, lowest first, as the RIFF format requires.
  const auto u32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  const auto u16 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
  };
  std::string data;
  // Each sample is a sine scaled by 8000, within int16 range, cast through int16_t so negative
  // samples keep their two's-complement bits in the uint16.
  for (int i = 0; i < frames; ++i)
    data += u16(static_cast<std::uint16_t>(
        static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate))));
  // The fmt chunk holds format 1 (PCM), one channel, the rate, a byte rate of rate * 2, a block
  // align of 2 and 16 bits per sample; at 22050 Hz the byte rate is 44100.
  const std::string fmt = u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16);
  const std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" +
                           u32(static_cast<std::uint32_t>(data.size())) + data;
  // The RIFF size counts everything after it: "WAVE" and both chunks.
  writeFile(path, "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body);
}

TEST(DecodeCache, APrefetchDecodesOnEveryCoreWhatGetWouldDecode) {
  TempFolder folder;
  std::vector<PrefetchRequest> pictures, sounds;
  for (int i = 0; i < 9; ++i) {
    const auto picture = folder.path() / ("p" + std::to_string(i) + ".bmp");
    // Widths 3 to 11 and multiplied colours make every picture differ; sounds alternate 44100 and
    // 22050 Hz with 3000 to 3800 frames.
    writeBitmap(picture, 3 + i, 2, 0x00102030u * static_cast<std::uint32_t>(i + 1));
    pictures.push_back({picture, "picture " + std::to_string(i)});
    const auto sound = folder.path() / ("s" + std::to_string(i) + ".wav");
    writeTone(sound, i % 2 ? 44100 : 22050, 3000 + 100 * i);
    sounds.push_back({sound, "sound " + std::to_string(i)});
  }
  auto budget = std::make_shared<MemoryBudget>();
  BitmapCache bitmaps(budget);
  SoundCache waves(budget);
  bitmaps.prefetch(pictures);
  waves.prefetch(sounds);
  EXPECT_EQ(bitmaps.size(), 9u);
  EXPECT_EQ(waves.size(), 9u);

  // Each is what a cache of its own decodes one by one, and is taken from the budget as that.
  auto alone = std::make_shared<MemoryBudget>();
  BitmapCache oneByOnePictures(alone);
  SoundCache oneByOneSounds(alone);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    // Removing the files shows that get() finds the prefetched decode.
    const auto picture = oneByOnePictures.get(pictures[i].path);
    const auto sound = oneByOneSounds.get(sounds[i].path);
    std::filesystem::remove(pictures[i].path);
    std::filesystem::remove(sounds[i].path);
    EXPECT_EQ(bitmaps.get(pictures[i].path)->pixels, picture->pixels);
    EXPECT_EQ(waves.get(sounds[i].path)->samples, sound->samples);
  }
  // Equal totals show the prefetch charged each decode what get charges it.
  EXPECT_EQ(budget->taken(), alone->taken());
}

TEST(DecodeCache, AStationBeyondTheBudgetIsRefusedFromTheHeadersBeforeAnyDecode) {
  TempFolder folder;
  writeBitmap(folder.path() / "small.bmp", 2, 2, 0x00112233);  // 16 bytes decoded
  // Only the header of a 100 x 100 picture: it claims 40000 bytes and holds no pixel.
  const auto big = writeBmp24(Surface(100, 100, 0));
  writeFile(folder.path() / "big.bmp", std::string(big.begin(), big.begin() + 54));
  // The 1000-byte budget fits small.bmp's 16 bytes but not the 40000 big.bmp's header claims, so
  // the whole prefetch is refused.
  auto budget = std::make_shared<MemoryBudget>(1000);
  BitmapCache cache(budget);
  try {
    cache.prefetch(
        {{folder.path() / "small.bmp", "value 1"}, {folder.path() / "big.bmp", "value 2"}});
    FAIL() << "a station beyond its budget was prefetched";
  } catch (const LoadError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("big.bmp: its 100 x 100 pixels"), std::string::npos) << message;
    EXPECT_NE(message.find("(value 2)"), std::string::npos) << message;
  }
  // Even small.bmp, listed first, is neither kept nor charged: every header is checked before any
  // decode.
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(budget->taken(), 0u);
}

TEST(DecodeCache, AFileThatFailsInAPrefetchIsReportedWhereItIsAskedFor) {
  TempFolder folder;
  writeBitmap(folder.path() / "good.bmp", 2, 2, 0x00112233);
  // "BM" alone is a truncated file, and missing.bmp is never written.
  writeFile(folder.path() / "broken.bmp", "BM");
  auto budget = std::make_shared<MemoryBudget>();
  BitmapCache cache(budget);
  cache.prefetch({{folder.path() / "good.bmp", "a"},
                  {folder.path() / "broken.bmp", "b"},
                  {folder.path() / "missing.bmp", "c"}});
  // Unlike a budget refusal, failing files do not abort the prefetch: good.bmp alone is cached and
  // charged its 16 bytes.
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(budget->taken(), 16u);
  EXPECT_THROW(cache.get(folder.path() / "broken.bmp"), LoadError);
  EXPECT_THROW(cache.get(folder.path() / "missing.bmp"), LoadError);
  // The failed gets charge nothing more.
  EXPECT_EQ(budget->taken(), 16u);
}

}  // namespace
