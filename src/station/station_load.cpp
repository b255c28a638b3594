#include "station/station_load.h"

#include <algorithm>

#include "platform/bitmap_cache.h"
#include "platform/load_error.h"
#include "platform/memory_budget.h"
#include "platform/program_folder.h"
#include "platform/sound_cache.h"
#include "record/station_fields.h"
#include "record/station_file.h"

namespace {

class Stager {
 public:
  Stager(const ProgramFolder& folder, StagedStation& staged) : folder_(folder), s_(staged) {}

  void sound(const VoiceOwner& owner, std::string_view folderName, const std::string& name,
             const std::string& what) {
    const std::string rel = folder_.relativePath(folderName, name, ".wav", what);
    const std::filesystem::path path = folder_.resolve(rel);
    try {
      s_.voices.push_back({owner, sounds_.get(path)});
      read(path);
    } catch (const LoadError& e) {
      throw LoadError(std::string(e.what()) + " (" + what + ")");
    } catch (const std::bad_alloc&) {
      throw LoadError("cannot read the sound " + path.string() + ": not enough memory (" + what +
                      ")");
    }
  }

  std::string picture(std::string_view folderName, const std::string& name, std::string_view suffix,
                      const std::string& what) {
    const std::string rel =
        folder_.relativePath(folderName, name + std::string(suffix), ".bmp", what);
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

StagedStation StageStation(const ProgramFolder& folder, const std::string& name) {
  StagedStation staged;
  ReadStationFile(folder, name, staged.record);
  staged.files.push_back(
      folder.resolve(folder.relativePath(ProgramFolder::kStationFolder, name, "", "the station")));
  StationRecord& r = staged.record;
  Stager stage(folder, staged);
  const auto sounds = ProgramFolder::kSoundFolder;
  const auto pictures = ProgramFolder::kPictureFolder;

  // A train's sound of one role, named by its value of the station file.
  auto trainSound = [&](int k, VoiceRole role, TrainField field, const std::string& name) {
    stage.sound({role, k, -1}, sounds, name, describeValue(valueNumber(field, k)));
  };
  // The sounds in the order their voices are made: arrival and pre-departure, then
  // approach, first for the trains of boards 0 and 1, then for boards 2 and 3.
  for (int half = 0; half < 2; ++half) {
    for (int k = 16 * half; k < 16 * half + 16; ++k) {
      trainSound(k, VoiceRole::arrivalSound, TrainField::arrivalSound, r.trains[k].arrivalSound);
      trainSound(k, VoiceRole::preDepartureSound, TrainField::preDepartureSound,
                 r.trains[k].preDepartureSound);
    }
    for (int k = 16 * half; k < 16 * half + 16; ++k)
      trainSound(k, VoiceRole::approachSound, TrainField::approachSound, r.trains[k].approachSound);
  }
  for (int p = 0; p < kPeriodCount; ++p)
    stage.sound({VoiceRole::periodSound, -1, p}, sounds, r.periods[p].periodSound,
                describeValue(valueNumber(PeriodField::periodSound, p)));
  stage.sound({VoiceRole::boardSound, -1, -1}, "", std::string(ProgramFolder::kBoardSoundName),
              "the board sound");
  for (int k = 0; k < kTrainCount; ++k) {
    trainSound(k, VoiceRole::bellSound, TrainField::bellSound, r.trains[k].bellSound);
    trainSound(k, VoiceRole::bellStopSound, TrainField::bellStopSound, r.trains[k].bellStopSound);
  }

  // Every bitmap the station can show, so that no pass ever has to read a file.
  staged.frontPath =
      stage.picture("", r.frontPicture, "", describeValue(valueNumber(SingleField::frontPicture)));
  for (int p = 0; p < 3; ++p)
    staged.periodPaths[p] =
        stage.picture(pictures, r.periods[p].periodPicture, "",
                      describeValue(valueNumber(PeriodField::periodPicture, p)));
  for (int k = 0; k < kTrainCount; ++k) {
    TrainEntry& t = r.trains[k];
    const std::string what = describeValue(valueNumber(TrainField::pictureName, k));
    t.closedPicture = stage.picture(pictures, t.pictureName, "", what);
    // Only a train that says it has one gets an open-door picture; any other value must
    // not keep a previous station's picture.
    t.openPicture.clear();
    if (t.hasOpenPicture == 1)
      t.openPicture =
          stage.picture(pictures, t.pictureName, ProgramFolder::kOpenDoorSuffix,
                        what + ", with \"" + std::string(ProgramFolder::kOpenDoorSuffix) + "\"");
  }
  for (int o = 0; o < 6; ++o)
    staged.overlayPaths[o] =
        stage.picture(pictures, r.overlays[o].overlayPicture, "",
                      describeValue(valueNumber(OverlayField::overlayPicture, o)));
  for (int k = 0; k < kTrainCount; ++k)
    staged.rowPaths[k] = stage.picture(pictures, r.trains[k].rowPictureName, "",
                                       describeValue(valueNumber(TrainField::rowPictureName, k)));
  return staged;
}
