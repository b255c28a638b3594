#pragma once
// Every file a station names, listed once, in the order a load reads them: the 164 sounds
// in the order their voices are made, then the front picture, the period backgrounds, the
// train pictures (closed, and open where the train has one), the overlays and the board
// rows' type cells. The load, the checker and the boards all take their paths from here.
// Pure; any thread.
#include <string>
#include <string_view>
#include <vector>

#include "record/station_record.h"
#include "record/station_voices.h"

class ProgramFolder;

// What a named file is for.
enum class NamedFileRole {
  Sound,            // a voice: a train's, a period's, or the board sound
  FrontPicture,     // copied in front of the trains
  PeriodPicture,    // a period's background
  TrainPicture,     // a train with its doors closed
  OpenDoorPicture,  // the same train with its doors open
  OverlayPicture,   // a fixed masked picture
  RowPicture,       // the type cell of a train's board row
};

struct NamedFile {
  int valueNumber = 0;         // the value naming it, 1..958; 0 for the board sound
  std::string_view folder;     // "駅素材", "駅サウンド", or "" for the program folder
  std::string name;            // as the value holds it
  std::string_view suffix;     // "開" for the open-door picture, else ""
  std::string_view extension;  // ".bmp" or ".wav"
  NamedFileRole role = NamedFileRole::Sound;
  int item = -1;     // train, period or overlay number; -1 for one of its own
  VoiceOwner owner;  // whose voice, for a sound

  // An empty name leaves this place unused: no picture is drawn there, no sound plays.
  // The front picture, the period backgrounds and the board sound are always needed.
  bool mayBeUnused() const;
  bool unused() const { return name.empty() && mayBeUnused(); }
  // "train 7 arrivalSound, value 217", or "the board sound".
  std::string describe() const;
};

// Every file `record` names, an unused place included (see NamedFile::unused).
std::vector<NamedFile> namedFiles(const StationRecord& record);

// The program-folder path ("駅素材/train7.bmp") of a file that is not unused. Throws
// LoadError when the name leads outside the program folder.
std::string namedFilePath(const ProgramFolder& folder, const NamedFile& file);
