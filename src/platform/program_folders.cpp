/*
 * Builds the ordered list of program folders that station names are looked up in, and answers
 * questions about that list. locate takes the --data folder alone, or else asks offered for the
 * user's folder, the installed packs and the demo, in that order. named, rootedAt, findStation,
 * stations and notFound only read the finished list, and touch the disk only when called.
 */
#include "platform/program_folders.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

ProgramFolders::ProgramFolders(std::vector<OfferedFolder> folders) : folders_(std::move(folders)) {}

ProgramFolders::ProgramFolders(const ProgramFolder& one) {
  // A root with a trailing separator has an empty filename, so its parent's name is used:
  // "/data/trains/" gives "trains"; a bare root such as "/" falls back to kFolderName.
  std::string name = one.root().filename().string();
  if (name.empty()) name = one.root().parent_path().filename().string();
  folders_.push_back({name.empty() ? std::string(kFolderName) : name, one});
}

fs::path ProgramFolders::userFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An empty XDG_DATA_HOME counts as unset; with HOME unset as well the result is an empty path,
  // which offered takes as having no user folder.
  const fs::path base =
      xdg && *xdg ? fs::path(xdg) : (home ? fs::path(home) / ".local/share" : fs::path());
  return base.empty() ? fs::path() : base / kFolderName;
}

ProgramFolders ProgramFolders::locate(const std::optional<std::string>& dataOption,
                                      const fs::path& executable) {
  if (dataOption) return ProgramFolders(ProgramFolder(*dataOption));
  // From /usr/bin/tovarek this gives /usr/bin/../share/Tovarek２.
  return offered(userFolder(), executable.parent_path() / ".." / "share" / kFolderName);
}

ProgramFolders ProgramFolders::offered(const fs::path& user, const fs::path& demo) {
  std::vector<OfferedFolder> found;
  std::error_code ec;
  // The user's folder holds the packs too; it is offered as a station folder of its own
  // only when an author has made one there.
  if (!user.empty() && fs::is_directory(user / ProgramFolder::kStationFolder, ec))
    found.push_back({std::string(kOwnName), ProgramFolder(user)});
  std::vector<fs::path> packs;
  if (!user.empty()) {
    // With an error code and no packs folder, the loop sees no entries instead of throwing.
    for (const auto& entry : fs::directory_iterator(packsFolder(user), ec)) {
      const std::string name = entry.path().filename().string();
      // A folder starting with a dot is an install still being unpacked.
      if (!name.empty() && name[0] != '.' && entry.is_directory(ec)) packs.push_back(entry.path());
    }
  }
  // Sorted so that the lookup order of packs does not depend on the order the directory lists them
  // in.
  std::sort(packs.begin(), packs.end());
  for (const fs::path& p : packs) found.push_back({p.filename().string(), ProgramFolder(p)});
  // Installed under ~/.local, the demo sits in the user's own folder: offered once.
  const fs::path demoRoot = fs::weakly_canonical(demo, ec);
  // Only checks the first entry, since the own folder is only ever pushed first; equivalent gives
  // false when either path is missing.
  const bool own = !found.empty() && found.front().name == kOwnName &&
                   fs::equivalent(found.front().folder.root(), demoRoot, ec);
  // A missing demo is still offered when the list would otherwise be empty, so notFound can name
  // where it looked.
  if (!own && (fs::is_directory(demo, ec) || found.empty()))
    found.push_back({std::string(kDemoName), ProgramFolder(demoRoot)});
  return ProgramFolders(std::move(found));
}

std::optional<std::size_t> ProgramFolders::named(std::string_view name) const {
  for (std::size_t i = 0; i < folders_.size(); ++i)
    if (folders_[i].name == name) return i;
  return std::nullopt;
}

std::optional<std::size_t> ProgramFolders::rootedAt(const fs::path& root) const {
  // Compared lexically; symlinks are not resolved.
  const fs::path want = fs::absolute(root).lexically_normal();
  for (std::size_t i = 0; i < folders_.size(); ++i)
    if (folders_[i].folder.root().lexically_normal() == want) return i;
  return std::nullopt;
}

std::optional<ProgramFolders::Station> ProgramFolders::findStation(std::string_view name) const {
  const auto holds = [&](std::size_t i, const std::string& file) {
    const ProgramFolder& f = folders_[i].folder;
    std::error_code ec;
    try {
      const std::string rel =
          f.relativePath(ProgramFolder::kStationFolder, file, "", "the station asked for");
      return fs::is_regular_file(f.resolve(rel), ec);
    } catch (const std::exception&) {
      return false;
    }
  };
  // The prefix picks a folder only if one has that name; otherwise "sub/X" is searched as
  // 駅ファイル/sub/X.CSV in every folder.
  if (const auto slash = name.find('/'); slash != std::string_view::npos) {
    if (const auto i = named(name.substr(0, slash))) {
      const std::string file = stationFileName(name.substr(slash + 1));
      if (holds(*i, file)) return Station{*i, file};
      return std::nullopt;
    }
  }
  const std::string file = stationFileName(name);
  for (std::size_t i = 0; i < folders_.size(); ++i)
    if (holds(i, file)) return Station{i, file};
  return std::nullopt;
}

std::string ProgramFolders::notFound(std::string_view name) const {
  std::string out = "no station " + std::string(name) + " in any program folder searched:";
  for (const OfferedFolder& f : folders_)
    out += "\n  " + f.name + " (" + f.folder.root().string() + ")";
  return out;
}

std::vector<std::string> ProgramFolders::stations(std::size_t i) const {
  std::vector<std::string> out;
  std::error_code ec;
  // resolve also finds 駅ファイル with its case folded differently.
  const fs::path folder = at(i).resolve(ProgramFolder::kStationFolder);
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::error_code typeError;
    // Entries whose type cannot be read are skipped.
    if (!entry.is_regular_file(typeError)) continue;
    const std::string name = entry.path().filename().string();
    if (isStationFileName(name)) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool isStationFileName(std::string_view name) {
  if (name.size() < 4) return false;
  std::string ext(name.substr(name.size() - 4));
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".csv";
}
