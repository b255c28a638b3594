/*
 * Keeps the start-up window's drive, folder and file lists over the offered program folders, and
 * posts its state changes and listing errors to the outbox. Form_Load picks a program folder (by
 * openingDrive the first time, then the one last used). useDrive lists that folder's station
 * folder and chooses a station. revision_ moves whenever a list, the choice or the state moves, so
 * a reader can tell when to redraw.
 */
#include "windows/startup_window.h"

#include <algorithm>
#include <optional>
#include <system_error>

StartupWindow::StartupWindow(const ProgramFolders& folders, Outbox& outbox)
    : programFolders_(folders), outbox_(outbox) {
  // The drive list is built first so that current_ is in range before any load.
  listDrives();
  // The window's design: its picture at the left, the lists and buttons at the right.
  Picture1_.rect = {0, 15, 398 * kTwipsPerPixel, 208 * kTwipsPerPixel};
  Picture1_.border = false;
  Label1_.rect = {6120, 0, 1050, 375};
  Label1_.text = "駅選択";
  Label1_.font = {"HG丸ｺﾞｼｯｸM-PRO", 15.75, true};
  Label1_.backColour = 0xE0E0E0;  // RGB(224, 224, 224)
  Drive1_.rect = {6120, 360, 2055, 300};
  Dir1_.rect = {6120, 720, 2055, 930};
  選択_.rect = {6120, 1680, 2055, 990};
  Command1_.rect = {6120, 2760, 975, 375};
  Command1_.caption = "乗車";
  Command2_.rect = {7200, 2760, 975, 375};
  Command2_.caption = "終了";
}

void StartupWindow::Form_Load() {
  // opened_ is set afterwards, so only the first load runs openingDrive. Later loads reuse
  // current_, which foldersChanged may have moved.
  if (!opened_) current_ = openingDrive();
  opened_ = true;
  chosen_.clear();
  useDrive(current_);
  setState(WindowState::Shown);
}

// The first opening shows the program folder that holds the preferred station, else the
// first that holds any, so a user whose own folder is still empty sees the demo's.
std::size_t StartupWindow::openingDrive() const {
  // With one program folder, or none, the answer is 0.
  if (programFolders_.size() <= 1) return 0;
  std::optional<std::size_t> withStations;
  for (std::size_t i = 0; i < programFolders_.size(); ++i) {
    const std::vector<std::string> names = programFolders_.stations(i);
    // A folder holding the preferred station wins at once, even if an earlier one held stations.
    // With folders (empty, holding A.CSV) and no preference, the answer is 1.
    if (!preferred_.empty() && std::find(names.begin(), names.end(), preferred_) != names.end())
      return i;
    if (!names.empty() && !withStations) withStations = i;
  }
  return withStations.value_or(0);
}

void StartupWindow::useDrive(std::size_t index) {
  current_ = index;
  drive_ = programFolders_.at(current_).root();
  stationFolder_ = programFolder().resolve(ProgramFolder::kStationFolder);
  folder_ = stationFolder_;
  chosen_.clear();
  listFolders();
  listFiles();
  chooseDefault();
}

void StartupWindow::Dir1_Change(const std::filesystem::path& newFolder) {
  // Any folder other than the station folder is listed and then replaced. Picking a subfolder
  // lists its files, then relists the station folder and chooses a station again.
  if (newFolder != folder_) {
    folder_ = newFolder;
    chosen_.clear();
    listFolders();
    listFiles();
  }
  // Touching the folder list pins it to the station folder for good.
  if (folder_ != stationFolder_) {
    folder_ = stationFolder_;
    chosen_.clear();
    listFolders();
    listFiles();
    chooseDefault();
  }
}

void StartupWindow::Drive1_Change(const std::filesystem::path& newDrive) {
  // An offered root switches folders, unless it is the current one. Any other path goes to the
  // folder list, which ends on the station folder.
  if (const auto index = programFolders_.rootedAt(newDrive)) {
    if (*index != current_) useDrive(*index);
  } else {
    Dir1_Change(newDrive);
  }
  ++revision_;
}

