/*
 * Checks a station file and collects findings (errors, warnings and unused places), each placed at
 * the line and column of the value it concerns. The inner checkStation reads the bytes, lays them
 * out as positioned values and stops early on a file whose values have shifted. Otherwise it
 * reports the reader's notes, fractional integers, every named file through Checker, each used
 * train's times, the period order and each board's ring. Checker appends to the shared findings
 * list and keeps the state that limits repeats: size warnings per width value, mask scans per
 * file, and a decoding budget. The public checkStation turns any exception into a finding;
 * stationWouldLoad then reads the list.
 */
#include "station/station_check.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "engine/seconds_of_day.h"
#include "engine/standing_place.h"
#include "platform/bmp_reader.h"
#include "platform/decode_error.h"
#include "platform/load_error.h"
#include "platform/memory_budget.h"
#include "platform/program_folder.h"
#include "platform/sound_file_kind.h"
#include "platform/wave_loader.h"
#include "record/named_files.h"
#include "record/station_fields.h"
#include "record/station_file.h"

namespace {

// The value number of train k's field, so a finding points at that value in the file.
int trainValue(int k, TrainField field) {
  return valueNumber(field, k);
}

// The board sound is named by the program, not by a value of the file.
std::string describe(int n) {
  return n == 0 ? "the board sound" : describeValue(n);
}

// The last departure that a pass still sees the train away from the platform and home.
constexpr double kLastDepartureSentHome = 23 * 3600 + 58 * 60 + 29;

// "06:58:00", and "06:58:00.5" for a time between two seconds.
std::string hhmmss(const TimeTriple& t) {
  // Values that are not a clock time are written raw: negative, 100 hours or more, fractional
  // hours or minutes, or negative minutes or seconds. Hours 24 to 99 are still formatted, so a
  // time past midnight shows as, say, 25:00:00.
  const double s = secondsOfDay(t);
  if (s < 0 || s >= 100 * 3600 || t.hours != std::floor(t.hours) ||
      t.minutes != std::floor(t.minutes) || t.minutes < 0 || t.seconds < 0) {
    std::ostringstream out;  // written as the file has it, when it is no clock time
    out << t.hours << ":" << t.minutes << ":" << t.seconds;
    return out.str();
  }
  const int whole = static_cast<int>(std::floor(s));
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
  std::string out = text;
  // A fraction is appended without its leading zero: s = 25080.5 gives "06:58:00" and "%.3g" of
  // 0.5 gives "0.5", cut to ".5".
  if (s != whole) {
    std::snprintf(text, sizeof text, "%.3g", s - whole);
    out += std::string(text).substr(1);
  }
  return out;
}

// "8-31" for a run of numbers, "3, 5" otherwise.
std::string numberRuns(const std::vector<int>& items) {
  std::string out;
  // j walks to the end of a run of consecutive numbers. A run of two is written as a pair, a
  // longer one as a range: [3, 5, 8, 9, 10] gives "3, 5, 8-10" and [8, 9] gives "8, 9".
  for (std::size_t i = 0; i < items.size();) {
    std::size_t j = i;
    while (j + 1 < items.size() && items[j + 1] == items[j] + 1) ++j;
    if (!out.empty()) out += ", ";
    out += std::to_string(items[i]);
    if (j > i) out += (j == i + 1 ? ", " : "-") + std::to_string(items[j]);
    i = j + 1;
  }
  return out;
}

// A train whose picture is left unused is no train at all: its times and motion mean
// nothing.
bool unusedTrain(const TrainEntry& t) {
  // checkTrain, checkRing and standingTable all skip such trains.
  return t.pictureName.empty();
}

// Holds the findings list and the file's layout, adds findings with their place, and checks every
// named file.
class Checker {
 public:
  Checker(const ProgramFolder& folder, std::string file, const StationFileLayout& layout,
          std::vector<StationFinding>& out)
      : folder_(folder), file_(std::move(file)), layout_(layout), out_(out) {}

