#pragma once
// Small helpers for laying out window elements at their design places: a place in twips
// relative to the container, a text's font and colours, and the colours the layouts share
// (0xBBGGRR). UI thread only, like the elements.
#include <cstdint>

#include "platform/elements.h"

inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kDarkGrey = 0x404040;  // RGB(64, 64, 64): boards, strips, panels

inline void place(ElementBase& e, int left, int top, int width, int height) {
  e.rect = {left, top, width, height};
}

inline void look(TextElement& e, const char* family, double points, bool bold, std::uint32_t fore,
                 std::uint32_t back) {
  e.font = {family, points, bold};
  e.foreColour = fore;
  e.backColour = back;
  e.border = false;
}
