/*
 * Checks decodeBmp and loadBmp against bitmaps assembled byte by byte: build() wraps file and
 * bitmap headers, masks and a palette around pixel bytes that layOut() or hand-written run-length
 * data supply, and expected() gives the surface each file should become. Table-driven tests cover
 * every header size, depth, mask layout and row order, plus run-length streams with jumps and
 * clipping. A list of broken files must each raise a LoadError that names both the file and the
 * fault. Later tests damage valid files at random, feed run-length rows padded past their end, and
 * use AllocationProbe and MemoryBudget to show that oversized pictures are refused from the header
 * and that memory is charged only when a decode succeeds.
 */
#include "platform/bmp_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/allocation_probe.h"
#include "platform/bmp_writer.h"
#include "platform/load_error.h"
#include "support/temp_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian: low byte first; put32 writes its low half first the same way.
void put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(Bytes& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
// Overwrites four bytes in place, little-endian, so tests can spoil one header field of an
// otherwise valid file.
void set32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Everything a test bitmap can say about itself; the pixels are already laid out.
struct BmpFile {
  int headerBytes = 40;  // 12 core, 40 info, 52/56 with masks, 108 v4, 124 v5
  int width = 3;
  int height = 2;  // negative: top-down
  int bitsPerPixel = 24;
  std::uint32_t compression = 0;
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB
  // Written as the header's colours-used field; tests that give a palette shorter than 1 << depth
  // set it to that palette's length.
  std::uint32_t colourCount = 0;
  // Written into the header only for bit-field files or headers over 40 bytes; layOut also packs
  // 16- and 32-bit pixels with them.
  std::uint32_t masks[3] = {0, 0, 0};
  Bytes pixels;
};

// Lays out the 14-byte file header, the bitmap header, masks after a 40-byte header, the palette
// and then the pixels. The pixel offset is the sum of those parts: a 40-byte header with 256
// four-byte entries gives 14 + 40 + 1024 = 1078, and a core header with 256 three-byte entries
// gives 14 + 12 + 768 = 794.
Bytes build(const BmpFile& f) {
  const bool core = f.headerBytes == 12;
  const bool bitfields = f.compression == 3;
  // Larger headers hold the three masks inside themselves, so only a 40-byte bit-field header adds
  // 12 bytes after it.
  const std::size_t maskBytes = bitfields && f.headerBytes == 40 ? 12 : 0;
  const std::size_t paletteBytes = f.palette.size() * (core ? 3 : 4);
  const std::uint32_t offset =
      static_cast<std::uint32_t>(14 + f.headerBytes + maskBytes + paletteBytes);
  Bytes b;
  b.push_back('B');
  b.push_back('M');
  // The file-size field counts every byte up to the end of the pixels.
  put32(b, static_cast<std::uint32_t>(offset + f.pixels.size()));
  put32(b, 0);
  put32(b, offset);
  put32(b, static_cast<std::uint32_t>(f.headerBytes));
  // The core header has 16-bit width and height fields and nothing after the depth.
  if (core) {
    put16(b, static_cast<std::uint32_t>(f.width));
    put16(b, static_cast<std::uint32_t>(f.height));
    put16(b, 1);
    put16(b, static_cast<std::uint32_t>(f.bitsPerPixel));
  } else {
    put32(b, static_cast<std::uint32_t>(f.width));
    put32(b, static_cast<std::uint32_t>(f.height));
    put16(b, 1);
    put16(b, static_cast<std::uint32_t>(f.bitsPerPixel));
    put32(b, f.compression);
    // Image-size field: the pixel byte count as given, whether padded rows or run-length data.
    put32(b, static_cast<std::uint32_t>(f.pixels.size()));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, f.colourCount);
    put32(b, 0);
    // The masks sit in the header from 52 bytes on (and after a 40-byte one).
    const std::size_t headerEnd = 14 + static_cast<std::size_t>(f.headerBytes);
    // After a 40-byte header the masks go past headerEnd and the padding loop adds nothing; in
    // larger headers they fill bytes 54 to 65 and zeros fill the rest up to 14 + headerBytes.
    if (f.headerBytes > 40 || bitfields)
      for (std::uint32_t m : f.masks) put32(b, m);
    while (b.size() < headerEnd) b.push_back(0);
  }
  // Entries are stored blue, green, red, with a fourth zero byte except in core files.
  for (std::uint32_t c : f.palette) {
    b.push_back(static_cast<std::uint8_t>(c));
    b.push_back(static_cast<std::uint8_t>(c >> 8));
    b.push_back(static_cast<std::uint8_t>(c >> 16));
    if (!core) b.push_back(0);
  }
  b.insert(b.end(), f.pixels.begin(), f.pixels.end());
  return b;
}

// The test picture, top row first, as indices into a colour table.
using Grid = std::vector<std::vector<int>>;

