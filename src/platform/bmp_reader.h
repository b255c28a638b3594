#pragma once
// Our own .bmp reader: OS/2 core and Windows info headers (v3, v4, v5), 1/4/8/16/24/32 bits
// per pixel, BI_RGB, BI_BITFIELDS, BI_RLE4 and BI_RLE8, bottom-up and top-down. Sizes and
// offsets are checked against the file before anything is allocated; pixels come out
// opaque 0x00RRGGBB whatever the file's fourth byte holds. Any thread; no shared state
// (a MemoryBudget passed in belongs to the caller's thread).
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "platform/decode_cache.h"
#include "platform/memory_budget.h"
#include "platform/surface.h"

// The largest picture a station can show, in pixels: the track picture is 1600 x 573, and
// a train or overlay bitmap holds picture and mask side by side (up to 3200 wide). Anything
// larger is refused from its header, before a pixel is allocated.
inline constexpr int kMaxBitmapWidth = 4096;
inline constexpr int kMaxBitmapHeight = 2048;

// Decodes a whole .bmp file held in memory. `name` is how errors name the file. Throws
// LoadError "cannot read the picture <name>: <what was wrong>"; never returns a partly
// filled surface. With a budget, the decoded size (width x height x 4 bytes) is taken from
// it before the surface is allocated, and stays taken only if the decode succeeds. Running
// out of memory is a LoadError too ("not enough memory to decode it (W x H)").
Surface decodeBmp(std::span<const std::uint8_t> bytes, const std::string& name,
                  MemoryBudget* budget = nullptr);

// Reads and decodes the file at `path`; errors name the full path.
Surface loadBmp(const std::filesystem::path& path, MemoryBudget* budget = nullptr);

// What decoding the file at `path` would take, from its header alone (its first bytes):
// width x height x 4 bytes, and the words a budget's refusal begins with. Nothing when the
// header cannot tell, or names a size the decoder refuses anyway.
DecodeClaim claimBmp(const std::filesystem::path& path);
