/*
 * Installs a pack by unpacking it into a scratch folder under packs, finding or building a program
 * folder layout there, checking each station, and renaming the result into packs/NAME. Scratch
 * removes the scratch tree on every way out. MadeFolders removes the folders made along the way
 * unless the install finished. Uninstalling moves the pack aside before deleting it.
 */
#include "packs/pack_install.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <optional>
#include <set>

#include "packs/pack_error.h"
#include "packs/pack_unpack.h"
#include "platform/program_folder.h"
#include "platform/program_folders.h"
#include "record/station_file.h"
#include "record/station_record.h"

namespace fs = std::filesystem;

namespace {

// Lowered so that names and extensions compare regardless of case, e.g. .CSV matches .csv.
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Removes a folder tree when it goes, unless it was kept.
class Scratch {
 public:
  explicit Scratch(fs::path p) : path_(std::move(p)) {}
  // The error_code form keeps the destructor from throwing while an exception may already be
  // unwinding.
  ~Scratch() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Folders this install made, taken away again if it fails and they stay empty, so a
// refused pack leaves the data folder as it was.
class MadeFolders {
 public:
  void make(const fs::path& p) {
    std::vector<fs::path> missing;
    // Collects the missing ancestors deepest first, before creating them.
    for (fs::path q = p; !q.empty() && !fs::exists(q); q = q.parent_path()) missing.push_back(q);
    fs::create_directories(p);
    made_.insert(made_.end(), missing.begin(), missing.end());
  }
  void keep() { made_.clear(); }
  ~MadeFolders() {
    std::error_code ec;
    // Deepest first, so each parent is already empty when its turn comes.
    for (const fs::path& p : made_) fs::remove(p, ec);  // only when empty
  }

 private:
  std::vector<fs::path> made_;
};

bool hasStationFolder(const fs::path& folder) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_directory() &&
        lower(e.path().filename().string()) == lower(std::string(ProgramFolder::kStationFolder)))
      return true;
  return false;
}

// Where the program folder sits in what was unpacked: the top, or the shallowest folder
// at most two steps down that holds a 駅ファイル folder.
std::optional<fs::path> programFolderIn(const fs::path& top) {
  // Searches breadth first and sorts within each level, so the shallowest match wins and ties go
  // to the first path in order. The station folder itself may sit up to three levels below top.
  if (hasStationFolder(top)) return top;
  std::vector<fs::path> level{top};
  for (int depth = 0; depth < 2; ++depth) {
    std::vector<fs::path> next;
    for (const fs::path& f : level) {
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(f, ec))
        if (e.is_directory()) next.push_back(e.path());
    }
    std::sort(next.begin(), next.end());
    for (const fs::path& f : next)
      if (hasStationFolder(f)) return f;
    level = std::move(next);
  }
  return std::nullopt;
}

// Loose files sorted by kind: station files to 駅ファイル, sounds to 駅サウンド, pictures to
// 駅素材, except the board sound and the front pictures the stations name, which go to
// the top.
void sortLooseFiles(const fs::path& from, const fs::path& into) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(from))
    if (e.is_regular_file()) files.push_back(e.path());
  // Sorted so that files with the same name in different folders move in a fixed order; the later
  // rename replaces the earlier.
  std::sort(files.begin(), files.end());
  const auto place = [&](const fs::path& file, const fs::path& folder) {
    fs::create_directories(folder);
    fs::rename(file, folder / file.filename());
  };
  for (const fs::path& f : files)
    if (lower(f.extension().string()) == ".csv") place(f, into / ProgramFolder::kStationFolder);
  std::set<std::string> fronts;
  const ProgramFolder staged(into);
  for (const std::string& station : ProgramFolders(staged).stations(0)) {
    StationRecord record;
    try {
      // A station that cannot be read names no front picture, so its pictures go to the picture
      // folder.
      ReadStationFile(staged, station, record);
      // Stored lowered with .bmp added, as the loop below compares them, e.g. Title gives
      // title.bmp.
      fronts.insert(lower(record.frontPicture + ".bmp"));
    } catch (const std::exception&) {
      // The check names what is wrong with it.
    }
  }
  const std::string boardSound = lower(std::string(ProgramFolder::kBoardSoundName) + ".wav");
  for (const fs::path& f : files) {
    if (!fs::exists(f)) continue;
    const std::string name = lower(f.filename().string());
    const std::string ext = lower(f.extension().string());
    // Files that are not .csv, .wav or .bmp stay in the scratch tree and are not installed.
    if (ext == ".wav")
      place(f, name == boardSound ? into : into / ProgramFolder::kSoundFolder);
    else if (ext == ".bmp")
      place(f, fronts.count(name) ? into : into / ProgramFolder::kPictureFolder);
  }
}

