#pragma once
// What kind of file a sound file really is, told from its first bytes, so that a file that
// is not a wave sound (an MP3 or Ogg renamed .wav, a text, a RIFF of another kind) can be
// named for what it is. Pure; any thread.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

// Empty for a RIFF WAVE file (or an empty one); otherwise what the file is: "an MP3 sound",
// "an Ogg sound", "a RIFF file of kind AVI", "a text file", ...
std::string notAWaveKind(std::span<const std::uint8_t> firstBytes);

// The same for the file at `path`; empty when it cannot be read.
std::string notAWaveKind(const std::filesystem::path& path);
