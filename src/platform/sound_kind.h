#pragma once
// The four kinds of sound a station makes, each with its own volume at the listener's
// hand: the trains' announcements, the departure bells, the boards' clatter and the
// ambient sound of the time of day. Plain values; any thread.
#include <array>
#include <string_view>

enum class SoundKind {
  announcement,
  bell,
  board,
  ambient,
};
inline constexpr int kSoundKinds = 4;
inline constexpr std::array<SoundKind, kSoundKinds> kAllSoundKinds = {
    SoundKind::announcement, SoundKind::bell, SoundKind::board, SoundKind::ambient};

// A short name for settings files and reports: "announcement", "bell", "board", "ambient".
constexpr std::string_view soundKindName(SoundKind kind) {
  constexpr std::array<std::string_view, kSoundKinds> names = {"announcement", "bell", "board",
                                                               "ambient"};
  return names[static_cast<int>(kind)];
}
