#include "station/station_check.h"

#include <cmath>
#include <map>
#include <sstream>

#include "engine/seconds_of_day.h"
#include "platform/bmp_reader.h"
#include "platform/load_error.h"
#include "platform/memory_budget.h"
#include "platform/program_folder.h"
#include "platform/wave_loader.h"
#include "record/station_fields.h"
#include "record/station_file.h"

namespace {

// The value number of a train's field.
int trainValue(int k, TrainField field) {
  return valueNumber(field, k);
}

// The board sound is named by the program, not by a value of the file.
std::string describe(int n) {
  return n == 0 ? "the board sound" : describeValue(n);
}

// The last departure that a pass still sees the train away from the platform and home.
constexpr double kLastDepartureSentHome = 23 * 3600 + 58 * 60 + 29;

std::string hhmmss(const TimeTriple& t) {
  std::ostringstream out;
  out << t.hours << ":" << t.minutes << ":" << t.seconds;
  return out.str();
}

class Checker {
 public:
  Checker(const ProgramFolder& folder, std::vector<StationFinding>& out)
      : folder_(folder), out_(out) {}

  void error(int n, const std::string& what) {
    out_.push_back({true, n, describe(n) + ": " + what});
  }
  void warn(int n, const std::string& what) {
    out_.push_back({false, n, describe(n) + ": " + what});
  }

  // Resolves and decodes one named file once, however many values name it; every value
  // naming a broken file gets its line, so mending one typo leaves no other unreported.
  template <typename Decode>
  const Surface* file(int n, std::string_view folderName, const std::string& name,
                      std::string_view suffix, std::string_view extension, Decode decode) {
    std::string rel;
    try {
      rel = folder_.relativePath(folderName, name + std::string(suffix), extension, describe(n));
    } catch (const LoadError& e) {
      out_.push_back({true, n, e.what()});
      return nullptr;
    }
    auto [it, fresh] = seen_.try_emplace(rel);
    Seen& seen = it->second;
    if (fresh) {
      const std::filesystem::path path = folder_.resolve(rel);
      try {
        seen.decoded = decode(path);
      } catch (const LoadError& e) {
        seen.why = e.what();
      } catch (const std::bad_alloc&) {
        seen.why = "cannot read " + path.string() + ": not enough memory to decode it";
      } catch (const std::exception& e) {
        seen.why = "cannot read " + path.string() + ": " + e.what();
      }
    }
    if (!seen.why.empty()) error(n, seen.why);
    if (!seen.decoded.warning.empty()) warn(n, seen.decoded.warning);
    return seen.decoded.bitmap ? &*seen.decoded.bitmap : nullptr;
  }

  const Surface* picture(int n, std::string_view folderName, const std::string& name,
                         std::string_view suffix = "") {
    return file(n, folderName, name, suffix, ".bmp", [this](const std::filesystem::path& p) {
      return Decoded{loadBmp(p, &budget_), {}};
    });
  }
  void sound(int n, std::string_view folderName, const std::string& name) {
    file(n, folderName, name, "", ".wav", [this](const std::filesystem::path& p) {
      WaveNotes notes;
      const auto samples = loadWave(p, &notes, &budget_);
      // The samples are not kept; only what they cost stays counted, as in a load.
      (void)samples;
      const std::string note = describeWaveNotes(notes);
      return Decoded{std::nullopt, note.empty() ? note : p.string() + ": " + note};
    });
  }

 private:
  struct Decoded {
    std::optional<Surface> bitmap;
    std::string warning;  // what loads but will not sound as meant (an empty or cut sound)
  };
  struct Seen {
    Decoded decoded;
    std::string why;  // why the file could not be had; empty when it could
  };
  const ProgramFolder& folder_;
  std::vector<StationFinding>& out_;
  std::map<std::string, Seen> seen_;
  // The same limit a load has on what a station's pictures and sounds may take.
  MemoryBudget budget_;
};

void checkTime(Checker& c, int n, const TimeTriple& t, const char* what) {
  const double s = secondsOfDay(t);
  if (s < 0 || s >= 86400)
    c.warn(n, std::string(what) + " " + hhmmss(t) +
                  " lies outside 00:00:00..23:59:59 and never comes");
  else if (s != std::floor(s))
    c.warn(n, std::string(what) + " " + hhmmss(t) +
                  " is not a whole second of the day; the once-a-second tests never meet it");
}

}  // namespace

std::string StationFinding::line() const {
  return (error ? "error: " : "warning: ") + message;
}

bool StationWouldLoad(const std::vector<StationFinding>& findings) {
  for (const StationFinding& f : findings)
    if (f.error) return false;
  return true;
}

