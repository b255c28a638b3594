/*
 * Builds a complete 24-bit BMP file in memory: the 14-byte file header and 40-byte info header
 * written field by field in little-endian order, then the rows bottom-up, each padded to a
 * multiple of four bytes.
 */
#include "platform/bmp_writer.h"

#include <cstddef>

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> writeBmp24(const Surface& surface) {
  // Width 3 gives 9 pixel bytes rounded up to a 12-byte stride, so 3 zero bytes end each row.
  const std::size_t stride = (static_cast<std::size_t>(surface.width) * 3 + 3) / 4 * 4;
  const std::size_t pixelBytes = stride * static_cast<std::size_t>(surface.height);
  constexpr std::uint32_t kHeaders = 14 + 40;
  std::vector<std::uint8_t> out;
  out.reserve(kHeaders + pixelBytes);
  out.push_back('B');
  out.push_back('M');
  put32(out, static_cast<std::uint32_t>(kHeaders + pixelBytes));
  put32(out, 0);
  put32(out, kHeaders);
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(surface.width));
  // A positive height marks bottom-up rows, matching the loop below.
  put32(out, static_cast<std::uint32_t>(surface.height));
  put16(out, 1);
  put16(out, 24);
  put32(out, 0);  // BI_RGB
  put32(out, static_cast<std::uint32_t>(pixelBytes));
  put32(out, 3780);  // 96 dots per inch
  put32(out, 3780);
  put32(out, 0);
  put32(out, 0);
  for (int y = surface.height - 1; y >= 0; --y) {
    const std::uint32_t* row = surface.row(y);
    for (int x = 0; x < surface.width; ++x) {
      // Each 0x00RRGGBB pixel goes out blue, green, red; its top byte is dropped.
      out.push_back(static_cast<std::uint8_t>(row[x]));
      out.push_back(static_cast<std::uint8_t>(row[x] >> 8));
      out.push_back(static_cast<std::uint8_t>(row[x] >> 16));
    }
    for (std::size_t pad = static_cast<std::size_t>(surface.width) * 3; pad < stride; ++pad)
      out.push_back(0);
  }
  return out;
}
