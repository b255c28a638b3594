#pragma once
// The start-up window Miselu起動 as data: its drive, folder and file lists with their items,
// the chosen station name and its elements (twips relative to the window's inside). The
// drive list names the program folders offered (the user's own, each pack, the demo);
// the main window opens the chosen bare name in the chosen program folder's station folder.
// What "乗車" does to the main window is the station's; this window only hides itself.
// Whenever it lists the station folder afresh a station is chosen at once: the one the
// front end prefers (the last boarded) when it is listed, else the first. UI thread only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/elements.h"
#include "platform/outbox.h"
#include "platform/program_folder.h"
#include "platform/program_folders.h"

// One line of the drive list: a program folder.
struct DriveItem {
  std::string name;  // "own", a pack's name, "demo"
  std::filesystem::path root;
  bool operator==(const DriveItem&) const = default;
};
// One line of the folder list: the chain from the root down to the folder, then its
// subfolders one step further in.
struct FolderItem {
  std::string label;  // the folder's own name; "/" for the root
  std::filesystem::path path;
  int depth = 0;
  bool operator==(const FolderItem&) const = default;
};

class StartupWindow {
 public:
  // What "乗車" says when no station is chosen; the window stays open to choose one in.
  static constexpr const char* kNoStationChosen =
      "No station file is chosen: choose one in the station list first.";

  StartupWindow(const ProgramFolders& folders, Outbox& outbox);

  WindowState state() const { return state_; }
  const std::vector<DriveItem>& drives() const { return drives_; }  // Drive1's items
  std::size_t driveIndex() const { return current_; }               // Drive1's current item
  const std::filesystem::path& drive() const { return drive_; }     // its program folder's root
  // The program folder the chosen station is loaded from.
  const ProgramFolder& programFolder() const { return programFolders_.at(current_); }
  const std::filesystem::path& folder() const { return folder_; }          // Dir1's folder
  const std::vector<FolderItem>& folders() const { return folderItems_; }  // Dir1's items
  const std::vector<std::string>& files() const { return files_; }         // 選択: *.CSV, sorted
  const std::string& chosen() const { return chosen_; }  // the file list's current item
  const std::string& error() const { return error_; }    // why the folder could not be listed
  std::uint64_t revision() const { return revision_; }   // moves when a list or choice moves

  const PictureElement& Picture1() const { return Picture1_; }  // the window's own picture
  const LabelElement& Label1() const { return Label1_; }
  const ElementBase& Drive1() const { return Drive1_; }
  const ElementBase& Dir1() const { return Dir1_; }
  const ElementBase& 選択() const { return 選択_; }
  const ButtonElement& Command1() const { return Command1_; }
  const ButtonElement& Command2() const { return Command2_; }

  // The station to choose when the list is made, if it is listed; empty for the first.
  void setPreferred(std::string name) { preferred_ = std::move(name); }
  const std::string& preferred() const { return preferred_; }

  // Loads the window (lists on the program folder's station folder, a station chosen)
  // and shows it.
  void Form_Load();
  // The folder list's folder changed: list its files, then pin to the station folder.
  void Dir1_Change(const std::filesystem::path& newFolder);
  // The user picked a drive: a program folder of the list becomes the one the lists show
  // and the station loads from; anything else is shown in the folder list, which then
  // returns to the program folder's station folder.
  void Drive1_Change(const std::filesystem::path& newDrive);
  // The program folders changed (a pack installed or removed): the drive list follows,
  // keeping its program folder while it is still offered.
  void foldersChanged();
  // The user clicked a file of the list.
  void 選択_Click(const std::string& name);
  // "乗車": the window hides; the main window is loaded or shown by the station.
  void Command1_Click();
  // Shown again or hidden, keeping its lists and choice.
  void setState(WindowState state);
  // The close box after the main window exists: the window and its selection are
  // thrown away; shown again, it starts afresh.
  void discard();

 private:
  void listFiles();
  void listFolders();
  void chooseDefault();
  void listDrives();
  void useDrive(std::size_t index);
  std::size_t openingDrive() const;

  const ProgramFolders& programFolders_;
  Outbox& outbox_;
  WindowState state_ = WindowState::Unloaded;
  std::vector<DriveItem> drives_;
  std::size_t current_ = 0;
  bool opened_ = false;  // the first opening goes where the stations are
  std::filesystem::path drive_;
  std::filesystem::path folder_;
  std::vector<FolderItem> folderItems_;
  std::vector<std::string> files_;
  std::string chosen_;
  std::string preferred_;
  std::uint64_t revision_ = 0;
  std::string error_;
  std::filesystem::path stationFolder_;

  PictureElement Picture1_;
  LabelElement Label1_;
  ElementBase Drive1_, Dir1_, 選択_;
  ButtonElement Command1_, Command2_;

  friend struct Tovarek2Testing;
};