// Scales an 8-bit channel to a contiguous mask's width, rounding, and shifts it into place. For
// 0xF800 the shift is 11 and the maximum 31, so 255 gives (255 * 31 + 127) / 255 = 31, i.e.
// 0xF800, and 0 gives 0. The early return for a zero mask also keeps the bit search from running
// forever.
std::uint32_t maskValue(std::uint32_t mask, std::uint32_t channel) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const std::uint64_t max = mask >> shift;
  return static_cast<std::uint32_t>((channel * max + 127) / 255) << shift;
}

// Lays the grid out as uncompressed rows of the given depth, padded to 32 bits.
Bytes layOut(const Grid& grid, int bpp, const std::vector<std::uint32_t>& colours,
             const std::uint32_t* masks, bool topDown, std::uint8_t fourthByte = 0) {
  const int h = static_cast<int>(grid.size()), w = static_cast<int>(grid[0].size());
  // Rows are padded to whole 32-bit words: 5 pixels at 4 bits give (20 + 31) / 32 * 4 = 4 bytes,
  // and at 24 bits (120 + 31) / 32 * 4 = 16 bytes, 15 of pixels and 1 of padding.
  const std::size_t stride = (static_cast<std::size_t>(w) * bpp + 31) / 32 * 4;
  Bytes out;
  for (int i = 0; i < h; ++i) {
    // Bottom-up files store the grid's last row first; top-down files store rows in grid order.
    const auto& row = grid[topDown ? i : h - 1 - i];
    Bytes r(stride, 0);
    for (int x = 0; x < w; ++x) {
      const int v = row[x];
      const std::uint32_t c = colours[v];
      switch (bpp) {
        case 1:
        case 4:
        // Indices fill each byte from its high bits: at 4 bits, x = 0 goes to the high nibble
        // (shift 4) and x = 1 to the low (shift 0) of byte 0; at 1 bit, x = 3 lands at shift 8 - 1
        // - 3 = 4.
        case 8: r[x * bpp / 8] |= static_cast<std::uint8_t>(v << (8 - bpp - (x * bpp) % 8)); break;
        case 16:
        case 32: {
          std::uint32_t p = maskValue(masks[0], c >> 16) | maskValue(masks[1], (c >> 8) & 0xFF) |
                            maskValue(masks[2], c & 0xFF);
          // Fills the top byte only when the masks leave it unused, so a decoder must ignore it to
          // match.
          if (bpp == 32 && masks[0] == 0xFF0000) p |= static_cast<std::uint32_t>(fourthByte) << 24;
          // 16- and 32-bit values are stored low byte first.
          for (int k = 0; k < bpp / 8; ++k)
            r[x * bpp / 8 + k] = static_cast<std::uint8_t>(p >> (8 * k));
          break;
        }
        case 24:
          // 24-bit pixels are stored blue, green, red.
          r[x * 3] = static_cast<std::uint8_t>(c);
          r[x * 3 + 1] = static_cast<std::uint8_t>(c >> 8);
          r[x * 3 + 2] = static_cast<std::uint8_t>(c >> 16);
          break;
      }
    }
    out.insert(out.end(), r.begin(), r.end());
  }
  return out;
}

Surface expected(const Grid& grid, const std::vector<std::uint32_t>& colours) {
  Surface s(static_cast<int>(grid[0].size()), static_cast<int>(grid.size()));
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) s.row(y)[x] = grid[y][x] < 0 ? 0 : colours[grid[y][x]];
  return s;
}

// The size checks stop the test before a wrongly sized surface is indexed; each differing pixel is
// then reported with its position.
void expectSame(const Surface& got, const Surface& want) {
  ASSERT_EQ(got.width, want.width);
  ASSERT_EQ(got.height, want.height);
  for (int y = 0; y < want.height; ++y)
    for (int x = 0; x < want.width; ++x)
      EXPECT_EQ(got.at(x, y), want.at(x, y)) << "pixel (" << x << ", " << y << ")";
}

const std::vector<std::uint32_t> kPalette = {0x123456, 0xABCDEF, 0x00FF80, 0x7F0001};
// Colours whose channels survive five bits exactly.
const std::vector<std::uint32_t> kPrimaries = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
// kGrid uses all four indices; the two-colour grid uses only 0 and 1, as 1-bit files allow.
const Grid kGrid = {{0, 1, 2, 3, 2}, {3, 2, 1, 0, 1}, {1, 1, 0, 3, 3}};
const Grid kTwoColourGrid = {{0, 1, 1, 0, 1}, {1, 0, 1, 1, 0}, {0, 0, 1, 0, 1}};

struct FormatCase {
  const char* name;
  int headerBytes;
  int bpp;
  std::uint32_t compression;
  bool topDown;
  std::uint32_t masks[3];
  bool primaries;  // draw from kPrimaries instead of kPalette
  std::uint8_t fourthByte = 0;
};

