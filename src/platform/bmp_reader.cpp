/*
 * Decodes .bmp files held in memory in two stages: readLayout checks every header field, the
 * palette and the room the pixels need against the file's size and gathers them into a Layout, and
 * only then does decodeBmp take the surface's bytes from the budget and run decodePlain or
 * decodeRle, which read pixels through that Layout alone. loadBmp caps the file size before
 * reading it whole, and claimBmp repeats only the size test from the first 26 bytes. Every failure
 * goes through one DecodeError naming the file.
 */
#include "platform/bmp_reader.h"

#include <algorithm>
#include <fstream>
#include <new>
#include <system_error>
#include <vector>

#include "platform/byte_reader.h"
#include "platform/decode_error.h"

namespace {

// Compression codes as stored in the info header; any other value is refused.
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiAlphaBitfields = 6;
constexpr std::size_t kFileHeaderBytes = 14;
// The largest file worth reading: the largest bitmap we accept at 32 bits per pixel, plus
// room for headers, palette and the odd trailing bytes some writers leave.
constexpr std::uintmax_t kMaxFileBytes =
    static_cast<std::uintmax_t>(kMaxBitmapWidth) * kMaxBitmapHeight * 4 + (1u << 20);

// One colour channel of a 16- or 32-bit pixel, widened or narrowed to 8 bits.
struct ChannelMask {
  std::uint32_t mask = 0;
  int shift = 0;
  // The channel's largest raw value, the mask shifted down; zero marks an absent channel, which
  // reads as 0.
  std::uint64_t max = 0;

  // Scales the raw value to 0..255 with rounding: a 5-bit channel (max 31) holding 16 gives (4080
  // + 15) / 31 = 132, and 31 gives 255.
  std::uint32_t of(std::uint32_t pixel) const {
    if (max == 0) return 0;
    const std::uint64_t v = (pixel & mask) >> shift;
    return static_cast<std::uint32_t>((v * 255 + max / 2) / max);
  }
};

// Takes the mask's lowest set bit as the shift and requires the rest to be one unbroken run:
// 0x03E0 gives shift 5 and 0x1F, and 0x1F & 0x20 is 0; 0x05 gives 5 & 6 = 4 and is refused.
ChannelMask channelMask(std::uint32_t mask, const DecodeError& fail) {
  ChannelMask c;
  c.mask = mask;
  if (mask == 0) return c;
  while (((mask >> c.shift) & 1) == 0) ++c.shift;
  const std::uint64_t bits = mask >> c.shift;
  if ((bits & (bits + 1)) != 0)
    fail("the colour mask " + std::to_string(mask) + " is not one run of bits");
  c.max = bits;
  return c;
}

// Everything the pixel decoders need, taken from the headers once so they read no header bytes
// themselves.
struct Layout {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bitsPerPixel = 0;
  std::uint32_t compression = kBiRgb;
  std::size_t pixelOffset = 0;
  std::size_t pixelEnd = 0;  // where compressed pixel data stops
  std::vector<std::uint32_t> palette;
  ChannelMask red, green, blue;
};

Layout readLayout(std::span<const std::uint8_t> b, const DecodeError& fail) {
  if (b.size() < kFileHeaderBytes + 4) fail("the file is too short to be a bitmap");
  if (b[0] != 'B' || b[1] != 'M') fail("the file is not a bitmap (it does not start with \"BM\")");
  const std::uint32_t pixelOffset = le32(b, 10);
  const std::uint32_t headerBytes = le32(b, kFileHeaderBytes);
  // A 12-byte OS/2 core header keeps width and height as 16-bit fields and has no compression,
  // image size or colour count.
  const bool core = headerBytes == 12;
  if (!core && headerBytes != 40 && headerBytes != 52 && headerBytes != 56 && headerBytes != 108 &&
      headerBytes != 124)
    fail("unsupported bitmap header of " + std::to_string(headerBytes) + " bytes");
  // Past this check every fixed field read below lies inside the file, since each sits within the
  // declared header length.
  if (kFileHeaderBytes + headerBytes > b.size()) fail("the bitmap header is cut off");

  Layout l;
  long long width = 0, height = 0;
  std::uint32_t colourCount = 0;
  std::size_t sizeImage = 0;
  if (core) {
    width = le16(b, 18);
    height = le16(b, 20);
    l.bitsPerPixel = static_cast<int>(le16(b, 24));
  } else {
    // Read as signed so a negative height, meaning rows stored top first, survives; long long
    // keeps its negation from overflowing.
    width = static_cast<std::int32_t>(le32(b, 18));
    height = static_cast<std::int32_t>(le32(b, 22));
    l.bitsPerPixel = static_cast<int>(le16(b, 28));
    l.compression = le32(b, 30);
    sizeImage = le32(b, 34);
    colourCount = le32(b, 46);
  }
  if (height < 0) {
    l.topDown = true;
    height = -height;
  }
  if (width < 1 || width > kMaxBitmapWidth || height < 1 || height > kMaxBitmapHeight)
    fail("its size " + std::to_string(width) + " x " + std::to_string(height) + " is outside 1.." +
         std::to_string(kMaxBitmapWidth) + " x 1.." + std::to_string(kMaxBitmapHeight) +
         " pixels, the largest picture a station can show");
  l.width = static_cast<int>(width);
  l.height = static_cast<int>(height);

  const int bpp = l.bitsPerPixel;
  const auto badDepth = [&] {
    fail(std::to_string(bpp) + " bits per pixel cannot go with compression " +
         std::to_string(l.compression));
  };
  switch (l.compression) {
    case kBiRgb:
      if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) badDepth();
      break;
    case kBiRle8:
      if (bpp != 8) badDepth();
      break;
    case kBiRle4:
      if (bpp != 4) badDepth();
      break;
    case kBiBitfields:
    case kBiAlphaBitfields:
      if (bpp != 16 && bpp != 32) badDepth();
      break;
    default: fail("unsupported compression " + std::to_string(l.compression));
  }
  const bool rle = l.compression == kBiRle8 || l.compression == kBiRle4;
  if (rle && l.topDown) fail("a compressed bitmap cannot be stored top-down");

