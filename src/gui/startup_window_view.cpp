/*
 * Builds the start-up window's widgets from its element table entries, and makes the drive, folder
 * and file lists itself when the shared control maker gives none. ControlMirror keeps every
 * element's control up to date. The three lists are filled from the StartupWindow model only when
 * its revision moves, and then only when their contents differ. User signals go out to the
 * actions, except while `rebuilding_` is set during a sync, so the view's own changes are never
 * sent back as choices.
 */
#include "gui/startup_window_view.h"

#include <QCloseEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <map>

#include "gui/control_mirror.h"
#include "gui/element_style.h"

namespace {

// Paths travel through Qt as their native string, both as item data and when the model's drive is
// matched against it.
QString text(const std::filesystem::path& p) {
  return QString::fromStdString(p.string());
}

}  // namespace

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
    // A null control is either one of the three list kinds made below or an entry this view does
    // not show, which is skipped.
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
    // The map keeps tab indexes sorted, so the loop below chains the widgets in ascending tab
    // order; a repeated index keeps the last element.
    if (e.tabIndex >= 0) byTab[e.tabIndex] = w;
  }
  // The tab order of the design; a label takes no focus.
  QWidget* previous = nullptr;
  for (const auto& [index, w] : byTab) {
    // Skipping a label links the controls on either side of it directly.
    if (qobject_cast<QLabel*>(w)) continue;
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
  if (files_) files_->setFocus();

  // QComboBox::activated comes only from the user's choice; the guard also drops anything arriving
  // while the lists are being rebuilt.
  connect(drive1_, &QComboBox::activated, this, [this](int i) {
    if (rebuilding_ || !actions_.driveChosen) return;
    actions_.driveChosen(drive1_->itemData(i).toString().toStdString());
  });
  // A click and an activation (Enter or a double click) both choose the folder whose path
  // syncFolders stored in the item's UserRole.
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
    // The error line is not selectable, so double-clicking it does nothing.
    if (!item || !(item->flags() & Qt::ItemIsSelectable)) return;
    if (actions_.fileDoubleClicked) actions_.fileDoubleClicked(item->text().toStdString());
  });
  // Forced so the lists are filled once, whatever the model's revision is.
  sync(true);
}

void StartupWindowView::sync(bool force) {
  // The controls are synced on every call; the lists only when the revision has changed or `force`
  // is set.
  mirror_.sync();
  if (!force && seen_ == model_.revision()) return;
  seen_ = model_.revision();
  // Clearing and reselecting lists emits selection signals; the flag keeps the handlers above from
  // reporting them as choices.
  rebuilding_ = true;
  syncDrives();
  syncFolders();
  syncFiles();
  rebuilding_ = false;
}

// The drive list names the program folders offered; each item keeps its folder's root.
void StartupWindowView::syncDrives() {
  // The blocker silences the combo box until this function returns.
  const QSignalBlocker block(drive1_);
  if (model_.drives() != drivesShown_) {
    drivesShown_ = model_.drives();
    drive1_->clear();
    for (const DriveItem& d : drivesShown_) {
      drive1_->addItem(QString::fromStdString(d.name), text(d.root));
      drive1_->setItemData(drive1_->count() - 1, text(d.root), Qt::ToolTipRole);
    }
  }
  // findData gives -1 when the model's drive is not in the list, which leaves the combo box with
  // no current item.
  drive1_->setCurrentIndex(drive1_->findData(text(model_.drive())));
}

// The folder list: the folder's ancestors from the root down, then its subfolders.
void StartupWindowView::syncFolders() {
  if (model_.folders() == foldersShown_) return;
  foldersShown_ = model_.folders();
  dir1_->clear();
  int current = -1;
  for (const FolderItem& f : foldersShown_) {
    auto* item =
        new QListWidgetItem(QString(f.depth * 2, ' ') + QString::fromStdString(f.label), dir1_);
    item->setData(Qt::UserRole, text(f.path));
    // If no item's path matches the model's folder, no row is made current.
    if (f.path == model_.folder()) current = dir1_->count() - 1;
  }
  if (current >= 0) dir1_->setCurrentRow(current);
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
      // Enabled but not selectable: the loop below never selects it, and the file handlers ignore
      // it.
      item->setFlags(Qt::ItemIsEnabled);
      item->setToolTip(item->text());
    }
    for (const std::string& f : filesShown_) new QListWidgetItem(QString::fromStdString(f), files_);
  }
  // This runs on every sync, rebuilt or not, so a new choice only moves the selection and leaves
  // the items in place.
  for (int i = 0; i < files_->count(); ++i) {
    QListWidgetItem* item = files_->item(i);
    const bool chosen =
        (item->flags() & Qt::ItemIsSelectable) && item->text().toStdString() == model_.chosen();
    if (chosen && files_->currentItem() != item) files_->setCurrentItem(item);
    // Changed only where it differs, so items whose selection already matches emit no selection
    // signal.
    if (item->isSelected() != chosen) item->setSelected(chosen);
  }
}

void StartupWindowView::closeEvent(QCloseEvent* event) {
  // The station decides what the close box means; the window goes when it says so.
  event->ignore();
  if (actions_.closeBox) actions_.closeBox();
}