std::string uniqueSuffix() {
  // The process id and a per-process counter keep the scratch names of concurrent installs apart.
  static std::atomic<unsigned> counter{0};
  return std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

std::string packName(const fs::path& source) {
  // A folder given as a/b/ has an empty file name, so its parent's name is used.
  fs::path p = source.lexically_normal();
  if (p.filename().empty()) p = p.parent_path();
  std::string name = p.filename().string();
  if (!fs::is_directory(source)) {
    // One compression ending is dropped, then the last extension, e.g. stations.tar.gz gives
    // stations.
    for (const char* end : {".gz", ".bz2", ".xz", ".zst", ".lz", ".Z"}) {
      const std::string e(end);
      if (name.size() > e.size() && lower(name.substr(name.size() - e.size())) == lower(e)) {
        name.resize(name.size() - e.size());
        break;
      }
    }
    if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  }
  // A name that is empty or starts with a dot gets "pack" in front, e.g. .hidden becomes
  // pack.hidden, so it cannot clash with the dot-named scratch folders.
  if (name.empty() || name[0] == '.') name = "pack" + name;
  // The names of the user's own folder and of the demo stay theirs.
  if (name == ProgramFolders::kOwnName || name == ProgramFolders::kDemoName) name += "-pack";
  return name;
}

InstallReport installPack(const fs::path& source, const fs::path& userFolder, bool force) {
  std::error_code ec;
  if (!fs::exists(source, ec)) throw PackError("no such pack: " + source.string());
  InstallReport report;
  report.pack = packName(source);
  const fs::path packs = ProgramFolders::packsFolder(userFolder);
  // Declared before scratch so that it is destroyed after it: the scratch tree goes first, leaving
  // a packs folder made here empty enough to remove.
  MadeFolders made;
  made.make(packs);
  // Unpacked beside the packs, so the move in is one rename on one file system.
  const Scratch scratch(packs / (".install-" + uniqueSuffix()));
  const fs::path unpacked = scratch.path() / "unpacked";
  const fs::path laidOut = scratch.path() / "pack";
  fs::create_directories(unpacked);
  // Skipped entries are only reported; whatever refuses the whole pack throws from unpackPack.
  report.skipped = unpackPack(source, unpacked).skipped;
  if (const auto root = programFolderIn(unpacked)) {
    // Anything above the found program folder stays behind in unpacked.
    fs::rename(*root, laidOut);
  } else {
    fs::create_directories(laidOut);
    sortLooseFiles(unpacked, laidOut);
  }
  const ProgramFolders staged{ProgramFolder(laidOut)};
  const std::vector<std::string> stations = staged.stations(0);
  if (stations.empty())
    throw PackError("the pack " + source.string() + " holds no station file (*.CSV)");
  bool anyLoads = false;
  for (const std::string& station : stations) {
    StationVerdict v{station, false, checkStation(staged.at(0), station)};
    v.loads = stationWouldLoad(v.findings);
    anyLoads = anyLoads || v.loads;
    report.stations.push_back(std::move(v));
  }
  // Not installed, yet the report still carries each station's findings.
  if (!anyLoads && !force) return report;

  report.folder = packs / report.pack;
  const fs::path old = scratch.path() / "replaced";
  // The earlier install is moved into the scratch folder, so it is removed with it once the new
  // one is in.
  if (fs::exists(report.folder, ec)) {
    fs::rename(report.folder, old);
    report.replaced = true;
  }
  // The error_code form, so that a failed move can put the earlier install back before throwing.
  fs::rename(laidOut, report.folder, ec);
  if (ec) {
    if (report.replaced) fs::rename(old, report.folder);
    throw PackError("the pack " + source.string() + " cannot be moved to " +
                    report.folder.string() + ": " + ec.message());
  }
  made.keep();
  report.installed = true;
  return report;
}

void uninstallPack(const std::string& name, const fs::path& userFolder) {
  const fs::path folder = ProgramFolders::packsFolder(userFolder) / name;
  std::error_code ec;
  // A name starting with a dot could name a scratch or removal folder, so it is refused.
  if (name.empty() || name[0] == '.' || name.find('/') != std::string::npos ||
      !fs::is_directory(folder, ec))
    throw PackError("no pack named " + name + " is installed in " +
                    ProgramFolders::packsFolder(userFolder).string());
  // Moved aside first, so the chooser never lists a half-removed pack.
  const fs::path aside = ProgramFolders::packsFolder(userFolder) / (".remove-" + uniqueSuffix());
  fs::rename(folder, aside);
  fs::remove_all(aside);
}

std::string InstallReport::text() const {
  std::string out;
  for (const StationVerdict& s : stations) {
    for (const StationFinding& f : s.findings) out += s.station + ": " + f.line() + "\n";
    out += s.station + (s.loads ? ": the station loads\n" : ": the station does not load\n");
  }
  for (const std::string& s : skipped) out += "skipped " + s + "\n";
  if (installed)
    out += std::string(replaced ? "replaced" : "installed") + " the pack " + pack + " in " +
           folder.string() + "\n";
  else
    out += "the pack " + pack +
           " is not installed: none of its stations loads (--force installs it anyway)\n";
  return out;
}
