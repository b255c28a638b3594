#include "gui/station_files.h"

#include <set>

#include "platform/load_error.h"
#include "platform/program_folder.h"
#include "record/named_files.h"
#include "record/station_file.h"

std::vector<std::filesystem::path> stationFiles(const ProgramFolder& folder,
                                                const std::string& stationName) {
  std::vector<std::filesystem::path> files;
  std::set<std::string> seen;
  auto add = [&](const std::string& rel) {
    if (seen.insert(rel).second) files.push_back(folder.resolve(rel));
  };
  try {
    add(folder.relativePath(ProgramFolder::kStationFolder, stationName, "", "a watched file"));
  } catch (const LoadError&) {
  }
  StationRecord record;
  try {
    ReadStationFile(folder, stationName, record);
  } catch (const std::exception&) {
    // Values read before the fault are in the record; they are watched all the same.
  }
  for (const NamedFile& file : namedFiles(record)) {
    if (file.unused()) continue;
    try {
      add(namedFilePath(folder, file));
    } catch (const LoadError&) {
      // A name that leads outside the program folder is never read, so never watched.
    }
  }
  return files;
}
