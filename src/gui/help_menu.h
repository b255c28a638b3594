#pragma once
// The desktop's ヘルプ menu, after the station's own menus: バージョン情報 shows the
// version, the folders stations are looked for in and the settings file; 駅の作り方 opens
// the station authors' guide installed beside the program. UI thread only.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QMenuBar;
class QWidget;

struct AboutFacts {
  QString version;
  QStringList dataFolders;  // where stations are looked for, in order
  QString folderInUse;      // the one the chooser shows
  QString settingsFile;
  QString guide;  // the station authors' guide (Markdown)
};

// The folders a station is looked for in, as the program folder is located: --data alone,
// else the user's own folder and the demo beside the program.
QStringList searchedDataFolders(const std::optional<std::string>& dataOption,
                                const std::filesystem::path& executable);
// The authors' guide where the install puts it: share/doc/tovarek2 beside bin/.
QString installedGuide(const std::filesystem::path& executable);

// What バージョン情報 says, as rich text.
QString aboutText(const AboutFacts& facts);

// `openUrl` hands the guide to the desktop (QDesktopServices::openUrl unless a test says).
void addHelpMenu(QMenuBar* bar, const AboutFacts& facts, QWidget* parent,
                 std::function<bool(const QUrl&)> openUrl = {});