  // Bit fields follow a 40-byte header; the longer headers hold them inside.
  std::size_t tableStart = kFileHeaderBytes + headerBytes;
  // Defaults when the file gives no masks: 5-5-5 for 16 bits, 8-8-8 for 32; for other depths they
  // are set but not used.
  std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
  if (bpp == 32) {
    masks[0] = 0xFF0000;
    masks[1] = 0x00FF00;
    masks[2] = 0x0000FF;
  }
  // The masks always sit at offset 54: inside headers of 52 bytes or more, or just after a 40-byte
  // header, where they (16 bytes with an alpha mask) push the palette and pixels further on.
  if (l.compression == kBiBitfields || l.compression == kBiAlphaBitfields) {
    const std::size_t maskAt = kFileHeaderBytes + 40;
    if (headerBytes == 40) {
      tableStart += l.compression == kBiAlphaBitfields ? 16 : 12;
      if (tableStart > b.size()) fail("the colour masks are cut off");
    }
    for (int i = 0; i < 3; ++i) masks[i] = le32(b, maskAt + 4 * static_cast<std::size_t>(i));
  }
  l.red = channelMask(masks[0], fail);
  l.green = channelMask(masks[1], fail);
  l.blue = channelMask(masks[2], fail);

  // An offset inside the tables would read them as pixels, and one at or past the end would leave
  // no pixel byte at all.
  if (pixelOffset < tableStart)
    fail("the pixel data offset " + std::to_string(pixelOffset) + " lies inside the headers");
  if (pixelOffset >= b.size())
    fail("the pixel data offset " + std::to_string(pixelOffset) +
         " lies past the end of the file (" + std::to_string(b.size()) + " bytes)");
  l.pixelOffset = pixelOffset;

  // Entries are blue, green, red, plus a spare byte except after a core header; e.g. 8 bits, no
  // colour count, table at 54 and pixels at 1078 give (1078 - 54) / 4 = 256 entries, while pixels
  // at 118 cut it to 16.
  if (bpp <= 8) {
    const std::size_t entryBytes = core ? 3 : 4;
    std::size_t count = std::size_t{1} << bpp;
    if (colourCount != 0 && colourCount < count) count = colourCount;
    // A palette never reaches into the pixels; some writers leave a short one.
    count = std::min(count, (pixelOffset - tableStart) / entryBytes);
    if (count == 0) fail("the palette is missing");
    l.palette.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t at = tableStart + i * entryBytes;
      l.palette.push_back(static_cast<std::uint32_t>(b[at + 2]) << 16 |
                          static_cast<std::uint32_t>(b[at + 1]) << 8 | b[at]);
    }
  }

  // Run-length data may stop anywhere, so the image size bounds it only when it fits after the
  // offset; otherwise the file's end does.
  if (rle) {
    l.pixelEnd = b.size();
    if (sizeImage != 0 && sizeImage <= b.size() - pixelOffset) l.pixelEnd = pixelOffset + sizeImage;
  } else {
    // Rows are padded to whole 32-bit words: 3 pixels at 24 bits is 72 bits, a 12-byte stride, and
    // two such rows need 12 + 9 = 21 bytes.
    const std::uint64_t rowBits = static_cast<std::uint64_t>(l.width) * bpp;
    const std::uint64_t stride = (rowBits + 31) / 32 * 4;
    // The last row's padding may be missing.
    const std::uint64_t needed = stride * (l.height - 1) + (rowBits + 7) / 8;
    if (needed > b.size() - pixelOffset)
      fail("its pixels need " + std::to_string(needed) + " bytes but the file holds only " +
           std::to_string(b.size() - pixelOffset) + " after offset " + std::to_string(pixelOffset));
    l.pixelEnd = pixelOffset + static_cast<std::size_t>(needed);
  }
  return l;
}

