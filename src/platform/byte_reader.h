#pragma once
// Little-endian numbers in the headers of .bmp and .wav files, read from bytes the caller
// has checked are there. Any thread.
#include <cstddef>
#include <cstdint>
#include <span>

inline std::uint32_t le16(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}
inline std::uint32_t le32(const std::uint8_t* p) {
  return le16(p) | le16(p + 2) << 16;
}
inline std::uint32_t le16(std::span<const std::uint8_t> b, std::size_t at) {
  return le16(b.data() + at);
}
inline std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
  return le32(b.data() + at);
}