  // `at` places a finding at a value other than the one it names; by default it is placed at n. An
  // n outside the layout, such as 0, leaves line and column 0, and line() then prints no place.
  void add(bool error, int n, const std::string& what, int at = -1) {
    StationFinding f{error, n, what, false, file_, 0, 0};
    place(f, at < 0 ? n : at);
    out_.push_back(std::move(f));
  }
  void error(int n, const std::string& what) { add(true, n, describe(n) + ": " + what); }
  void warn(int n, const std::string& what) { add(false, n, describe(n) + ": " + what); }
  // An unused place gets no describe() prefix, since its message names its own field and items.
  void unused(int n, const std::string& what) {
    StationFinding f{false, n, what, true, file_, 0, 0};
    place(f, n);
    out_.push_back(std::move(f));
  }
  // Value numbers count from 1; the layout stores them from 0.
  void place(StationFinding& f, int n) const {
    if (n >= 1 && n <= static_cast<int>(layout_.values.size())) {
      f.atLine = layout_.values[n - 1].line;
      f.atColumn = layout_.values[n - 1].column;
    }
  }

  // Every named file: decoded once, however many values name it, and told about once,
  // naming every value that names it.
  void files(const StationRecord& r) {
    // Files are sorted in one pass. Unused places are grouped by role and field name, while
    // open-door pictures are never reported as unused. An empty required name and a path error
    // become errors. Every other file is grouped by its relative path, so a file named by several
    // values is decoded once.
    std::vector<std::string> order;  // paths in the order first named
    std::map<std::string, std::vector<NamedFile>> users;
    std::map<std::pair<NamedFileRole, std::string>, std::vector<NamedFile>> unusedPlaces;
    std::vector<std::pair<NamedFileRole, std::string>> unusedOrder;
    for (const NamedFile& f : namedFiles(r)) {
      if (f.unused()) {
        const std::string field = fileValue(f.valueNumber).field->name;
        const auto key = std::make_pair(f.role, field);
        if (f.role == NamedFileRole::OpenDoorPicture) continue;
        if (!unusedPlaces.count(key)) unusedOrder.push_back(key);
        unusedPlaces[key].push_back(f);
        continue;
      }
      if (f.name.empty()) {
        error(f.valueNumber, "is empty, but the station cannot do without this picture");
        continue;
      }
      std::string rel;
      try {
        rel = namedFilePath(folder_, f);
      } catch (const LoadError& e) {
        add(true, f.valueNumber, e.what());
        continue;
      }
      if (!users.count(rel)) order.push_back(rel);
      users[rel].push_back(f);
    }
    // The station's budget, checked from the files' headers before anything is decoded: a
    // station too large to load is told at once, and none of its files is decoded.
    MemoryBudget claims(budget_.limit());
    for (const std::string& rel : order) {
      const NamedFile& first = users[rel].front();
      const std::filesystem::path path = folder_.resolve(rel);
      // The first user's role picks the header reader: a wave header for a sound, a bitmap header
      // otherwise.
      const DecodeClaim claim =
          first.role == NamedFileRole::Sound ? claimWave(path) : claimBmp(path);
      try {
        claims.take(claim.bytes, claim.what);
      } catch (const LoadError& e) {
        add(true, first.valueNumber, first.describe() + ": " + e.what() + alsoNamedBy(users[rel]));
        overBudget_ = true;
        break;
      }
    }
    // Runs even over budget; checkFile then does less.
    for (const std::string& rel : order) checkFile(rel, users[rel], r);
    // One finding per role and field pair, placed at the first place's value, listing every item
    // with numberRuns and adding a plural "s" to the owner when there are several.
    for (const auto& key : unusedOrder) {
      const auto& places = unusedPlaces[key];
      std::vector<int> items;
      for (const NamedFile& f : places) items.push_back(f.item);
      const std::string owner = valueOwner(places.front().valueNumber);
      const bool sound = key.first == NamedFileRole::Sound;
      unused(places.front().valueNumber,
             key.second + " of " + owner + (items.size() > 1 ? "s " : " ") + numberRuns(items) +
                 " is empty: " + (sound ? "no sound plays there" : "no picture is drawn there"));
    }
  }

