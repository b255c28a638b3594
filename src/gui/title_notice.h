#pragma once
// A notice that holds nothing up and covers nothing: said after a window's title for a
// while, then taken away again (unless the title has changed since). UI thread only.
#include <QString>

class QWidget;

void showTitleNotice(QWidget* window, const QString& notice, int milliseconds);
// How a window's title reads with a notice after it.
QString titleWithNotice(const QString& title, const QString& notice);
