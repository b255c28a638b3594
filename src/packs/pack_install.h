#pragma once
// Installing a shared station pack in one step, and removing it. The pack is unpacked
// into a temporary folder beside the packs, laid out as a program folder (stations at the
// top, in a Tovarek２-like folder or one folder down; loose files sorted by kind), every
// station checked as --check checks it, and only then moved in whole to
// packs/NAME/, replacing an earlier install of the same name. A pack none of whose
// stations loads installs nothing unless forced. Blocking file work; any one thread.
#include <filesystem>
#include <string>
#include <vector>

#include "station/station_check.h"

struct StationVerdict {
  std::string station;  // its file name
  bool loads = false;
  std::vector<StationFinding> findings;
};

struct InstallReport {
  std::string pack;  // its name under packs/
  std::filesystem::path folder;
  std::vector<StationVerdict> stations;
  std::vector<std::string> skipped;  // entries left out, with why
  bool installed = false;
  bool replaced = false;  // an earlier install of the same name was replaced

  // Each station as loads or does not load with its findings, then what was done.
  std::string text() const;
};

// The name a pack installs under: the archive's or folder's name without its endings.
std::string packName(const std::filesystem::path& source);

// Throws PackError naming the archive when it is refused; nothing is left behind then.
InstallReport installPack(const std::filesystem::path& source,
                          const std::filesystem::path& userFolder, bool force);
// Throws PackError when no pack of that name is installed.
void uninstallPack(const std::string& name, const std::filesystem::path& userFolder);