 private:
  // "; also named by train 1 arrivalSound (value 49, line 4), ..." for the other users.
  std::string alsoNamedBy(const std::vector<NamedFile>& users) const {
    // users[0] is the finding's subject, so only the rest are listed, each with line:column when
    // its value number lies in the layout.
    std::string out;
    for (std::size_t i = 1; i < users.size(); ++i) {
      const int n = users[i].valueNumber;
      out += (i == 1 ? "; also named by " : ", ") + users[i].describe();
      if (n >= 1 && n <= static_cast<int>(layout_.values.size()))
        out += " (" + std::to_string(layout_.values[n - 1].line) + ":" +
               std::to_string(layout_.values[n - 1].column) + ")";
    }
    return out;
  }

  void checkFile(const std::string& rel, const std::vector<NamedFile>& users,
                 const StationRecord& r) {
    const NamedFile& first = users.front();
    const std::filesystem::path path = folder_.resolve(rel);
    const bool sound = first.role == NamedFileRole::Sound;
    const std::string also = alsoNamedBy(users);
    // Every finding about this file sits at its first user's value and ends with the other users.
    const auto say = [&](bool error, const std::string& what) {
      add(error, first.valueNumber, first.describe() + ": " + what + also);
    };
    try {
      if (overBudget_) {
        // Only whether the file is there at all: the station cannot load anyway.
        DecodeError::forFile(sound ? "sound" : "picture", path);
        return;
      }
      if (sound) {
        // A non-empty kind names what the file really is. A failed load of such a file reports
        // that kind instead of the loader's message. A file that loads although it is another kind
        // is only a warning.
        const std::string kind = notAWaveKind(path);
        WaveNotes notes;
        try {
          // Decoding draws on budget_, the same limit a load has.
          loadWave(path, &notes, &budget_);
        } catch (const LoadError& e) {
          say(true, kind.empty() ? e.what()
                                 : "cannot read the sound " + path.string() + ": it is " + kind +
                                       ", not a wave sound");
          return;
        }
        if (!kind.empty()) {
          say(false, path.string() + " is " + kind + " under a .wav name, not a wave sound");
          return;
        }
        const std::string note = describeWaveNotes(notes);
        if (!note.empty()) say(false, path.string() + ": " + note);
        return;
      }
      const Surface bitmap = loadBmp(path, &budget_);
      // One decoded bitmap is checked against each user's sprite size.
      for (const NamedFile& f : users) checkSprite(f, bitmap, rel, r);
    } catch (const LoadError& e) {
      // Each catch turns the failure into an error about this file alone, so the remaining files
      // are still checked.
      say(true, e.what());
    } catch (const std::bad_alloc&) {
      say(true, "cannot read " + path.string() + ": not enough memory to decode it");
    } catch (const std::exception& e) {
      say(true, "cannot read " + path.string() + ": " + e.what());
    }
  }

