#include "gui/startup_window_view.h"

#include <QCloseEvent>
#include <QDir>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <algorithm>
#include <map>

#include "gui/control_mirror.h"
#include "gui/element_style.h"

namespace {

QString text(const std::filesystem::path& p) {
  return QString::fromStdString(p.string());
}

bool pseudoVolume(const QStorageInfo& v) {
  const QString root = v.rootPath();
  if (root == "/") return false;
  for (const char* prefix : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot/efi"})
    if (root == prefix || root.startsWith(QString(prefix) + "/"))
      return !(root.startsWith("/run/media/") || root.startsWith("/run/mount/"));
  const QByteArray type = v.fileSystemType();
  return type == "tmpfs" || type == "devtmpfs" || type == "squashfs" || type == "overlay" ||
         type == "proc" || type == "sysfs" || type == "cgroup2" || type == "autofs";
}

}  // namespace

QStringList mountedVolumes() {
  QStringList roots;
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
    if (v.isValid() && v.isReady() && !pseudoVolume(v)) roots << v.rootPath();
  if (!roots.contains("/")) roots << "/";
  roots.removeDuplicates();
  roots.sort();
  return roots;
}

StartupWindowView::StartupWindowView(const Tovarek2& station, StartupActions actions, double scale)
    : station_(station),
      model_(station.startupWindow()),
      actions_(std::move(actions)),
      scale_(scale > 0 ? scale : windowScale(screen())),
      mirror_(scale_) {
  const WindowEntry& window = ElementTable::window(WindowId::Miselu起動);
  setObjectName(window.name);
  setWindowTitle(window.title);
  setFixedSize(pixelRect(window.client, scale_).size());

  std::map<int, QWidget*> byTab;
  for (const ElementEntry& e : station_.elements().entries()) {
    if (e.window != WindowId::Miselu起動) continue;
    QWidget* w = makeControl(e, this, scale_, ControlActions{actions_.clicked, nullptr});
    if (!w) {
      switch (e.kind) {
        case ElementKind::DriveList: w = drive1_ = new QComboBox(this); break;
        case ElementKind::FolderList: w = dir1_ = new QListWidget(this); break;
        case ElementKind::FileList: w = files_ = new QListWidget(this); break;
        default: continue;
      }
      w->setObjectName(QString::fromStdString(e.name));
      if (!e.controlFont.family.empty()) w->setFont(fontFor(e.controlFont, scale_));
    }
    mirror_.add(e, w);
    if (e.tabIndex >= 0) byTab[e.tabIndex] = w;
  }
  // The tab order of the design; a label takes no focus.
  QWidget* previous = nullptr;
  for (const auto& [index, w] : byTab) {
    if (qobject_cast<QLabel*>(w)) continue;
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
  if (files_) files_->setFocus();

  connect(drive1_, &QComboBox::activated, this, [this](int i) {
    if (rebuilding_ || !actions_.driveChosen) return;
    actions_.driveChosen(drive1_->itemData(i).toString().toStdString());
  });
  auto folderPicked = [this](QListWidgetItem* item) {
    if (rebuilding_ || !item || !actions_.folderChosen) return;
    actions_.folderChosen(item->data(Qt::UserRole).toString().toStdString());
  };
  connect(dir1_, &QListWidget::itemClicked, this, folderPicked);
  connect(dir1_, &QListWidget::itemActivated, this, folderPicked);
  // Selection, not the current item: focus alone moves the current item without a choice.
  connect(files_, &QListWidget::itemSelectionChanged, this, [this] {
    const auto picked = files_->selectedItems();
    if (rebuilding_ || picked.isEmpty() || !actions_.fileClicked) return;
    actions_.fileClicked(picked.first()->text().toStdString());
  });
  connect(files_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    if (!item || !(item->flags() & Qt::ItemIsSelectable)) return;
    if (actions_.fileDoubleClicked) actions_.fileDoubleClicked(item->text().toStdString());
  });
  sync(true);
}

void StartupWindowView::sync(bool force) {
  mirror_.sync();
  if (!force && seen_ == model_.revision()) return;
  seen_ = model_.revision();
  rebuilding_ = true;
  syncDrives();
  syncFolders();
  syncFiles();
  rebuilding_ = false;
}

void StartupWindowView::syncDrives() {
  const QSignalBlocker block(drive1_);
  QStringList drives = mountedVolumes();
  const QString drive = text(model_.drive());
  if (!drive.isEmpty() && !drives.contains(drive)) drives << drive;
  const std::string shown = drives.join('\n').toStdString();
  if (shown != drivesShown_) {
    drivesShown_ = shown;
    drive1_->clear();
    for (const QString& d : drives) drive1_->addItem(d, d);
  }
  drive1_->setCurrentIndex(drive1_->findData(drive));
}

// The folder list: the folder's ancestors from the root down, then its subfolders.
void StartupWindowView::syncFolders() {
  if (model_.folder().string() == folderShown_ && dir1_->count() > 0) return;
  folderShown_ = model_.folder().string();
  dir1_->clear();
  if (model_.folder().empty()) return;
  std::vector<std::filesystem::path> chain;
  for (std::filesystem::path p = model_.folder();; p = p.parent_path()) {
    chain.push_back(p);
    if (p == p.parent_path() || p.parent_path().empty()) break;
  }
  std::reverse(chain.begin(), chain.end());
  int depth = 0;
  for (const auto& p : chain) {
    const QString name = p == p.root_path() ? text(p) : text(p.filename());
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + name, dir1_);
    item->setData(Qt::UserRole, text(p));
    ++depth;
  }
  dir1_->setCurrentRow(static_cast<int>(chain.size()) - 1);
  QDir here(text(model_.folder()));
  for (const QString& sub : here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + sub, dir1_);
    item->setData(Qt::UserRole, text(model_.folder() / sub.toStdString()));
  }
}

// Rebuilt only when the names or the error change; the choice then only moves the
// selection, so a double click that first changes the choice still reaches the list.
void StartupWindowView::syncFiles() {
  if (model_.files() != filesShown_ || model_.error() != errorShown_) {
    filesShown_ = model_.files();
    errorShown_ = model_.error();
    files_->clear();
    if (!errorShown_.empty()) {
      auto* item = new QListWidgetItem(QString::fromStdString(errorShown_), files_);
      item->setFlags(Qt::ItemIsEnabled);
      item->setToolTip(item->text());
    }
    for (const std::string& f : filesShown_) new QListWidgetItem(QString::fromStdString(f), files_);
  }
  for (int i = 0; i < files_->count(); ++i) {
    QListWidgetItem* item = files_->item(i);
    const bool chosen =
        (item->flags() & Qt::ItemIsSelectable) && item->text().toStdString() == model_.chosen();
    if (chosen && files_->currentItem() != item) files_->setCurrentItem(item);
    if (item->isSelected() != chosen) item->setSelected(chosen);
  }
}

void StartupWindowView::closeEvent(QCloseEvent* event) {
  // The station decides what the close box means; the window goes when it says so.
  event->ignore();
  if (actions_.closeBox) actions_.closeBox();
}