void StartupWindow::foldersChanged() {
  // The root is kept before relisting so that the same program folder can be found again at its
  // new position.
  const std::filesystem::path was = drive_;
  listDrives();
  // While unloaded, only the index follows; the lists are rebuilt by the next Form_Load.
  if (state_ == WindowState::Unloaded) {
    current_ = programFolders_.rootedAt(was).value_or(0);
    return;
  }
  // If the folder is still offered, only its position is updated and the lists stay. If not,
  // folder 0 is loaded in its place.
  if (const auto index = programFolders_.rootedAt(was)) {
    current_ = *index;
  } else {
    useDrive(0);
  }
  ++revision_;
}

void StartupWindow::listDrives() {
  drives_.clear();
  for (const OfferedFolder& f : programFolders_.all()) drives_.push_back({f.name, f.folder.root()});
  // This keeps current_ in range when the list has shrunk.
  if (current_ >= drives_.size()) current_ = 0;
}

// The folder's ancestors from the root down, then its subfolders, each by name.
void StartupWindow::listFolders() {
  folderItems_.clear();
  if (folder_.empty()) return;
  std::vector<std::filesystem::path> chain;
  // The walk stops at a path that is its own parent (the root) or at a relative path with no
  // parent. "/a/b" gives "/", "a" and "b" at depths 0 to 2, with subfolders at depth 3.
  for (std::filesystem::path p = folder_;; p = p.parent_path()) {
    chain.push_back(p);
    if (p == p.parent_path() || p.parent_path().empty()) break;
  }
  std::reverse(chain.begin(), chain.end());
  int depth = 0;
  for (const auto& p : chain) {
    folderItems_.push_back({p == p.root_path() ? p.string() : p.filename().string(), p, depth});
    ++depth;
  }
  std::vector<std::filesystem::path> subfolders;
  std::error_code ec;
  // A folder that cannot be read lists only its chain. Names starting with '.' are skipped.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    std::error_code typeError;
    const std::string name = entry.path().filename().string();
    if (entry.is_directory(typeError) && !name.empty() && name[0] != '.')
      subfolders.push_back(entry.path());
  }
  std::sort(subfolders.begin(), subfolders.end());
  for (const auto& p : subfolders) folderItems_.push_back({p.filename().string(), p, depth});
}

void StartupWindow::選択_Click(const std::string& name) {
  // Clicking the file that is already chosen does not move the revision.
  if (chosen_ != name) {
    chosen_ = name;
    ++revision_;
  }
}

void StartupWindow::Command1_Click() {
  setState(WindowState::Hidden);
}

void StartupWindow::setState(WindowState state) {
  if (state_ == state) return;
  state_ = state;
  ++revision_;
  outbox_.post(WindowChanged{WindowId::Miselu起動, state});
}

void StartupWindow::discard() {
  chosen_.clear();
  files_.clear();
  error_.clear();
  ++revision_;
  // The revision moves even when the window is already unloaded, although no state message is
  // posted then.
  setState(WindowState::Unloaded);
}

// A first-time user who presses "乗車" at once boards a station rather than an error.
void StartupWindow::chooseDefault() {
  // With no station files, chosen_ stays empty.
  if (files_.empty()) return;
  const bool listed = std::find(files_.begin(), files_.end(), preferred_) != files_.end();
  chosen_ = listed ? preferred_ : files_.front();
  ++revision_;
}

void StartupWindow::listFiles() {
  files_.clear();
  error_.clear();
  std::error_code ec;
  // A folder that cannot be listed leaves the file list empty; its message is kept in error_ and
  // posted as an ErrorShown.
  std::filesystem::directory_iterator it(folder_, ec);
  if (ec) {
    error_ = "The station folder " + folder_.string() + " cannot be listed: " + ec.message();
    ++revision_;
    outbox_.post(ErrorShown{ErrorKind::StationFolder, error_});
    return;
  }
  for (const auto& entry : it) {
    std::error_code typeError;
    if (!entry.is_regular_file(typeError)) continue;
    const std::string name = entry.path().filename().string();
    if (isStationFileName(name)) files_.push_back(name);
  }
  // The names are sorted, so "the first" in chooseDefault means the first in this order.
  std::sort(files_.begin(), files_.end());
  ++revision_;
}
