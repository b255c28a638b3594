/*
 * Tests BitmapCache: each file is decoded once and the same result is handed to every request for
 * it, even when the path is spelled differently. A failed load throws LoadError and leaves nothing
 * behind, so a later request reads the file again. Each decoded picture is charged once to the
 * cache's MemoryBudget, and clearing the cache gives the whole charge back. Running out of memory
 * while decoding also surfaces as a LoadError that charges nothing.
 */
#include "platform/bitmap_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/allocation_probe.h"
#include "platform/bmp_writer.h"
#include "platform/load_error.h"
#include "support/temp_folder.h"

namespace {

void writeBitmap(const std::filesystem::path& path, std::uint32_t colour) {
  // A 2 x 2 surface decodes to 4 pixels of 4 bytes, the 16 bytes that the budget test counts per
  // picture.
  const auto bytes = writeBmp24(Surface(2, 2, colour));
  writeFile(path, std::string(bytes.begin(), bytes.end()));
}

TEST(BitmapCache, DecodesEachPathOnceAndSharesIt) {
  TempFolder folder;
  writeBitmap(folder.path() / "a.bmp", 0x00112233);
  writeBitmap(folder.path() / "b.bmp", 0x00445566);
  BitmapCache cache;
  const auto a = cache.get(folder.path() / "a.bmp");
  // Rewriting the file shows that the second request does not read it again.
  writeBitmap(folder.path() / "a.bmp", 0x00FFFFFF);
  // Adding "." changes the spelling but not the file, so this must reach the entry made above
  // rather than the rewritten white file.
  const auto again = cache.get(folder.path() / "." / "a.bmp");
  const auto b = cache.get(folder.path() / "b.bmp");
  // Equal handles mean one shared decode; the pixel check below proves the old colour was kept.
  EXPECT_EQ(a, again);
  EXPECT_EQ(a->at(1, 1), 0x00112233u);
  EXPECT_EQ(b->at(0, 0), 0x00445566u);
  EXPECT_EQ(cache.size(), 2u);
}

TEST(BitmapCache, AFailureIsThrownAndNotRemembered) {
  TempFolder folder;
  BitmapCache cache;
  const auto path = folder.path() / "late.bmp";
  EXPECT_THROW(cache.get(path), LoadError);
  EXPECT_EQ(cache.size(), 0u);
  writeBitmap(path, 0x00010203);
  // The file now exists and the earlier failure was not stored, so this request decodes it.
  EXPECT_EQ(cache.get(path)->at(0, 0), 0x00010203u);
}

}  // namespace

namespace {

TEST(BitmapCache, TakesEachPictureFromTheBudgetOnce) {
  TempFolder folder;
  writeBitmap(folder.path() / "a.bmp", 0x00112233);  // 2 x 2 pixels: 16 bytes decoded
  writeBitmap(folder.path() / "b.bmp", 0x00445566);
  writeFile(folder.path() / "broken.bmp", "BM");
  // A limit of 40 holds two 16-byte pictures but not c.bmp as a third: its 3 x 1 pixels need 12
  // bytes, and 32 + 12 = 44 > 40.
  auto budget = std::make_shared<MemoryBudget>(40);
  BitmapCache cache(budget);
  cache.get(folder.path() / "a.bmp");
  cache.get(folder.path() / "." / "a.bmp");  // the same decode, shared: not taken again
  EXPECT_EQ(budget->taken(), 16u);
  // A file holding only "BM" fails to decode, and the count shows that it charged nothing.
  EXPECT_THROW(cache.get(folder.path() / "broken.bmp"), LoadError);
  EXPECT_EQ(budget->taken(), 16u);
  cache.get(folder.path() / "b.bmp");
  EXPECT_EQ(budget->taken(), 32u);
  writeFile(folder.path() / "c.bmp", [] {
    const auto bytes = writeBmp24(Surface(3, 1, 0));
    return std::string(bytes.begin(), bytes.end());
  }());
  try {
    cache.get(folder.path() / "c.bmp");
    ADD_FAILURE() << "went past the budget";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find((folder.path() / "c.bmp").string() +
                                         ": its 3 x 1 pixels would take"),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(cache.size(), 2u);
  // Clearing hands back everything the cached pictures took, while the limit stays as it was.
  cache.clear();
  EXPECT_EQ(budget->taken(), 0u);
  EXPECT_EQ(cache.budget().limit(), 40u);
}

TEST(BitmapCache, RunningOutOfMemoryIsALoadErrorThatTakesNothing) {
  if (!AllocationProbe::available()) GTEST_SKIP() << "operator new belongs to the sanitizer";
  TempFolder folder;
  // The file (10854 bytes) can be read; its decoded pixels (14400 bytes) cannot be had.
  const auto bytes = writeBmp24(Surface(60, 60, 0x00808080));
  writeFile(folder.path() / "big.bmp", std::string(bytes.begin(), bytes.end()));
  BitmapCache cache;
  {
    // Any allocation of 14400 bytes or more now throws, which is exactly the size of the 60 x 60
    // surface, so reading the smaller file still succeeds.
    AllocationProbe probe(60 * 60 * 4);
    try {
      cache.get(folder.path() / "big.bmp");
      ADD_FAILURE() << "decoded without memory";
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find((folder.path() / "big.bmp").string() +
                                           ": not enough memory to decode it (60 x 60)"),
                std::string::npos)
          << e.what();
    }
  }
  EXPECT_EQ(cache.budget().taken(), 0u);
  EXPECT_EQ(cache.size(), 0u);
  // With the probe gone, the same path decodes, which shows the memory failure was not cached.
  EXPECT_EQ(cache.get(folder.path() / "big.bmp")->width, 60);
}

}  // namespace