  // A train or overlay picture: the picture at its left, the mask beside it, both w x h.
  void checkSprite(const NamedFile& f, const Surface& s, const std::string& rel,
                   const StationRecord& r) {
    double w = 0, h = 0;
    int widthValue = 0, heightValue = 0;
    // Sizes and value numbers come from the train or overlay entry; other roles have no
    // picture-and-mask layout and are not checked here.
    if (f.role == NamedFileRole::TrainPicture || f.role == NamedFileRole::OpenDoorPicture) {
      const TrainEntry& t = r.trains[f.item];
      w = t.spriteWidth, h = t.spriteHeight;
      widthValue = trainValue(f.item, TrainField::spriteWidth);
      heightValue = trainValue(f.item, TrainField::spriteHeight);
    } else if (f.role == NamedFileRole::OverlayPicture) {
      const OverlayEntry& o = r.overlays[f.item];
      w = o.overlayWidth, h = o.overlayHeight;
      widthValue = valueNumber(OverlayField::overlayWidth, f.item);
      heightValue = valueNumber(OverlayField::overlayHeight, f.item);
    } else {
      return;
    }
    // A size that does not fit is told once for a train, whether for its closed or its
    // open picture.
    if (!sizeTold_.count(widthValue) && s.width < 2 * w) {
      sizeTold_.insert(widthValue);
      warn(widthValue, rel + " is " + std::to_string(s.width) + " pixels wide, less than twice " +
                           fileValue(widthValue).field->name +
                           ": picture and mask do not both fit");
    }
    // Also keyed on the width value, so a train or overlay gets at most one size warning, width or
    // height.
    if (!sizeTold_.count(widthValue) && s.height < h) {
      sizeTold_.insert(widthValue);
      warn(heightValue, fileValue(heightValue).field->name + std::string(" ") + plainNumber(h) +
                            " is taller than " + rel + ", which is " + std::to_string(s.height) +
                            " pixels high");
    }
    // Scans each file's mask once, however many values name it.
    if (!masksSeen_.insert(rel).second) return;
    // The scan is clipped to the sheet: rows up to the smaller of ph and the height, columns while
    // the mask column pw + x is inside.
    const int pw = static_cast<int>(std::floor(w)), ph = static_cast<int>(std::floor(h));
    std::optional<std::pair<int, int>> grey, showing;
    for (int y = 0; y < std::min(ph, s.height); ++y)
      for (int x = 0; x < pw && pw + x < s.width; ++x) {
        // The mask pixel sits pw to the right of its picture pixel; the top byte is masked off.
        // Only the first pixel of each kind, row by row, is recorded.
        const std::uint32_t mask = s.at(pw + x, y) & 0xFFFFFF;
        if (mask != 0 && mask != 0xFFFFFF && !grey) grey = {{x, y}};
        if (mask == 0xFFFFFF && (s.at(x, y) & 0xFFFFFF) != 0 && !showing) showing = {{x, y}};
      }
    if (grey)
      add(false, f.valueNumber,
          f.describe() + ": the mask of " + rel + " is not pure black and white: at (" +
              std::to_string(pw + grey->first) + ", " + std::to_string(grey->second) + ") it is " +
              colour(s.at(pw + grey->first, grey->second)) +
              "; the background shows through there, mixed with the picture");
    if (showing)
      add(false, f.valueNumber,
          f.describe() + ": " + rel + " is not black under the mask's white: at (" +
              std::to_string(showing->first) + ", " + std::to_string(showing->second) + ") it is " +
              colour(s.at(showing->first, showing->second)) +
              "; that colour is mixed into the background around the picture");
  }

  // The low 24 bits as "#RRGGBB" in upper-case hex: 0xFF808080 gives "#808080".
  static std::string colour(std::uint32_t rgb) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
  }
  // Default stream formatting: 48 gives "48", 48.5 gives "48.5".
  static std::string plainNumber(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
  }

  const ProgramFolder& folder_;
  std::string file_;
  const StationFileLayout& layout_;
  std::vector<StationFinding>& out_;
  std::set<int> sizeTold_;  // by the value number of the width
  // Relative paths whose mask has been scanned.
  std::set<std::string> masksSeen_;
  // The same limit a load has on what a station's pictures and sounds may take.
  MemoryBudget budget_;
  bool overBudget_ = false;  // the headers told that the station cannot fit its budget
};

// At most one warning per time: a time outside the day, such as 25:00:00 (90000 s), is not also
// checked for a fraction; 06:58:00.5 gets the fraction warning.
void checkTime(Checker& c, int n, const TimeTriple& t, const char* what) {
  const double s = secondsOfDay(t);
  if (s < 0 || s >= 86400)
    c.warn(n, std::string(what) + " " + hhmmss(t) +
                  " lies outside 00:00:00..23:59:59 and never comes");
  else if (s != std::floor(s))
    c.warn(n, std::string(what) + " " + hhmmss(t) +
                  " is not a whole second of the day; the once-a-second tests never meet it");
}

// The first value, counted from the start, whose kind does not fit where it stands: where
// a missing or extra value most likely begins to shift the rest.
int firstMisfit(const StationFileLayout& layout) {
  // Only number and integer fields count, and an empty text is not a misfit; 0 means no value
  // stands out.
  for (int n = 1; n <= static_cast<int>(layout.values.size()); ++n) {
    const ValueKind kind = fileValue(n).field->kind;
    const ValuePlace& v = layout.values[n - 1];
    if ((kind == ValueKind::Number || kind == ValueKind::Integer) && !v.text.empty() &&
        !isNumber(v.text))
      return n;
  }
  return 0;
}

