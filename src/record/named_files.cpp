/*
 * Builds the list of every file a StationRecord names. Each entry carries the value number it
 * comes from (through valueNumber), its folder, name, suffix, extension, role and item, and for
 * sounds its voice owner. mayBeUnused and unused tell which empty names are allowed, and describe
 * names an entry for messages. namedFilePath hands that description, along with the name, to
 * ProgramFolder::relativePath.
 */
#include "record/named_files.h"

#include "platform/program_folder.h"
#include "record/station_fields.h"

// Keyed on value number 0, which only the board sound has; every other sound may be left empty.
// The final return only covers a role outside the enum.
bool NamedFile::mayBeUnused() const {
  switch (role) {
    case NamedFileRole::Sound: return valueNumber != 0;
    case NamedFileRole::TrainPicture:
    case NamedFileRole::OpenDoorPicture:
    case NamedFileRole::OverlayPicture:
    case NamedFileRole::RowPicture: return true;
    case NamedFileRole::FrontPicture:
    case NamedFileRole::PeriodPicture: return false;
  }
  return false;
}

// For example, a train's open-door picture reads as its pictureName value's description followed
// by , with "開".
std::string NamedFile::describe() const {
  std::string what = valueNumber == 0 ? "the board sound" : describeValue(valueNumber);
  if (!suffix.empty()) what += ", with \"" + std::string(suffix) + "\"";
  return what;
}

std::vector<NamedFile> namedFiles(const StationRecord& r) {
  std::vector<NamedFile> files;
  // Only a capacity hint; push_back grows past it if needed.
  files.reserve(kTrainCount * 8 + 16);
  const auto sounds = ProgramFolder::kSoundFolder;
  const auto pictures = ProgramFolder::kPictureFolder;
  const auto sound = [&](int n, std::string_view folder, const std::string& name,
                         VoiceOwner owner) {
    // The board sound has neither a train nor a period, so its item is -1.
    const int item = owner.train >= 0 ? owner.train : owner.period;
    files.push_back({n, folder, name, "", ".wav", NamedFileRole::Sound, item, owner});
  };
  const auto picture = [&](int n, std::string_view folder, const std::string& name,
                           std::string_view suffix, NamedFileRole role, int item) {
    files.push_back({n, folder, name, suffix, ".bmp", role, item, VoiceOwner{}});
  };
  const auto trainSound = [&](int k, VoiceRole role, TrainField field, const std::string& name) {
    sound(valueNumber(field, k), sounds, name, {role, k, -1});
  };
  // The voices are made in this order: arrival and pre-departure, then approach, first for
  // the trains of boards 0 and 1, then for boards 2 and 3; the periods; the board sound;
  // the bells.
  for (int half = 0; half < 2; ++half) {
    // Per train, arrival comes before pre-departure; the approaches then follow as a run of their
    // own for the same sixteen trains.
    for (int k = 16 * half; k < 16 * half + 16; ++k) {
      trainSound(k, VoiceRole::arrivalSound, TrainField::arrivalSound, r.trains[k].arrivalSound);
      trainSound(k, VoiceRole::preDepartureSound, TrainField::preDepartureSound,
                 r.trains[k].preDepartureSound);
    }
    for (int k = 16 * half; k < 16 * half + 16; ++k)
      trainSound(k, VoiceRole::approachSound, TrainField::approachSound, r.trains[k].approachSound);
  }
  for (int p = 0; p < kPeriodCount; ++p)
    sound(valueNumber(PeriodField::periodSound, p), sounds, r.periods[p].periodSound,
          {VoiceRole::periodSound, -1, p});
  // The board sound's name is fixed by ProgramFolder rather than read from the record, and its
  // folder is the program folder itself.
  sound(0, "", std::string(ProgramFolder::kBoardSoundName), {VoiceRole::boardSound, -1, -1});
  for (int k = 0; k < kTrainCount; ++k) {
    trainSound(k, VoiceRole::bellSound, TrainField::bellSound, r.trains[k].bellSound);
    trainSound(k, VoiceRole::bellStopSound, TrainField::bellStopSound, r.trains[k].bellStopSound);
  }

  // The front picture also comes from the program folder, not from the picture folder.
  picture(valueNumber(SingleField::frontPicture), "", r.frontPicture, "",
          NamedFileRole::FrontPicture, -1);
  for (int p = 0; p < kPeriodCount; ++p)
    picture(valueNumber(PeriodField::periodPicture, p), pictures, r.periods[p].periodPicture, "",
            NamedFileRole::PeriodPicture, p);
  for (int k = 0; k < kTrainCount; ++k) {
    const TrainEntry& t = r.trains[k];
    // The closed and open-door pictures share this value number and name; only the suffix tells
    // them apart.
    const int n = valueNumber(TrainField::pictureName, k);
    picture(n, pictures, t.pictureName, "", NamedFileRole::TrainPicture, k);
    // Only a train that says it has one has an open-door picture.
    if (t.hasOpenPicture == 1)
      picture(n, pictures, t.pictureName, ProgramFolder::kOpenDoorSuffix,
              NamedFileRole::OpenDoorPicture, k);
  }
  for (int o = 0; o < static_cast<int>(r.overlays.size()); ++o)
    picture(valueNumber(OverlayField::overlayPicture, o), pictures, r.overlays[o].overlayPicture,
            "", NamedFileRole::OverlayPicture, o);
  for (int k = 0; k < kTrainCount; ++k)
    picture(valueNumber(TrainField::rowPictureName, k), pictures, r.trains[k].rowPictureName, "",
            NamedFileRole::RowPicture, k);
  return files;
}

// The suffix joins the name before the extension: pictureName train7 with 開 gives 駅素材/train7開.bmp.
std::string namedFilePath(const ProgramFolder& folder, const NamedFile& f) {
  return folder.relativePath(f.folder, f.name + std::string(f.suffix), f.extension, f.describe());
}