// Covers core, info, v3 (52 and 56 bytes), v4 and v5 headers; 16-bit 5-5-5 without compression and
// 5-6-5 and 4-4-4 as bit fields; and 32-bit layouts including blue in the top byte. The 16-bit
// cases draw from kPrimaries because masks of 4 to 6 bits cannot keep kPalette's channels exactly.
const std::vector<FormatCase> kFormats = {
    {"core 1 bit", 12, 1, 0, false, {}, false},
    {"core 4 bit", 12, 4, 0, false, {}, false},
    {"core 8 bit", 12, 8, 0, false, {}, false},
    {"core 24 bit", 12, 24, 0, false, {}, false},
    {"info 1 bit", 40, 1, 0, false, {}, false},
    {"info 4 bit", 40, 4, 0, false, {}, false},
    {"info 8 bit", 40, 8, 0, false, {}, false},
    {"info 8 bit top-down", 40, 8, 0, true, {}, false},
    {"info 16 bit 5-5-5", 40, 16, 0, false, {0x7C00, 0x03E0, 0x001F}, true},
    {"info 16 bit 5-6-5 bit fields", 40, 16, 3, false, {0xF800, 0x07E0, 0x001F}, true},
    {"info 16 bit 4-4-4 bit fields", 40, 16, 3, true, {0x0F00, 0x00F0, 0x000F}, true},
    {"info 24 bit", 40, 24, 0, false, {}, false},
    {"info 24 bit top-down", 40, 24, 0, true, {}, false},
    {"info 32 bit, fourth byte ignored", 40, 32, 0, false, {0xFF0000, 0xFF00, 0xFF}, false, 0xFF},
    {"info 32 bit bit fields, blue high", 40, 32, 3, false, {0xFF00, 0xFF0000, 0xFF000000}, false},
    {"v3 header 16 bit bit fields", 56, 16, 3, false, {0xF800, 0x07E0, 0x001F}, true},
    {"v3 header 32 bit bit fields", 52, 32, 3, true, {0xFF0000, 0xFF00, 0xFF}, false},
    {"v4 header 24 bit", 108, 24, 0, false, {}, false},
    {"v4 header 32 bit bit fields", 108, 32, 3, false, {0xFF000000, 0xFF0000, 0xFF00}, false},
    {"v5 header 8 bit", 124, 8, 0, true, {}, false},
    {"v5 header 32 bit, fourth byte ignored",
     124,
     32,
     0,
     false,
     {0xFF0000, 0xFF00, 0xFF},
     false,
     0x80},
};

TEST(BmpReader, DecodesEveryHeaderDepthAndRowOrder) {
  for (const auto& c : kFormats) {
    SCOPED_TRACE(c.name);
    const Grid& grid = c.bpp == 1 ? kTwoColourGrid : kGrid;
    const auto& colours = c.primaries ? kPrimaries : kPalette;
    BmpFile f;
    f.headerBytes = c.headerBytes;
    f.width = static_cast<int>(grid[0].size());
    // A negative height marks a top-down file.
    f.height = static_cast<int>(grid.size()) * (c.topDown ? -1 : 1);
    f.bitsPerPixel = c.bpp;
    f.compression = c.compression;
    for (int i = 0; i < 3; ++i) f.masks[i] = c.masks[i];
    if (c.bpp <= 8) {
      f.palette = colours;
      // Pads the palette to the full 1 << bpp entries with white, or cuts kPalette to two entries
      // for 1-bit files.
      f.palette.resize(std::size_t{1} << c.bpp, 0x00FFFFFF);
    }
    f.pixels = layOut(grid, c.bpp, colours, c.masks, c.topDown, c.fourthByte);
    expectSame(decodeBmp(build(f), "t.bmp"), expected(grid, colours));
  }
}

// Only four of the 256 entries an 8-bit file may have are written, and the colours-used field says
// so.
TEST(BmpReader, ReadsAShortPaletteGivenByTheColourCount) {
  BmpFile f;
  f.bitsPerPixel = 8;
  f.palette = kPalette;
  f.colourCount = 4;
  f.pixels = layOut(kGrid, 8, kPalette, nullptr, false);
  f.width = 5;
  f.height = 3;
  expectSame(decodeBmp(build(f), "t.bmp"), expected(kGrid, kPalette));
}

struct RleCase {
  const char* name;
  int bpp;
  int width, height;
  Bytes data;
  Grid want;  // -1: a pixel the runs skip, black
};

