/*
 * Puts a notice after a window's title, then puts the earlier title back once the time is up.
 */
#include "gui/title_notice.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

QString titleWithNotice(const QString& title, const QString& notice) {
  return title + QStringLiteral(" — ") + notice;
}

void showTitleNotice(QWidget* window, const QString& notice, int milliseconds) {
  if (!window) return;
  const QString before = window->windowTitle();
  const QString with = titleWithNotice(before, notice);
  window->setWindowTitle(with);
  // The timer is bound to the window, so it goes with it, and a title changed since then stays.
  QTimer::singleShot(milliseconds, window, [window, before, with] {
    if (window->windowTitle() == with) window->setWindowTitle(before);
  });
}
