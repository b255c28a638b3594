#pragma once
// The start-up window Miselu起動 on Qt, built from the element table's entries for it (our
// own picture at the left, Label1, the drive list of program folders, the folder list,
// the file list 選択, "乗車" and "終了") and drawn from the station's StartupWindow. Every
// user action goes to the actions. A list is rebuilt only when what it lists changed, so
// a click that changes the choice never clears the list under the mouse. On a screen set
// to more dots per inch than Qt's own scaling covers, it is drawn that much larger
// (`scale`, 0 for the screen's own). UI thread only.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gui/control_mirror.h"
#include "station/tovarek2.h"

struct StartupActions {
  std::function<void(const std::filesystem::path&)> driveChosen;   // Drive1_Change
  std::function<void(const std::filesystem::path&)> folderChosen;  // Dir1_Change
  std::function<void(const std::string&)> fileClicked;             // 選択_Click
  std::function<void(const std::string&)> fileDoubleClicked;       // 選択_DblClick
  std::function<void(const ElementEntry&)> clicked;                // "乗車", "終了"
  std::function<void()> closeBox;
};

class StartupWindowView : public QWidget {
 public:
  StartupWindowView(const Tovarek2& station, StartupActions actions, double scale = 0);
  double scale() const { return scale_; }

  // Brings every control whose element moved up to date, and the lists in line with the
  // window's state if it moved; `force` looks at the lists anyway.
  void sync(bool force = false);

  QComboBox* drive1() const { return drive1_; }
  QListWidget* dir1() const { return dir1_; }
  QListWidget* files() const { return files_; }
  // The widget of an element by its name in the table; null if none is of that type.
  template <class W>
  W* element(const std::string& name) const {
    return findChild<W*>(QString::fromStdString(name));
  }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void syncDrives();
  void syncFolders();
  void syncFiles();

  const Tovarek2& station_;
  const StartupWindow& model_;
  StartupActions actions_;
  QComboBox* drive1_ = nullptr;
  QListWidget* dir1_ = nullptr;
  QListWidget* files_ = nullptr;
  std::uint64_t seen_ = ~std::uint64_t{0};
  // What the lists show now, to rebuild them only when it changes.
  std::vector<DriveItem> drivesShown_;
  std::vector<FolderItem> foldersShown_;
  std::vector<std::string> filesShown_;
  std::string errorShown_;
  bool rebuilding_ = false;
  double scale_ = 1;
  ControlMirror mirror_;  // every element but the lists' contents
};