// Each case's data comes in byte pairs: a nonzero count with an index repeats that index; 0 0 ends
// a row, 0 1 ends the bitmap, 0 2 dx dy jumps, and 0 n with n of 3 or more starts a literal of n
// pixels padded to an even byte count. Rows fill bottom-up, and at 4 bits a run alternates the
// byte's two nibbles.
const std::vector<RleCase> kRleCases = {
    {"8 bit runs, literal, jump",
     8,
     4,
     3,
     {3, 1, 1, 2, 0, 0,        // bottom row: three of 1, one of 2
      0, 4, 0, 1, 2, 3, 0, 0,  // middle row: literal 0 1 2 3
      0, 2, 2, 0, 2, 3,        // top row: jump two right, two of 3
      0, 1},
     {{-1, -1, 3, 3}, {0, 1, 2, 3}, {1, 1, 1, 2}}},
    {"8 bit odd literal is padded", 8, 3, 1, {0, 3, 2, 1, 0, 0xEE, 0, 1}, {{2, 1, 0}}},
    {"8 bit jump up skips a row",
     8,
     2,
     3,
     {2, 1, 0, 0, 0, 2, 0, 1, 2, 3, 0, 1},
     {{3, 3}, {-1, -1}, {1, 1}}},
    {"8 bit last row ends without a mark", 8, 2, 2, {2, 1, 0, 0, 2, 2, 0, 0}, {{2, 2}, {1, 1}}},
    {"4 bit runs alternate nibbles",
     4,
     4,
     2,
     {4, 0x12, 0, 0, 0, 3, 0x30, 0x10, 0, 1},
     {{3, 0, 1, -1}, {1, 2, 1, 2}}},
    {"4 bit odd run", 4, 3, 1, {3, 0x23, 0, 1}, {{2, 3, 2}}},
    // Windows draws a run that overruns its row up to the row's end and drops the rest.
    {"8 bit run past the end of a row is clipped",
     8,
     4,
     2,
     {3, 1, 2, 2, 0, 0, 2, 3, 0, 1},
     {{3, 3, -1, -1}, {1, 1, 1, 2}}},
    {"8 bit literal past the end of a row is clipped",
     8,
     4,
     2,
     {0, 5, 1, 2, 3, 0, 1, 0, 0, 0, 1, 2, 0, 1},
     {{2, -1, -1, -1}, {1, 2, 3, 0}}},
    {"a row already full takes no more", 8, 2, 1, {2, 1, 3, 2, 0, 1}, {{1, 1}}},
    {"4 bit run past the end of a row is clipped",
     4,
     3,
     2,
     {4, 0x12, 0, 0, 2, 0x33, 0, 1},
     {{3, 3, -1}, {1, 2, 1}}},
    {"4 bit literal past the end of a row is clipped",
     4,
     3,
     1,
     {0, 5, 0x12, 0x30, 0x10, 0, 0, 1},
     {{1, 2, 3}}},
};

TEST(BmpReader, DecodesRunLengthPixels) {
  for (const auto& c : kRleCases) {
    SCOPED_TRACE(c.name);
    BmpFile f;
    f.width = c.width;
    f.height = c.height;
    f.bitsPerPixel = c.bpp;
    // Compression 1 is run-length coding at 8 bits, 2 at 4 bits. In the first case, 3 1 and 1 2
    // give the bottom row 1 1 1 2, 0 0 moves up, the literal 0 4 gives 0 1 2 3, 0 0 moves up, 0 2
    // 2 0 jumps two right, 2 3 fills the last two pixels and 0 1 ends.
    f.compression = c.bpp == 8 ? 1 : 2;
    f.palette = kPalette;
    f.colourCount = 4;
    f.pixels = c.data;
    expectSame(decodeBmp(build(f), "t.bmp"), expected(c.want, kPalette));
  }
}

// A valid 5 x 3 24-bit file: rows of 15 pixel bytes padded to 16, 48 bytes after a 54-byte header.
BmpFile plain24() {
  BmpFile f;
  f.width = 5;
  f.height = 3;
  f.pixels = layOut(kGrid, 24, kPalette, nullptr, false);
  return f;
}

// A 4 x 2 run-length file at 8 bits with a four-colour palette, carrying whatever run data a case
// gives.
BmpFile rle8(Bytes data) {
  BmpFile f;
  f.width = 4;
  f.height = 2;
  f.bitsPerPixel = 8;
  f.compression = 1;
  f.palette = kPalette;
  f.colourCount = 4;
  f.pixels = std::move(data);
  return f;
}

struct BrokenCase {
  const char* name;
  Bytes bytes;
  const char* says;
};

