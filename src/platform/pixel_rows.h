#pragma once
// The row kernels of block transfers and masked drawing: n pixels (0x00RRGGBB) combined
// into a destination row whose memory the source rows do not share. They work in blocks of
// eight pixels so that the compiler vectorises them even at -O2. Any thread.
#include <cstdint>
#include <cstring>

inline constexpr int kRowBlockPx = 8;

// dst = src
inline void copyRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n) {
  std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
}

// dst = dst AND src
inline void andRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n) {
  int i = 0;
  for (; i + kRowBlockPx <= n; i += kRowBlockPx)
    for (int k = 0; k < kRowBlockPx; ++k) d[i + k] &= s[i + k];
  for (; i < n; ++i) d[i] &= s[i];
}

// dst = dst XOR src
inline void xorRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n) {
  int i = 0;
  for (; i + kRowBlockPx <= n; i += kRowBlockPx)
    for (int k = 0; k < kRowBlockPx; ++k) d[i + k] ^= s[i + k];
  for (; i < n; ++i) d[i] ^= s[i];
}

// dst = (dst AND mask) XOR picture: a masked picture's AND and XOR in one sweep.
inline void maskRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict mask,
                    const std::uint32_t* __restrict picture, int n) {
  int i = 0;
  for (; i + kRowBlockPx <= n; i += kRowBlockPx)
    for (int k = 0; k < kRowBlockPx; ++k) d[i + k] = (d[i + k] & mask[i + k]) ^ picture[i + k];
  for (; i < n; ++i) d[i] = (d[i] & mask[i]) ^ picture[i];
}
