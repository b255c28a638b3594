#include "windows/startup_window.h"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>

namespace {

// The mount point a folder lives on: the last ancestor on the same device.
std::filesystem::path volumeOf(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(folder, ec);
  struct stat st {};
  if (ec || ::stat(p.c_str(), &st) != 0) return p.root_path();
  const dev_t device = st.st_dev;
  while (p.has_relative_path()) {
    const std::filesystem::path parent = p.parent_path();
    struct stat up {};
    if (::stat(parent.c_str(), &up) != 0 || up.st_dev != device) break;
    p = parent;
  }
  return p;
}

bool isStationFileName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".csv";
}

}  // namespace

StartupWindow::StartupWindow(const ProgramFolder& folder, Outbox& outbox)
    : programFolder_(folder), outbox_(outbox) {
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
  stationFolder_ = programFolder_.resolve(ProgramFolder::kStationFolder);
  drive_ = volumeOf(programFolder_.root());
  folder_ = stationFolder_;
  chosen_.clear();
  listFiles();
  chooseDefault();
  setState(WindowState::Shown);
}

void StartupWindow::Dir1_Change(const std::filesystem::path& newFolder) {
  if (newFolder != folder_) {
    folder_ = newFolder;
    chosen_.clear();
    listFiles();
  }
  // Touching the folder list pins it to the station folder for good.
  if (folder_ != stationFolder_) {
    folder_ = stationFolder_;
    chosen_.clear();
    listFiles();
    chooseDefault();
  }
}

void StartupWindow::Drive1_Change(const std::filesystem::path& newDrive) {
  Dir1_Change(newDrive);
  drive_ = volumeOf(programFolder_.root());
  ++revision_;
}

void StartupWindow::選択_Click(const std::string& name) {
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
  setState(WindowState::Unloaded);
}

// A first-time user who presses "乗車" at once boards a station rather than an error.
void StartupWindow::chooseDefault() {
  if (files_.empty()) return;
  const bool listed = std::find(files_.begin(), files_.end(), preferred_) != files_.end();
  chosen_ = listed ? preferred_ : files_.front();
  ++revision_;
}

void StartupWindow::listFiles() {
  files_.clear();
  error_.clear();
  std::error_code ec;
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
  std::sort(files_.begin(), files_.end());
  ++revision_;
}