// Each case spoils a valid file in one place and gives the part of the message it must produce.
std::vector<BrokenCase> brokenCases() {
  std::vector<BrokenCase> cases;
  const Bytes good = build(plain24());
  cases.push_back({"empty file", {}, "too short"});
  {
    Bytes b = good;
    b[0] = 'P';
    b[1] = 'N';
    cases.push_back({"wrong magic", b, "does not start with \"BM\""});
  }
  // Thirty bytes end well before the 54 that the file and info headers need.
  cases.push_back(
      {"truncated header", Bytes(good.begin(), good.begin() + 30), "header is cut off"});
  {
    Bytes b = good;
    // Byte 14 holds the header size.
    set32(b, 14, 20);
    cases.push_back({"unknown header size", b, "unsupported bitmap header of 20 bytes"});
  }
  {
    BmpFile f = plain24();
    f.width = 32768;
    f.height = 32768;
    Bytes b = build(f);
    // Cut to 4096 bytes, the file lacks pixels as well, yet the message expected is the one about
    // its size.
    b.resize(4096);
    cases.push_back(
        {"absurd size in a small file", b, "32768 x 32768 is outside 1..4096 x 1..2048 pixels"});
  }
  {
    BmpFile f = plain24();
    // This size passes the size check, but at 32 bits it needs 4096 * 2048 * 4 bytes of pixels
    // while plain24 supplies 48.
    f.width = 4096;
    f.height = -2048;
    f.bitsPerPixel = 32;
    cases.push_back({"largest size with no pixels", build(f), "pixels need"});
  }
  {
    BmpFile f = plain24();
    f.width = 0;
    cases.push_back({"zero width", build(f), "0 x 3 is outside"});
  }
  {
    BmpFile f = plain24();
    f.height = 0;
    cases.push_back({"zero height", build(f), "5 x 0 is outside"});
  }
  // Forty-four of the 48 pixel bytes remain.
  cases.push_back({"truncated pixels", Bytes(good.begin(), good.end() - 4), "pixels need"});
  {
    Bytes b = good;
    // Byte 10 holds the pixel offset; pointing it at the file's length leaves no pixel byte at
    // all.
    set32(b, 10, static_cast<std::uint32_t>(b.size()));
    cases.push_back({"pixel offset past the end", b, "past the end of the file"});
  }
  {
    Bytes b = good;
    // Offset 20 falls within the 54 bytes of headers.
    set32(b, 10, 20);
    cases.push_back({"pixel offset inside the header", b, "inside the headers"});
  }
  {
    BmpFile f = plain24();
    f.compression = 1;
    cases.push_back({"24 bits run-length coded", build(f), "cannot go with compression 1"});
  }
  {
    BmpFile f = plain24();
    f.compression = 4;
    cases.push_back({"embedded JPEG", build(f), "unsupported compression 4"});
  }
  {
    BmpFile f = plain24();
    f.bitsPerPixel = 2;
    cases.push_back({"2 bits per pixel", build(f), "2 bits per pixel"});
  }
  {
    BmpFile f = plain24();
    f.bitsPerPixel = 32;
    f.compression = 3;
    // The set bits of 0xF0F000 are split by zeros; the pixel bytes are sized correctly, so only
    // the mask is at fault.
    f.masks[0] = 0xF0F000;
    f.masks[1] = 0xFF00;
    f.masks[2] = 0xFF;
    f.pixels.assign(5 * 3 * 4, 0);
    cases.push_back({"mask with a gap", build(f), "not one run of bits"});
  }
  {
    BmpFile f = plain24();
    f.bitsPerPixel = 8;
    f.palette.clear();
    // Five 8-bit pixels pad to 8 bytes a row, so the three rows are complete and only the palette
    // is absent.
    f.pixels.assign(8 * 3, 0);
    cases.push_back({"8 bits without a palette", build(f), "palette is missing"});
  }
  {
    BmpFile f = plain24();
    f.bitsPerPixel = 8;
    f.palette = {0x000000, 0xFFFFFF};
    f.colourCount = 2;
    f.pixels.assign(8 * 3, 0);
    // Byte 4 is the fifth pixel of the first row stored, the bottom one.
    f.pixels[4] = 3;
    cases.push_back(
        {"index past the palette", build(f), "palette index 3 lies past the palette of 2"});
  }
  // 6 1 is clipped to the four-pixel row, 0 0 moves up, 6 2 is clipped again, and the second 0 0
  // leaves the two-row bitmap, so 1 1 has nowhere to go: clipping a run does not move to the next
  // row by itself.
  cases.push_back({"clipped run, then a run above the last row",
                   build(rle8({6, 1, 0, 0, 6, 2, 0, 0, 1, 1, 0, 1})), "above the last row"});
  // A literal of five needs six bytes, five plus one of padding, and only four follow.
  cases.push_back({"literal past the end of a row cut off", build(rle8({0, 5, 1, 1, 1, 1})),
                   "inside a literal run"});
  // Two row ends move past both rows before the run.
  cases.push_back(
      {"run above the last row", build(rle8({0, 0, 0, 0, 2, 1, 0, 1})), "above the last row"});
  // The data stops after 2 1 while the top row is still open.
  cases.push_back({"runs end without a mark", build(rle8({4, 1, 0, 0, 2, 1})),
                   "end before the end-of-bitmap mark"});
  cases.push_back({"literal cut off", build(rle8({0, 4, 1, 2})), "inside a literal run"});
  // A jump of five to the right leaves a row four pixels wide.
  cases.push_back({"jump out of the bitmap", build(rle8({0, 2, 5, 0, 0, 1})), "a jump leaves"});
  // A jump needs two bytes after 0 2; only one follows.
  cases.push_back({"jump cut off", build(rle8({0, 2, 1})), "inside a jump"});
  cases.push_back({"run index past the palette", build(rle8({2, 9, 0, 1})),
                   "palette index 9 lies past the palette of 4"});
  {
    BmpFile f = rle8({4, 1, 0, 0, 4, 2, 0, 1});
    f.height = -2;
    cases.push_back({"top-down run-length bitmap", build(f), "cannot be stored top-down"});
  }
  return cases;
}

