/*
 * Supplies the picture-specific parts DecodeCache uses: loading a .bmp against a budget, a cost
 * estimate read from the header alone through claimBmp, and the byte count a decoded surface
 * stands for.
 */
#pragma once
// The bitmaps of one station load, kept by resolved path (see DecodeCache). UI thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/bmp_reader.h"
#include "platform/decode_cache.h"
#include "platform/surface.h"

struct BitmapDecoding {
  using Value = Surface;
  struct Notes {};
  static constexpr std::string_view kKind = "picture";
  static std::shared_ptr<const Surface> load(const std::filesystem::path& path, Notes*,
                                             MemoryBudget* budget) {
    return std::make_shared<const Surface>(loadBmp(path, budget));
  }
  static DecodeClaim claim(const std::filesystem::path& path) { return claimBmp(path); }
  // Four bytes per pixel, as decodeBmp charges, so 1600 x 573 counts 3,667,200.
  static std::uint64_t bytesOf(const Surface& s) {
    return static_cast<std::uint64_t>(s.width) * s.height * 4;
  }
};

using BitmapCache = DecodeCache<BitmapDecoding>;
