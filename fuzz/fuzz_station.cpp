// Any bytes as a whole station: a station file, the board sound, three pictures and three
// sounds, written into a program folder; the checker and the load must each finish with
// findings, a staged station or a LoadError, nothing else.
//
// The input is a row of parts, each a 16-bit little-endian length and that many bytes (the
// last may be cut short), in this order: 駅ファイル/x.CSV, 案内.wav, 駅素材/p0.bmp,
// 駅素材/p1.bmp, 駅素材/p2.bmp, 駅サウンド/s0.wav, 駅サウンド/s1.wav, 駅サウンド/s2.wav.
// A part the input does not reach is a missing file.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/load_error.h"
#include "platform/program_folder.h"
#include "station/station_check.h"
#include "station/station_load.h"

namespace {

// What is fuzzed: the checker and the staging of a load, on the station "x.CSV".
void checkAndStage(const ProgramFolder& folder, const std::string& name) {
  (void)checkStation(folder, name);
  try {
    (void)stageStation(folder, name);
  } catch (const LoadError&) {
  }
}

constexpr std::array<const char*, 8> kParts = {
    "駅ファイル/x.CSV", "案内.wav",          "駅素材/p0.bmp",     "駅素材/p1.bmp",
    "駅素材/p2.bmp",    "駅サウンド/s0.wav", "駅サウンド/s1.wav", "駅サウンド/s2.wav"};

// One program folder for the whole run, emptied before each input and removed at exit.
class ScratchFolder {
 public:
  ScratchFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("tovarek2-fuzz-station-" + std::to_string(getpid()))) {}
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFolder scratch;
  const auto& root = scratch.path();
  std::filesystem::remove_all(root);
  for (const char* folder : {"駅ファイル", "駅素材", "駅サウンド"})
    std::filesystem::create_directories(root / folder);
  for (const char* part : kParts) {
    if (size < 2) break;
    std::size_t length = data[0] | static_cast<std::size_t>(data[1]) << 8;
    data += 2;
    size -= 2;
    if (length > size) length = size;
    std::ofstream(root / part, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
    data += length;
    size -= length;
  }
  checkAndStage(ProgramFolder(root), "x.CSV");
  return 0;
}
