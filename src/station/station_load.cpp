#include "station/station_load.h"

#include <algorithm>

#include "platform/bitmap_cache.h"
#include "platform/load_error.h"
#include "platform/memory_budget.h"
#include "platform/program_folder.h"
#include "platform/sound_cache.h"
#include "record/named_files.h"
#include "record/station_file.h"

namespace {

class Stager {
 public:
  Stager(const ProgramFolder& folder, StagedStation& staged) : folder_(folder), s_(staged) {}

  void sound(const NamedFile& file) {
    const std::string rel = namedFilePath(folder_, file);
    const std::string what = file.describe();
    const std::filesystem::path path = folder_.resolve(rel);
    try {
      s_.voices.push_back({file.owner, sounds_.get(path)});
      read(path);
    } catch (const LoadError& e) {
      throw LoadError(std::string(e.what()) + " (" + what + ")");
    } catch (const std::bad_alloc&) {
      throw LoadError("cannot read the sound " + path.string() + ": not enough memory (" + what +
                      ")");
    }
  }

  // Decodes every file the station names at once, on every core, after checking the
  // station's budget from their headers; stage() then finds each in its cache. A name that
  // cannot be resolved or a file that does not decode is left for stage() to report in the
  // load's order.
  void prefetch(const std::vector<NamedFile>& files) {
    std::vector<PrefetchRequest> sounds, pictures;
    for (const NamedFile& file : files) {
      if (file.unused()) continue;
      try {
        const std::filesystem::path path = folder_.resolve(namedFilePath(folder_, file));
        (file.role == NamedFileRole::Sound ? sounds : pictures).push_back({path, file.describe()});
      } catch (const LoadError&) {
      }
    }
    sounds_.prefetch(sounds);
    bitmaps_.prefetch(pictures);
  }

  // The program-folder path of the picture, decoded once however many values name it.
  std::string picture(const NamedFile& file) {
    const std::string rel = namedFilePath(folder_, file);
    const std::string what = file.describe();
    auto& bitmap = s_.bitmaps[rel];
    if (!bitmap) {
      const std::filesystem::path path = folder_.resolve(rel);
      try {
        bitmap = bitmaps_.get(path);
        read(path);
      } catch (const LoadError& e) {
        s_.bitmaps.erase(rel);
        throw LoadError(std::string(e.what()) + " (" + what + ")");
      } catch (const std::bad_alloc&) {
        s_.bitmaps.erase(rel);
        throw LoadError("cannot read the picture " + path.string() + ": not enough memory (" +
                        what + ")");
      }
    }
    return rel;
  }

 private:
  void read(const std::filesystem::path& path) {
    if (std::find(s_.files.begin(), s_.files.end(), path) == s_.files.end())
      s_.files.push_back(path);
  }

  // Decoded once per file on disk, however many values name it or however they spell it.
  const ProgramFolder& folder_;
  StagedStation& s_;
  // One budget for all the station's pictures and sounds, so no station can take more
  // memory than any station needs.
  std::shared_ptr<MemoryBudget> budget_ = std::make_shared<MemoryBudget>();
  BitmapCache bitmaps_{budget_};
  SoundCache sounds_{budget_};
};

}  // namespace

StagedStation stageStation(const ProgramFolder& folder, const std::string& name) {
  StagedStation staged;
  ReadStationFile(folder, name, staged.record);
  staged.files.push_back(
      folder.resolve(folder.relativePath(ProgramFolder::kStationFolder, name, "", "the station")));
  StationRecord& r = staged.record;
  Stager stage(folder, staged);
  // Every sound and every bitmap the station can play or show, so that no pass ever has to
  // read a file; an unused place stays without a voice or a picture.
  const std::vector<NamedFile> files = namedFiles(r);
  stage.prefetch(files);
  for (const NamedFile& file : files) {
    if (file.unused()) continue;
    if (file.role == NamedFileRole::Sound) {
      stage.sound(file);
      continue;
    }
    const std::string path = stage.picture(file);
    switch (file.role) {
      case NamedFileRole::FrontPicture: staged.frontPath = path; break;
      case NamedFileRole::PeriodPicture: staged.periodPaths[file.item] = path; break;
      case NamedFileRole::TrainPicture: r.trains[file.item].closedPicture = path; break;
      case NamedFileRole::OpenDoorPicture: r.trains[file.item].openPicture = path; break;
      case NamedFileRole::OverlayPicture: staged.overlayPaths[file.item] = path; break;
      case NamedFileRole::RowPicture: staged.rowPaths[file.item] = path; break;
      case NamedFileRole::Sound: break;
    }
  }
  return staged;
}
