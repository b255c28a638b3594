/*
 * Names what a file is from its leading bytes when it is not a RIFF WAVE sound. The path form
 * reads at most the first 64 bytes and passes them to the byte form, which checks known signatures
 * in order and falls back to text or unknown.
 */
#include "platform/sound_file_kind.h"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <vector>

namespace {

bool startsWith(std::span<const std::uint8_t> b, std::string_view magic, std::size_t at = 0) {
  // Input shorter than the signature at its offset fails here, before any byte is compared.
  if (b.size() < at + magic.size()) return false;
  return std::equal(magic.begin(), magic.end(), b.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char m, std::uint8_t c) { return static_cast<std::uint8_t>(m) == c; });
}

// Printable ASCII, line ends and tabs, or UTF-8 beyond ASCII: what a text editor writes.
bool looksLikeText(std::span<const std::uint8_t> b) {
  return std::all_of(b.begin(), b.end(), [](std::uint8_t c) {
    // Any byte from 0x20 up passes, so UTF-8 bytes beyond ASCII count as text; a NUL or other
    // control byte does not.
    return c >= 0x20 || c == '\n' || c == '\r' || c == '\t';
  });
}

}  // namespace

std::string notAWaveKind(std::span<const std::uint8_t> b) {
  if (b.empty()) return "";
  for (std::string_view riff : {"RIFF", "RIFX", "RF64"}) {
    if (!startsWith(b, riff)) continue;
    // "WAVE" sits at offset 8, after the four-byte tag and the four-byte size.
    if (startsWith(b, "WAVE", 8)) return "";
    if (b.size() < 12) return "a RIFF file cut off before its kind";
    return "a RIFF file of kind " + std::string(b.begin() + 8, b.begin() + 12) + ", not WAVE";
  }
  // An MP3 frame without an ID3 tag starts with eleven set bits: 0xFF, then a byte whose top three
  // bits are set.
  if (startsWith(b, "ID3") || (b.size() >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0))
    return "an MP3 sound";
  if (startsWith(b, "OggS")) return "an Ogg sound";
  if (startsWith(b, "fLaC")) return "a FLAC sound";
  if (startsWith(b, "FORM") && (startsWith(b, "AIFF", 8) || startsWith(b, "AIFC", 8)))
    return "an AIFF sound";
  if (startsWith(b, ".snd")) return "a Sun/NeXT sound";
  if (startsWith(b, "BM")) return "a .bmp picture";
  if (startsWith(b, "\x89PNG")) return "a PNG picture";
  if (startsWith(b, "\xFF\xD8\xFF")) return "a JPEG picture";
  if (startsWith(b, "PK\x03\x04")) return "a ZIP archive";
  // This comes last because several signatures above, such as "RIFF" or "BM", are themselves
  // printable text.
  if (looksLikeText(b)) return "a text file";
  return "a file of an unknown kind";
}

std::string notAWaveKind(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::vector<std::uint8_t> bytes(64);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Trimming to what was read keeps a short file from gaining zero bytes, which would make it fail
  // the text test.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return notAWaveKind(bytes);
}