// The one check on indices taken from pixel data, which may point past a shortened palette.
std::uint32_t paletteColour(const Layout& l, std::uint32_t index, const DecodeError& fail) {
  if (index >= l.palette.size())
    fail("palette index " + std::to_string(index) + " lies past the palette of " +
         std::to_string(l.palette.size()) + " colours");
  return l.palette[index];
}

void decodePlain(std::span<const std::uint8_t> b, const Layout& l, Surface& out,
                 const DecodeError& fail) {
  const std::size_t stride = (static_cast<std::size_t>(l.width) * l.bitsPerPixel + 31) / 32 * 4;
  // Sixteen-bit BI_RGB goes through the default 5-5-5 masks; only 32-bit BI_RGB takes its bytes
  // directly.
  const bool masked = l.compression != kBiRgb || l.bitsPerPixel == 16;
  for (int i = 0; i < l.height; ++i) {
    const std::uint8_t* p = b.data() + l.pixelOffset + stride * static_cast<std::size_t>(i);
    std::uint32_t* row = out.row(l.topDown ? i : l.height - 1 - i);
    switch (l.bitsPerPixel) {
      case 1:
      case 4:
      case 8: {
        const int bpp = l.bitsPerPixel;
        const int perByte = 8 / bpp;
        const std::uint32_t indexMask = (1u << bpp) - 1;
        for (int x = 0; x < l.width; ++x) {
          // The leftmost pixel sits in the highest bits: at 4 bits x = 0 shifts by 4 and x = 1 by
          // 0; at 1 bit x = 0 shifts by 7.
          const int shift = 8 - bpp * (x % perByte + 1);
          row[x] = paletteColour(l, (p[x / perByte] >> shift) & indexMask, fail);
        }
        break;
      }
      case 16:
        for (int x = 0; x < l.width; ++x) {
          const std::uint32_t v = p[2 * x] | static_cast<std::uint32_t>(p[2 * x + 1]) << 8;
          row[x] = l.red.of(v) << 16 | l.green.of(v) << 8 | l.blue.of(v);
        }
        break;
      case 24:
        for (int x = 0; x < l.width; ++x)
          row[x] = static_cast<std::uint32_t>(p[3 * x + 2]) << 16 |
                   static_cast<std::uint32_t>(p[3 * x + 1]) << 8 | p[3 * x];
        break;
      case 32:
        for (int x = 0; x < l.width; ++x) {
          const std::uint8_t* q = p + 4 * x;
          if (masked) {
            const std::uint32_t v = q[0] | static_cast<std::uint32_t>(q[1]) << 8 |
                                    static_cast<std::uint32_t>(q[2]) << 16 |
                                    static_cast<std::uint32_t>(q[3]) << 24;
            row[x] = l.red.of(v) << 16 | l.green.of(v) << 8 | l.blue.of(v);
          } else {
            // The fourth byte is ignored: station pictures are opaque.
            row[x] = static_cast<std::uint32_t>(q[2]) << 16 |
                     static_cast<std::uint32_t>(q[1]) << 8 | q[0];
          }
        }
        break;
    }
  }
}

