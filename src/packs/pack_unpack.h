#pragma once
// Unpacking a shared station pack (.zip, .lzh, .7z, .tar.* or a plain folder) into an
// empty folder, refusing what a hostile archive could do: entries with absolute paths or
// ".." leading out, links, devices, more than kMaxEntries entries, more than
// kMaxTotalBytes unpacked, or far more bytes than a real pack's pictures and sounds
// squeeze into. Refusals throw PackError naming the archive and the limit, before the
// disk fills; names that cannot be decoded are skipped and named. Sizes in bytes. Any
// thread; libarchive reads under a UTF-8 locale of this thread only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct UnpackLimits {
  std::size_t maxEntries = 10'000;
  std::uint64_t maxTotalBytes = std::uint64_t{2} << 30;
  // Unpacked bytes may reach this many times the archive's size once past floorBytes.
  std::uint64_t maxRatio = 1000;
  std::uint64_t ratioFloorBytes = std::uint64_t{64} << 20;
};

struct UnpackResult {
  std::size_t files = 0;
  std::vector<std::string> skipped;  // "NAME: why", for each entry left out
};

UnpackResult unpackPack(const std::filesystem::path& source, const std::filesystem::path& into,
                        const UnpackLimits& limits = {});
// The same from archive bytes in memory; `label` names them in messages.
UnpackResult unpackArchiveBytes(std::string_view bytes, const std::string& label,
                                const std::filesystem::path& into, const UnpackLimits& limits = {});
