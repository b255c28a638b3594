#pragma once
// Every program folder the programs offer, in the order a station name is looked up: the
// user's own folder ($XDG_DATA_HOME/Tovarek２ when it holds a 駅ファイル folder), each
// installed pack under its packs/NAME/, then the demo beside the program; or the one folder
// --data names, alone. Each is a whole program folder, so a station loads with its own
// folder's pictures and sounds. Any thread; it holds no mutable state and reads the disk
// only when asked.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_folder.h"

struct OfferedFolder {
  std::string name;  // as the drive list shows it and PACK/NAME picks it: "own", a pack, "demo"
  ProgramFolder folder;
};

class ProgramFolders {
 public:
  static constexpr std::string_view kOwnName = "own";
  static constexpr std::string_view kDemoName = "demo";
  static constexpr std::string_view kFolderName = "Tovarek２";
  static constexpr std::string_view kPacksFolder = "packs";

  explicit ProgramFolders(std::vector<OfferedFolder> folders);
  // One folder alone (--data), named after its last component.
  explicit ProgramFolders(const ProgramFolder& one);

  // `dataOption` (--data DIR) alone if given, else everything under userFolder() and the
  // demo at ../share/Tovarek２ beside `executable`.
  static ProgramFolders locate(const std::optional<std::string>& dataOption,
                               const std::filesystem::path& executable);
  // The user's own folder and its packs, then `demo`. The demo is offered when it exists or
  // when nothing else is, so that an empty machine still names where it looked.
  static ProgramFolders offered(const std::filesystem::path& userFolder,
                                const std::filesystem::path& demo);
  // $XDG_DATA_HOME/Tovarek２, default ~/.local/share/Tovarek２; where packs are installed.
  static std::filesystem::path userFolder();
  static std::filesystem::path packsFolder(const std::filesystem::path& userFolder) {
    return userFolder / kPacksFolder;
  }

  const std::vector<OfferedFolder>& all() const { return folders_; }
  std::size_t size() const { return folders_.size(); }
  const ProgramFolder& at(std::size_t i) const { return folders_.at(i).folder; }
  const std::string& nameOf(std::size_t i) const { return folders_.at(i).name; }
  std::optional<std::size_t> named(std::string_view name) const;
  // The folder whose root is `root`, compared as absolute paths.
  std::optional<std::size_t> rootedAt(const std::filesystem::path& root) const;

  struct Station {
    std::size_t folder = 0;
    std::string file;  // the station file's name as given (.CSV added when missing)
  };
  // The station a person means by NAME (--station, --check): the first folder in lookup
  // order that holds it (names matched as Windows matches them); "PACK/NAME" looks in the
  // folder named PACK alone. Nothing when no folder holds it.
  std::optional<Station> findStation(std::string_view name) const;
  // "no station NAME in any program folder searched: own (PATH), demo (PATH)".
  std::string notFound(std::string_view name) const;
  // The station files (*.CSV of any case) of folder i's 駅ファイル, sorted; empty when it
  // cannot be listed.
  std::vector<std::string> stations(std::size_t i) const;

 private:
  std::vector<OfferedFolder> folders_;
};

// True for a name the station list shows: it ends in .csv of any case.
bool isStationFileName(std::string_view name);
