// Any bytes as a shared station pack: unpacked into a scratch folder, or refused with a
// PackError; nothing may be written outside the scratch folder.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "packs/pack_error.h"
#include "packs/pack_unpack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  char pattern[] = "/tmp/fuzz_pack_XXXXXX";
  if (!::mkdtemp(pattern)) return 0;
  const std::filesystem::path scratch(pattern);
  UnpackLimits limits;
  limits.maxTotalBytes = 8 << 20;  // small, so a bomb is refused quickly
  limits.ratioFloorBytes = 1 << 20;
  try {
    unpackArchiveBytes(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz",
                       scratch / "into", limits);
  } catch (const PackError&) {
  }
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return 0;
}