namespace {

std::vector<StationFinding> checkStation(const ProgramFolder& folder, const std::string& name,
                                         std::vector<StationFinding>& out) {
  StationRecord r;
  std::vector<StationFileNote> notes, overflows;
  try {
    ReadStationFile(folder, name, r, &notes, &overflows);
  } catch (const LoadError& e) {
    for (const StationFileNote& note : notes)
      out.push_back({false, note.valueNumber, note.message});
    out.push_back({true, 0, e.what()});
    return out;
  }
  for (const StationFileNote& o : overflows) out.push_back({true, o.valueNumber, o.message});
  for (const StationFileNote& note : notes) {
    const bool misplaced = note.kind == StationFileNote::Kind::TextInNumber;
    out.push_back({false, note.valueNumber,
                   misplaced ? note.message + "; probably a value is missing or extra before it"
                             : note.message});
  }

  Checker c(folder, out);
  const auto sounds = ProgramFolder::kSoundFolder;
  const auto pictures = ProgramFolder::kPictureFolder;
  for (int k = 0; k < kTrainCount; ++k) {
    const TrainEntry& t = r.trains[k];
    c.sound(trainValue(k, TrainField::arrivalSound), sounds, t.arrivalSound);
    c.sound(trainValue(k, TrainField::preDepartureSound), sounds, t.preDepartureSound);
    c.sound(trainValue(k, TrainField::approachSound), sounds, t.approachSound);
    c.sound(trainValue(k, TrainField::bellSound), sounds, t.bellSound);
    c.sound(trainValue(k, TrainField::bellStopSound), sounds, t.bellStopSound);
  }
  for (int p = 0; p < 3; ++p)
    c.sound(valueNumber(PeriodField::periodSound, p), sounds, r.periods[p].periodSound);
  c.sound(0, "", std::string(ProgramFolder::kBoardSoundName));
  c.picture(valueNumber(SingleField::frontPicture), "", r.frontPicture);
  for (int p = 0; p < 3; ++p)
    c.picture(valueNumber(PeriodField::periodPicture, p), pictures, r.periods[p].periodPicture);
  for (int o = 0; o < 6; ++o)
    c.picture(valueNumber(OverlayField::overlayPicture, o), pictures, r.overlays[o].overlayPicture);

  for (int k = 0; k < kTrainCount; ++k) {
    const TrainEntry& t = r.trains[k];
    c.picture(trainValue(k, TrainField::rowPictureName), pictures, t.rowPictureName);
    const Surface* closed =
        c.picture(trainValue(k, TrainField::pictureName), pictures, t.pictureName);
    const Surface* open = nullptr;
    if (t.hasOpenPicture == 1)
      open = c.picture(trainValue(k, TrainField::pictureName), pictures, t.pictureName,
                       ProgramFolder::kOpenDoorSuffix);
    for (const Surface* s : {closed, open}) {
      if (s && s->width < 2 * t.spriteWidth) {
        c.warn(trainValue(k, TrainField::spriteWidth),
               "the train bitmap is " + std::to_string(s->width) +
                   " pixels wide, less than twice spriteWidth: picture and mask do not both fit");
        break;
      }
    }
    checkTime(c, trainValue(k, TrainField::entryHours), t.entryTime, "entryTime");
    checkTime(c, trainValue(k, TrainField::arrivalHours), t.arrivalTime, "arrivalTime");
    checkTime(c, trainValue(k, TrainField::departureHours), t.departureTime, "departureTime");
    const double t1 = secondsOfDay(t.entryTime), t2 = secondsOfDay(t.arrivalTime),
                 t3 = secondsOfDay(t.departureTime);
    if (t2 < t1)
      c.warn(trainValue(k, TrainField::arrivalHours),
             "arrivalTime " + hhmmss(t.arrivalTime) + " is before entryTime " +
                 hhmmss(t.entryTime) + ": the train arrives before it enters");
    else if (t2 - t1 < 7)
      c.warn(trainValue(k, TrainField::arrivalHours),
             "arrivalTime is less than 7 seconds after entryTime: the train cannot run in");
    if (t3 < t2)
      c.warn(trainValue(k, TrainField::departureHours),
             "departureTime " + hhmmss(t.departureTime) + " is before arrivalTime " +
                 hhmmss(t.arrivalTime) + ": the train departs before it arrives");
    if (t3 >= kLastDepartureSentHome && t3 < 86400)
      c.warn(trainValue(k, TrainField::departureHours),
             "departureTime " + hhmmss(t.departureTime) +
                 " is 23:58:29 or later: the train is never sent home and stays in view");
    if (t.hasOpenPicture != 0 && t.hasOpenPicture != 1)
      c.warn(
          trainValue(k, TrainField::hasOpenPicture),
          "hasOpenPicture is " + std::to_string(t.hasOpenPicture) + "; only 0 or 1 mean anything");
    if (t.doorsOpen == 1 && t.hasOpenPicture != 1)
      c.warn(trainValue(k, TrainField::doorsOpen),
             "doorsOpen is 1 but the train has no open-door picture: its doors stay shut");
  }
  for (int p = 0; p < 3; ++p)
    checkTime(c, valueNumber(PeriodField::startHours, p), r.periods[p].periodStart, "periodStart");
  for (int p = 0; p + 1 < 3; ++p)
    if (secondsOfDay(r.periods[p].periodStart) >= secondsOfDay(r.periods[p + 1].periodStart))
      c.warn(valueNumber(PeriodField::startHours, p + 1),
             "period " + std::to_string(p + 1) + " starts no later than period " +
                 std::to_string(p) + ": the periods are out of order");
  for (int b = 0; b < kBoardCount; ++b)
    for (int j = 0; j + 1 < kTrainsPerBoard; ++j) {
      const int k = b * kTrainsPerBoard + j;
      if (secondsOfDay(r.trains[k].departureTime) > secondsOfDay(r.trains[k + 1].departureTime))
        c.warn(trainValue(k + 1, TrainField::departureHours),
               "train " + std::to_string(k + 1) + " departs before train " + std::to_string(k) +
                   " of the same board: the board's departures are out of order");
    }
  return out;
}

}  // namespace

// Whatever goes wrong while checking is itself a finding: the checker never aborts.
std::vector<StationFinding> CheckStation(const ProgramFolder& folder, const std::string& name) {
  std::vector<StationFinding> out;
  try {
    return checkStation(folder, name, out);
  } catch (const std::bad_alloc&) {
    out.push_back({true, 0, "the check of " + name + " stopped: not enough memory"});
  } catch (const std::exception& e) {
    out.push_back({true, 0, "the check of " + name + " stopped: " + e.what()});
  }
  return out;
}