std::string shiftHint(const StationFileLayout& layout, int misfit) {
  if (misfit == 0) return "; no value stands out as out of place, so count the values";
  return "; the values most likely begin to shift at " + describeValue(misfit) + ", line " +
         std::to_string(layout.values[misfit - 1].line) + " column " +
         std::to_string(layout.values[misfit - 1].column) + ", which holds the text \"" +
         layout.values[misfit - 1].text + "\" where a number belongs";
}

// The departures of a board in ring order may turn over midnight once; any other step
// back in time is out of order.
void checkRing(Checker& c, const StationRecord& r, int b) {
  // Board b owns trains b * kTrainsPerBoard onward; unused ones leave the ring, and fewer than two
  // leave nothing to order.
  std::vector<int> ring;
  for (int j = 0; j < kTrainsPerBoard; ++j)
    if (!unusedTrain(r.trains[b * kTrainsPerBoard + j])) ring.push_back(b * kTrainsPerBoard + j);
  if (ring.size() < 2) return;
  const auto departure = [&](int k) { return secondsOfDay(r.trains[k].departureTime); };
  std::vector<std::size_t> backs;
  std::size_t midnight = 0;
  double largest = -1;
  // Each step to the next train, wrapping from the last to the first, that goes back in time is a
  // drop; equal times are not. The largest drop is taken as the turn over midnight and excused.
  // With departures 06:00, 12:00, 09:00, there are two 3-hour drops. The strict > excuses the
  // first, so the wrap from 09:00 to 06:00 is warned.
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const double drop = departure(ring[i]) - departure(ring[(i + 1) % ring.size()]);
    if (drop <= 0) continue;
    backs.push_back(i);
    if (drop > largest) largest = drop, midnight = i;
  }
  for (std::size_t i : backs) {
    if (i == midnight) continue;
    const int k = ring[i], next = ring[(i + 1) % ring.size()];
    // The warning points at the later train's departure value.
    c.warn(trainValue(next, TrainField::departureHours),
           "train " + std::to_string(next) + " departs at " + hhmmss(r.trains[next].departureTime) +
               ", before train " + std::to_string(k) + " (" + hhmmss(r.trains[k].departureTime) +
               ") that comes before it on board " + std::to_string(b) +
               "'s ring: the board's departures are out of order");
  }
}

void checkTrain(Checker& c, const StationRecord& r, int k) {
  const TrainEntry& t = r.trains[k];
  checkTime(c, trainValue(k, TrainField::entryHours), t.entryTime, "entryTime");
  checkTime(c, trainValue(k, TrainField::arrivalHours), t.arrivalTime, "arrivalTime");
  checkTime(c, trainValue(k, TrainField::departureHours), t.departureTime, "departureTime");
  // Times are compared as plain seconds of the day.
  const double t1 = secondsOfDay(t.entryTime), t2 = secondsOfDay(t.arrivalTime),
               t3 = secondsOfDay(t.departureTime);
  // else-if: an arrival before entry gets one warning. Entry 06:58:00 and arrival 06:58:05 are 5 s
  // apart, which is under 7, so that pair is warned.
  if (t2 < t1)
    c.warn(trainValue(k, TrainField::arrivalHours),
           "arrivalTime " + hhmmss(t.arrivalTime) + " is before entryTime " + hhmmss(t.entryTime) +
               ": the train arrives before it enters");
  else if (t2 - t1 < 7)
    c.warn(trainValue(k, TrainField::arrivalHours),
           "arrivalTime is less than 7 seconds after entryTime: the train cannot run in");
  if (t3 < t2)
    c.warn(trainValue(k, TrainField::departureHours),
           "departureTime " + hhmmss(t.departureTime) + " is before arrivalTime " +
               hhmmss(t.arrivalTime) + ": the train departs before it arrives");
  // Times of a day or more are left to checkTime's warning.
  if (t3 >= kLastDepartureSentHome && t3 < 86400)
    c.warn(trainValue(k, TrainField::departureHours),
           "departureTime " + hhmmss(t.departureTime) +
               " is 23:58:29 or later: the train is never sent home and stays in view");
  if (t.hasOpenPicture != 0 && t.hasOpenPicture != 1)
    c.warn(trainValue(k, TrainField::hasOpenPicture),
           "hasOpenPicture is " + std::to_string(t.hasOpenPicture) + "; only 0 or 1 mean anything");
  if (t.doorsOpen == 1 && t.hasOpenPicture != 1)
    c.warn(trainValue(k, TrainField::doorsOpen),
           "doorsOpen is 1 but the train has no open-door picture: its doors stay shut");
  if (t.topSpeed == 0)
    c.warn(trainValue(k, TrainField::topSpeed),
           "topSpeed is 0: the train never leaves its home out of view");
}