// Run-length pixels, rows from the bottom. Pixels the runs skip stay black, as on a
// freshly made bitmap. Pixels of a run that fall past the end of its row are dropped, as
// Windows draws them: some writers let a row's last run cover the row's padding.
void decodeRle(std::span<const std::uint8_t> b, const Layout& l, Surface& out,
               const DecodeError& fail) {
  const bool four = l.compression == kBiRle4;
  std::size_t at = l.pixelOffset;
  const std::size_t end = l.pixelEnd;
  long long x = 0, y = 0;  // x never passes the row's end
  // Draws `count` pixels from x on, pixel(i) giving the palette index of the i-th.
  const auto run = [&](std::uint32_t count, const auto& pixel) {
    // A run past the top row is refused; rows count from the bottom, hence the flipped row index.
    if (y >= l.height) fail("a run lies above the last row");
    std::uint32_t* row = out.row(l.height - 1 - static_cast<int>(y));
    // Clips to the row: width 10, x at 8 and a run of 5 draw 2 pixels and leave x at 10.
    const long long drawn = std::min<long long>(count, l.width - x);
    for (long long i = 0; i < drawn; ++i)
      row[x + i] = paletteColour(l, pixel(static_cast<std::uint32_t>(i)), fail);
    x += drawn;
  };
  for (;;) {
    // Running out of data counts as the end once end-of-row marks have finished every row;
    // otherwise the data is cut off.
    if (end - at < 2) {
      if (y >= l.height) return;
      fail("the compressed pixels end before the end-of-bitmap mark");
    }
    // A non-zero first byte is a repeated run; zero introduces an escape chosen by the second
    // byte.
    const std::uint32_t count = b[at], value = b[at + 1];
    at += 2;
    if (count > 0) {
      // In RLE4 the byte holds two indices used alternately, high first: count 5 with 0x12 draws
      // 1, 2, 1, 2, 1.
      run(count,
          [&](std::uint32_t i) { return four ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value; });
      continue;
    }
    if (value == 0) {  // end of row
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      return;
    } else if (value == 2) {  // jump right and up
      if (end - at < 2) fail("the compressed pixels end inside a jump");
      x += b[at];
      y += b[at + 1];
      at += 2;
      // x may equal the width, and y the height only at x 0, from where any further run fails.
      if (x > l.width || y > l.height || (y == l.height && x > 0)) fail("a jump leaves the bitmap");
    } else {  // literal pixels, padded to whole 16-bit words
      // In RLE4 two pixels share a byte: 5 literal pixels take 3 bytes and advance past 4.
      const std::size_t bytes = four ? (value + 1) / 2 : value;
      const std::size_t padded = (bytes + 1) / 2 * 2;
      if (end - at < padded) fail("the compressed pixels end inside a literal run");
      const std::uint8_t* literal = b.data() + at;
      run(value, [&](std::uint32_t i) {
        const std::uint32_t byte = literal[four ? i / 2 : i];
        return four ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte;
      });
      at += padded;
    }
  }
}

}  // namespace

Surface decodeBmp(std::span<const std::uint8_t> bytes, const std::string& name,
                  MemoryBudget* budget) {
  const DecodeError fail("picture", name);
  const Layout layout = readLayout(bytes, fail);
  const std::string size = std::to_string(layout.width) + " x " + std::to_string(layout.height);
  // The share is reserved before the surface exists, and keep makes it stay only once every pixel
  // has decoded without error.
  BudgetShare share(budget, static_cast<std::uint64_t>(layout.width) * layout.height * 4,
                    fail.prefix() + "its " + size + " pixels");
  try {
    // Starts all black, which the run-length decoder relies on for skipped pixels.
    Surface out(layout.width, layout.height, 0);
    if (layout.compression == kBiRle8 || layout.compression == kBiRle4)
      decodeRle(bytes, layout, out, fail);
    else
      decodePlain(bytes, layout, out, fail);
    share.keep();
    return out;
  } catch (const std::bad_alloc&) {
    fail("not enough memory to decode it (" + size + ")");
  }
}

Surface loadBmp(const std::filesystem::path& path, MemoryBudget* budget) {
  const DecodeError fail = DecodeError::forFile("picture", path);
  const std::filesystem::path full = fail.name();
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(full, ec);
  if (ec) fail("cannot tell its size (" + ec.message() + ")");
  // Capped before reading: 4096 x 2048 x 4 plus 1 MiB is 34,603,008 bytes.
  if (size > kMaxFileBytes)
    fail("at " + std::to_string(size) + " bytes it is larger than any bitmap we read");
  std::vector<std::uint8_t> bytes;
  try {
    std::ifstream in(full, std::ios::binary);
    if (!in) fail("cannot open it");
    bytes.resize(static_cast<std::size_t>(size));
    // A read that falls short of the reported size fails here.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
      fail("cannot read it");
  } catch (const std::bad_alloc&) {
    fail("not enough memory to read its " + std::to_string(size) + " bytes");
  }
  return decodeBmp(bytes, fail.name(), budget);
}

DecodeClaim claimBmp(const std::filesystem::path& path) {
  std::uint8_t h[26] = {};
  std::ifstream in(path, std::ios::binary);
  // A short or non-bitmap file yields an empty claim rather than an error.
  if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[0] != 'B' || h[1] != 'M') return {};
  const bool core = le32(h + kFileHeaderBytes) == 12;
  long long width = core ? le16(h + 18) : static_cast<std::int32_t>(le32(h + 18));
  long long height = core ? le16(h + 20) : static_cast<std::int32_t>(le32(h + 22));
  if (height < 0) height = -height;
  // The same size range readLayout enforces; the product, computed in long long, is at most 4096 x
  // 2048 x 4 = 33,554,432 bytes.
  if (width < 1 || width > kMaxBitmapWidth || height < 1 || height > kMaxBitmapHeight) return {};
  const std::string full = DecodeError::fullPath(path).string();
  return {static_cast<std::uint64_t>(width * height * 4),
          DecodeError("picture", full).prefix() + "its " + std::to_string(width) + " x " +
              std::to_string(height) + " pixels"};
}
