#include "gui/station_files.h"

#include <set>
#include <variant>

#include "platform/load_error.h"
#include "platform/program_folder.h"
#include "record/station_fields.h"
#include "record/station_file.h"

namespace {

std::string_view folderOf(NamedFolder f) {
  switch (f) {
    case NamedFolder::Pictures: return ProgramFolder::kPictureFolder;
    case NamedFolder::Sounds: return ProgramFolder::kSoundFolder;
    case NamedFolder::ProgramFolder:
    case NamedFolder::None: break;
  }
  return "";
}

}  // namespace

std::vector<std::filesystem::path> stationFiles(const ProgramFolder& folder,
                                                const std::string& stationName) {
  std::vector<std::filesystem::path> files;
  std::set<std::string> seen;
  auto add = [&](std::string_view in, const std::string& name, std::string_view extension) {
    try {
      const std::string rel = folder.relativePath(in, name, extension, "a watched file");
      if (seen.insert(rel).second) files.push_back(folder.resolve(rel));
    } catch (const LoadError&) {
      // A name that leads outside the program folder is never read, so never watched.
    }
  };
  add(ProgramFolder::kStationFolder, stationName, "");
  StationRecord record;
  try {
    ReadStationFile(folder, stationName, record);
  } catch (const std::exception&) {
    // Values read before the fault are in the record; they are watched all the same.
  }
  for (int n = 1; n <= kStationFileValues; ++n) {
    const FieldSpec& field = *fileValue(n).field;
    if (field.folder == NamedFolder::None) continue;
    const ValueRef value = bindValue(record, n);
    const auto* name = std::get_if<std::string*>(&value);
    if (!name) continue;
    const std::string_view extension = field.folder == NamedFolder::Sounds ? ".wav" : ".bmp";
    add(folderOf(field.folder), **name, extension);
  }
  for (const TrainEntry& t : record.trains)
    if (t.hasOpenPicture == 1)
      add(ProgramFolder::kPictureFolder,
          t.pictureName + std::string(ProgramFolder::kOpenDoorSuffix), ".bmp");
  add("", std::string(ProgramFolder::kBoardSoundName), ".wav");
  return files;
}