// An integer written with a fraction is rounded (half to even), which is seldom meant.
void checkFractions(Checker& c, const StationFileLayout& layout) {
  // Only integer fields, and only texts that read as numbers; other texts are left to the reader's
  // notes.
  for (int n = 1; n <= static_cast<int>(layout.values.size()); ++n) {
    if (fileValue(n).field->kind != ValueKind::Integer) continue;
    const std::string& text = layout.values[n - 1].text;
    if (text.empty() || !isNumber(text)) continue;
    const double d = std::strtod(text.c_str(), nullptr);
    // With the default rounding mode, "2.5" reads as 2 and "3.5" as 4. Values outside
    // -32768..32767 are left out of this warning.
    const double whole = std::nearbyint(d);
    if (d != whole && whole >= -32768 && whole <= 32767)
      c.warn(n, "holds " + text + ", a fraction where a whole number belongs; it reads as " +
                    std::to_string(static_cast<int>(whole)));
  }
}

void checkStation(const ProgramFolder& folder, const std::string& name,
                  std::vector<StationFinding>& out) {
  StationRecord r;
  std::vector<StationFileNote> notes, overflows;
  std::string bytes;
  std::string path = name;
  // The resolved path is used in messages; failing to resolve or read is a single error, and the
  // check ends.
  try {
    path = folder
               .resolve(folder.relativePath(ProgramFolder::kStationFolder, name, "",
                                            "the chosen station"))
               .string();
    bytes = readStationBytesOf(folder, name);
  } catch (const LoadError& e) {
    out.push_back({true, 0, e.what(), false, name, 0, 0});
    return;
  }
  // The layout gives each value's text and place apart from the parse, so findings can point into
  // the file even when the read fails.
  const StationFileLayout layout = layOutStationBytes(bytes);
  Checker c(folder, name, layout, out);
  // Fewer values than the file should hold, or text after them, means the values have shifted.
  const bool shifted = layout.values.size() < kStationFileValues || layout.valuesAfter > 0;
  const int misfit = shifted ? firstMisfit(layout) : 0;
  try {
    readStationBytes(bytes, path, r, &notes, &overflows);
  } catch (const LoadError& e) {
    // A short file: one error, pointing where the values most likely begin to shift.
    const int at = misfit ? misfit : static_cast<int>(layout.values.size());
    // The error names the misfit (0 if none) and is placed there, or at the last value read.
    c.add(true, misfit, e.what() + shiftHint(layout, misfit), at);
    return;
  }
  // Overflows are errors, so stationWouldLoad reports that the station would not load.
  for (const StationFileNote& o : overflows) c.add(true, o.valueNumber, o.message);
  if (layout.valuesAfter > 0) {
    // Text after the last value is never read; with a value too many it is where the
    // values most likely begin to shift.
    StationFinding f{
        false,
        misfit,
        "text after the 958th value, never read: " + std::to_string(layout.valuesAfter) +
            " more value" + (layout.valuesAfter > 1 ? "s" : "") + ", the first \"" +
            layout.firstAfter.text + "\" at line " + std::to_string(layout.firstAfter.line) +
            " column " + std::to_string(layout.firstAfter.column) +
            (misfit ? shiftHint(layout, misfit) +
                          "; nothing else is checked until the values are in place"
                    : ""),
        false,
        name,
        misfit ? layout.values[misfit - 1].line : layout.firstAfter.line,
        misfit ? layout.values[misfit - 1].column : layout.firstAfter.column};
    out.push_back(std::move(f));
    // Every value after the shift is in the wrong place: what they would say misleads.
    if (misfit) return;
  }
  // The reader's notes are warnings.
  for (const StationFileNote& note : notes) {
    // Text in a number after a shift is told by the shift, once.
    if (shifted && note.kind == StationFileNote::Kind::TextInNumber) continue;
    c.add(false, note.valueNumber, note.message);
  }
  // Findings come out in this order: reader notes, fractions, files, trains, periods, board rings.
  checkFractions(c, layout);

  c.files(r);
  for (int k = 0; k < kTrainCount; ++k)
    if (!unusedTrain(r.trains[k])) checkTrain(c, r, k);
  for (int p = 0; p < 3; ++p)
    checkTime(c, valueNumber(PeriodField::startHours, p), r.periods[p].periodStart, "periodStart");
  // Period starts must strictly rise; equal starts are warned too.
  for (int p = 0; p + 1 < 3; ++p)
    if (secondsOfDay(r.periods[p].periodStart) >= secondsOfDay(r.periods[p + 1].periodStart))
      c.warn(valueNumber(PeriodField::startHours, p + 1),
             "period " + std::to_string(p + 1) + " starts no later than period " +
                 std::to_string(p) + ": the periods are out of order");
  for (int b = 0; b < kBoardCount; ++b) checkRing(c, r, b);
}

}  // namespace