TEST(BmpReader, RejectsBrokenFilesNamingThemAndTheFault) {
  for (const auto& c : brokenCases()) {
    SCOPED_TRACE(c.name);
    try {
      // The path holds non-ASCII characters, which must reach the message unchanged.
      decodeBmp(c.bytes, "/stations/駅素材/bad.bmp");
      ADD_FAILURE() << "decoded a broken file";
    } catch (const LoadError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("/stations/駅素材/bad.bmp"), std::string::npos) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
  }
}

TEST(BmpWriter, WritesWhatTheReaderReadsBack) {
  for (int w : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(w);
    // Widths 1 to 5 give rows of 3, 6, 9, 12 and 15 bytes, so every padding from 0 to 3 bytes is
    // written and read back; the largest value, 0x00102030 * 5 + 2, still fits in 24 bits.
    Surface s(w, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < w; ++x) s.row(y)[x] = 0x00102030u * static_cast<std::uint32_t>(x + 1) + y;
    expectSame(decodeBmp(writeBmp24(s), "round.bmp"), s);
  }
}

TEST(BmpReader, LoadsFromAPathAndNamesTheFullPathOnFailure) {
  TempFolder folder;
  Surface s(3, 2, 0x00ABCDEF);
  const Bytes bytes = writeBmp24(s);
  writeFile(folder.path() / "ok.bmp", std::string(bytes.begin(), bytes.end()));
  expectSame(loadBmp(folder.path() / "ok.bmp"), s);

  const auto missing = folder.path() / "missing.bmp";
  try {
    loadBmp(missing);
    ADD_FAILURE() << "loaded a missing file";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find(missing.string() + ": no such file"), std::string::npos)
        << e.what();
  }
  try {
    // Reading a folder must fail with a message that says it is one.
    loadBmp(folder.path());
    ADD_FAILURE() << "loaded a folder";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("folder"), std::string::npos) << e.what();
  }
}

}  // namespace

