/*
 * Lets a watched window take drags of local files and hands each dropped local file's path to the
 * install callback. The filter handles drag enter, drag move and drop itself only when at least
 * one URL is a local file, and leaves every other event to the window.
 */
#include "gui/pack_drops.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

bool holdsLocalFiles(const QMimeData* data) {
  if (!data || !data->hasUrls()) return false;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return true;
  return false;
}

}  // namespace

void PackDrops::watch(QWidget* window) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
}

bool PackDrops::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
    auto* drag = static_cast<QDropEvent*>(event);
    // Returning false without accepting leaves the drag to the window, as if no filter were
    // installed.
    if (!holdsLocalFiles(drag->mimeData())) return false;
    drag->acceptProposedAction();
    return true;
  }
  if (event->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    if (!holdsLocalFiles(drop->mimeData())) return false;
    drop->acceptProposedAction();
    // URLs that are not local files are skipped. With no install callback set, the drop is still
    // accepted but nothing is installed.
    for (const QUrl& url : drop->mimeData()->urls())
      if (url.isLocalFile() && install_) install_(url.toLocalFile().toStdString());
    return true;
  }
  return QObject::eventFilter(watched, event);
}