// Reads the whole file as bytes from the station folder. Resolving the path may throw a LoadError;
// an empty name or a file that will not open throws one too.
std::string readStationBytesOf(const ProgramFolder& folder, const std::string& name) {
  const std::string path = folder
                               .resolve(folder.relativePath(ProgramFolder::kStationFolder, name, "",
                                                            "the chosen station"))
                               .string();
  std::ifstream in(path, std::ios::binary);
  if (name.empty() || !in)
    throw LoadError("cannot open the station file " + path + ": no such file");
  std::ostringstream read;
  read << in.rdbuf();
  return read.str();
}

// Any failure to read gives an empty table rather than an error.
std::vector<std::string> standingTable(const ProgramFolder& folder, const std::string& name) {
  StationRecord r;
  try {
    readStationBytes(readStationBytesOf(folder, name), name, r);
  } catch (const std::exception&) {
    return {};
  }
  std::vector<std::string> lines = {
      "where each train stands (pixels of the 1600-pixel track picture, 40 passes a second):",
      "  train  board  arrives    left     right    in view"};
  for (int k = 0; k < kTrainCount; ++k) {
    if (unusedTrain(r.trains[k])) continue;
    const auto place = standingPlace(r, k);
    // Rows are written into a fixed buffer; snprintf cuts off anything longer.
    char text[160];
    if (place)
      std::snprintf(text, sizeof text, "  %5d  %5d  %-9s  %7.1f  %7.1f  %s", k, boardOf(k),
                    hhmmss(r.trains[k].arrivalTime).c_str(), place->left, place->right,
                    place->inView() ? "yes" : "no");
    else
      std::snprintf(text, sizeof text, "  %5d  %5d  %-9s  never runs in", k, boardOf(k),
                    hhmmss(r.trains[k].arrivalTime).c_str());
    lines.push_back(text);
  }
  return lines;
}

std::string StationFinding::line() const {
  std::string where = file;
  if (atLine > 0) where += ":" + std::to_string(atLine) + ":" + std::to_string(atColumn);
  return std::string(error    ? "error: "
                     : unused ? "unused: "
                              : "warning: ") +
         (where.empty() ? "" : where + ": ") + message;
}

// Only errors stop a load; warnings and unused places do not, and an empty list loads.
bool stationWouldLoad(const std::vector<StationFinding>& findings) {
  for (const StationFinding& f : findings)
    if (f.error) return false;
  return true;
}

// Whatever goes wrong while checking is itself a finding: the checker never aborts.
std::vector<StationFinding> checkStation(const ProgramFolder& folder, const std::string& name) {
  // Findings gathered before a failure are kept, with the stop added last.
  std::vector<StationFinding> out;
  try {
    checkStation(folder, name, out);
  } catch (const std::bad_alloc&) {
    out.push_back(
        {true, 0, "the check of " + name + " stopped: not enough memory", false, name, 0, 0});
  } catch (const std::exception& e) {
    out.push_back({true, 0, "the check of " + name + " stopped: " + e.what(), false, name, 0, 0});
  }
  return out;
}