namespace {

// Bytes changed, cut short and stretched at random from every kind of valid file: each
// either decodes to a whole surface or fails with a message naming the file.
TEST(BmpReader, DamagedFilesDecodeWholeOrFailCleanly) {
  std::vector<Bytes> seeds;
  for (const auto& c : kFormats) {
    const Grid& grid = c.bpp == 1 ? kTwoColourGrid : kGrid;
    const auto& colours = c.primaries ? kPrimaries : kPalette;
    BmpFile f;
    f.headerBytes = c.headerBytes;
    f.width = 5;
    f.height = c.topDown ? -3 : 3;
    f.bitsPerPixel = c.bpp;
    f.compression = c.compression;
    for (int i = 0; i < 3; ++i) f.masks[i] = c.masks[i];
    if (c.bpp <= 8) {
      f.palette = colours;
      // Here unused palette entries are black rather than white.
      f.palette.resize(std::size_t{1} << c.bpp, 0);
    }
    f.pixels = layOut(grid, c.bpp, colours, c.masks, c.topDown);
    seeds.push_back(build(f));
  }
  // These seeds leave the colours-used field at 0.
  for (const auto& c : kRleCases) {
    BmpFile f;
    f.width = c.width;
    f.height = c.height;
    f.bitsPerPixel = c.bpp;
    f.compression = c.bpp == 8 ? 1 : 2;
    f.palette = kPalette;
    f.pixels = c.data;
    seeds.push_back(build(f));
  }
  std::uint32_t random = 12345;
  // A fixed-seed linear congruential generator, so every run damages the files the same way; the
  // shift drops the low bits, which repeat on the shortest cycles.
  const auto next = [&] {
    random = random * 1664525u + 1013904223u;
    return random >> 8;
  };
  int decoded = 0, refused = 0;
  for (int round = 0; round < 20000; ++round) {
    Bytes b = seeds[next() % seeds.size()];
    // Damage 1 cuts the file to a random length, possibly empty; 2 appends up to 63 copies of one
    // random byte; 0 and 3 keep only the one to four changed bytes.
    const std::uint32_t damage = next() % 4;
    const int changes = 1 + static_cast<int>(next() % 4);
    for (int i = 0; i < changes && !b.empty(); ++i)
      b[next() % b.size()] = static_cast<std::uint8_t>(next());
    if (damage == 1) b.resize(next() % (b.size() + 1));
    if (damage == 2) b.resize(b.size() + next() % 64, static_cast<std::uint8_t>(next()));
    try {
      const Surface s = decodeBmp(b, "damaged.bmp");
      ASSERT_GE(s.width, 1);
      ASSERT_GE(s.height, 1);
      ASSERT_EQ(s.pixels.size(), static_cast<std::size_t>(s.width) * s.height);
      // Every decoded pixel must leave its top byte zero, whatever the damaged bytes held.
      for (std::uint32_t p : s.pixels) ASSERT_EQ(p >> 24, 0u);
      ++decoded;
    } catch (const LoadError& e) {
      ASSERT_NE(std::string(e.what()).find("damaged.bmp: "), std::string::npos);
      ++refused;
    }
  }
  // Both outcomes must occur, so that the damage reaches both the decoding and the refusing paths.
  EXPECT_GT(decoded, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace

namespace {

// Run-length codes a picture the way ImageMagick does: each row is taken with its padding
// (up to a whole 32-bit word of pixel bytes, filled with index 0), so a row's last run may
// run on past its end. Runs of one index are coded as runs, mixed stretches as literals.
Bytes encodeRlePadded(const Grid& grid, int bpp) {
  const int w = static_cast<int>(grid[0].size());
  // The width rounded up to whole 32-bit words of pixels: 9 pixels give (72 + 31) / 32 * 32 / 8 =
  // 12 at 8 bits and 16 at 4 bits; 909 give 912 at 8 bits.
  const int padded = static_cast<int>((static_cast<std::size_t>(w) * bpp + 31) / 32 * 32 / bpp);
  Bytes out;
  // Writes 0 and the count, then the indices, two to a byte at 4 bits with the first in the high
  // nibble, padded to an even byte count.
  const auto literal = [&](const std::vector<int>& pixels) {
    out.push_back(0);
    out.push_back(static_cast<std::uint8_t>(pixels.size()));
    Bytes bytes;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      if (bpp == 8)
        bytes.push_back(static_cast<std::uint8_t>(pixels[i]));
      else if (i % 2 == 0)
        bytes.push_back(static_cast<std::uint8_t>(pixels[i] << 4));
      else
        bytes.back() |= static_cast<std::uint8_t>(pixels[i]);
    }
    if (bytes.size() % 2) bytes.push_back(0);
    out.insert(out.end(), bytes.begin(), bytes.end());
  };
  // Rows are coded bottom-up, so the grid's last row comes first.
  for (auto row = grid.rbegin(); row != grid.rend(); ++row) {
    std::vector<int> pixels(*row);
    pixels.resize(static_cast<std::size_t>(padded), 0);
    std::vector<int> mixed;
    for (std::size_t x = 0; x < pixels.size();) {
      std::size_t n = 1;
      while (x + n < pixels.size() && pixels[x + n] == pixels[x] && n < 255) ++n;
      if (n == 1) {
        mixed.push_back(pixels[x++]);
        continue;
      }
      // Literals hold three pixels or more; shorter stretches go as runs of one.
      if (mixed.size() >= 3) {
        literal(mixed);
      } else {
        for (int v : mixed) {
          out.push_back(1);
          // At 4 bits both nibbles hold the index, so every pixel of the run takes it.
          out.push_back(static_cast<std::uint8_t>(bpp == 8 ? v : v << 4 | v));
        }
      }
      mixed.clear();
      out.push_back(static_cast<std::uint8_t>(n));
      out.push_back(static_cast<std::uint8_t>(bpp == 8 ? pixels[x] : pixels[x] << 4 | pixels[x]));
      x += n;
    }
    // Flushes the mixed stretch left at the row's end, which may itself reach into the padding.
    if (mixed.size() >= 3) {
      literal(mixed);
    } else {
      for (int v : mixed) {
        out.push_back(1);
        out.push_back(static_cast<std::uint8_t>(bpp == 8 ? v : v << 4 | v));
      }
    }
    out.push_back(0);
    out.push_back(0);
  }
  out.push_back(0);
  out.push_back(1);
  return out;
}

// In the first case the row 2 2 2 2 2 2 2 0 0, padded to twelve pixels, codes as a run of seven 2s
// and a run of five 0s, three of which lie past the row's nine pixels and must be dropped without
// error.
TEST(BmpReader, DrawsRowsWhoseLastRunCoversThePadding) {
  struct PaddedCase {
    const char* name;
    int bpp;
    Grid grid;
  };
  const std::vector<PaddedCase> cases = {
      // Nine pixels a row pad to twelve at 8 bits, to sixteen at 4 bits.
      {"8 bit, last run into the padding",
       8,
       {{1, 2, 3, 1, 2, 3, 1, 0, 0}, {2, 2, 2, 2, 2, 2, 2, 0, 0}, {3, 1, 3, 1, 3, 1, 0, 0, 0}}},
      {"8 bit, last literal into the padding", 8, {{1, 1, 1, 1, 1, 1, 2, 3, 0}}},
      {"8 bit, a 909-pixel row as ImageMagick pads it", 8, {std::vector<int>(909, 0)}},
      {"4 bit, last run into the padding",
       4,
       {{1, 2, 3, 1, 2, 3, 1, 0, 0}, {3, 3, 3, 0, 0, 0, 0, 0, 0}}},
      {"4 bit, last literal into the padding", 4, {{2, 2, 2, 2, 2, 1, 3, 1, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BmpFile f;
    f.width = static_cast<int>(c.grid[0].size());
    f.height = static_cast<int>(c.grid.size());
    f.bitsPerPixel = c.bpp;
    f.compression = c.bpp == 8 ? 1 : 2;
    f.palette = kPalette;
    f.colourCount = 4;
    f.pixels = encodeRlePadded(c.grid, c.bpp);
    expectSame(decodeBmp(build(f), "padded.bmp"), expected(c.grid, kPalette));
  }
}

// Returns the LoadError's message, or "(no error)" when nothing is thrown, so a failed expectation
// shows what happened.
std::string messageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const LoadError& e) {
    return e.what();
  }
  return "(no error)";
}

// A run-length bitmap of any claimed size in a few bytes: one run, then the end mark.
Bytes tinyRle8(int width, int height) {
  // 1 1 draws a single pixel of index 1 at the bottom left and 0 1 ends the bitmap, so every other
  // pixel stays black.
  BmpFile f = rle8({1, 1, 0, 1});
  f.width = width;
  f.height = height;
  return build(f);
}

TEST(BmpReader, RefusesPicturesLargerThanAStationCanShowBeforeAllocating) {
  struct SizeCase {
    const char* name;
    int width, height;
    bool accepted;
  };
  const std::vector<SizeCase> cases = {
      {"the track picture", 1600, 573, true},
      {"a train picture beside its mask", 3200, 573, true},
      {"the largest accepted", kMaxBitmapWidth, kMaxBitmapHeight, true},
      {"a pixel too wide", kMaxBitmapWidth + 1, 1, false},
      {"a pixel too high", 1, kMaxBitmapHeight + 1, false},
      {"a kilobyte claiming a gigabyte", 16384, 16384, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = tinyRle8(c.width, c.height);
    if (c.accepted) {
      const Surface s = decodeBmp(bytes, "big.bmp");
      EXPECT_EQ(s.width, c.width);
      // The bottom row is y = height - 1, where the one drawn pixel lies.
      EXPECT_EQ(s.at(0, c.height - 1), kPalette[1]);
      continue;
    }
    // Refused from the header, so even an allocation of the claimed size would fail.
    std::unique_ptr<AllocationProbe> probe;
    // Any allocation as large as the claimed surface (e.g. 16384 * 16384 * 4 bytes) would throw
    // and yield a memory message instead, so the size message shows the header alone decided.
    if (AllocationProbe::available())
      probe = std::make_unique<AllocationProbe>(static_cast<std::size_t>(c.width) * c.height * 4);
    const std::string message = messageOf([&] { decodeBmp(bytes, "/packs/駅素材/big.bmp"); });
    EXPECT_NE(message.find("/packs/駅素材/big.bmp: its size " + std::to_string(c.width) + " x " +
                           std::to_string(c.height) + " is outside 1..4096 x 1..2048 pixels"),
              std::string::npos)
        << message;
  }
}

TEST(BmpReader, TakesTheDecodedSizeFromTheBudgetOnlyWhenItDecodes) {
  // A limit of 92160 bytes.
  MemoryBudget budget(90 * 1024);
  // 100 x 50 pixels at 4 bytes: 20000 bytes.
  decodeBmp(tinyRle8(100, 50), "a.bmp", &budget);
  EXPECT_EQ(budget.taken(), 20000u);
  // A broken picture takes nothing, even though its size was known from the header.
  EXPECT_THROW(decodeBmp(build(rle8({0, 4, 1, 2})), "broken.bmp", &budget), LoadError);
  EXPECT_EQ(budget.taken(), 20000u);
  // 200 x 100 x 4 = 80000 bytes would pass the limit with what is taken already.
  const std::string message = messageOf([&] { decodeBmp(tinyRle8(200, 100), "b.bmp", &budget); });
  EXPECT_NE(message.find("cannot read the picture b.bmp: its 200 x 100 pixels would take 78 KiB, "
                         "which with the 20 KiB taken already is more than the 90 KiB a "
                         "station may use"),
            std::string::npos)
      << message;
  EXPECT_EQ(budget.taken(), 20000u);
}

TEST(BmpReader, RunningOutOfMemoryIsALoadErrorNamingTheFile) {
  if (!AllocationProbe::available()) GTEST_SKIP() << "operator new belongs to the sanitizer";
  MemoryBudget budget;
  std::string message;
  {
    // 8192 bytes, the size of the 64 x 32 surface.
    AllocationProbe probe(64 * 32 * 4);  // the surface itself cannot be had
    message = messageOf([&] { decodeBmp(tinyRle8(64, 32), "/packs/駅素材/x.bmp", &budget); });
  }
  EXPECT_NE(message.find("cannot read the picture /packs/駅素材/x.bmp: not enough memory to "
                         "decode it (64 x 32)"),
            std::string::npos)
      << message;
  // The failed allocation charges nothing to the budget.
  EXPECT_EQ(budget.taken(), 0u);
}

}  // namespace
