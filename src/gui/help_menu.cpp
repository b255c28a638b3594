/*
 * Builds the desktop's help menu and the facts it shows. searchedDataFolders and installedGuide
 * derive paths from the executable's folder, aboutText turns an AboutFacts into rich text that
 * marks the folder in use, and addHelpMenu adds two actions that open the guide or show that text.
 * Both actions report through say, whose boxes stay open beside the window and delete themselves
 * when closed.
 */
#include "gui/help_menu.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <cstdlib>

namespace {

// cleanPath folds the ".." that callers join onto the executable's folder, so /usr/bin/../share/x
// reads /usr/share/x.
QString fromPath(const std::filesystem::path& p) {
  return QDir::cleanPath(QString::fromStdString(p.string()));
}

void say(QWidget* parent, const QString& objectName, const QString& title, const QString& text,
         QMessageBox::Icon icon) {
  auto* box = new QMessageBox(icon, title, text, QMessageBox::Ok, parent);
  box->setObjectName(objectName);
  box->setTextFormat(Qt::RichText);
  box->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Shown without exec and deleted on close, each box owns itself: the caller keeps no pointer and
  // deletes nothing.
  box->setAttribute(Qt::WA_DeleteOnClose);
  // Left open beside the station, which runs on behind it.
  box->setModal(false);
  box->show();
}

}  // namespace

QStringList searchedDataFolders(const std::optional<std::string>& dataOption,
                                const std::filesystem::path& executable) {
  // When --data is given, only that folder is searched; a relative one is resolved against the
  // current directory.
  if (dataOption) return {fromPath(std::filesystem::absolute(*dataOption))};
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An XDG_DATA_HOME that is set but empty counts as unset.
  const QString own = xdg && *xdg ? QString::fromLocal8Bit(xdg)
                                  : QDir::homePath() + QStringLiteral("/.local/share");
  return {QDir::cleanPath(own + QStringLiteral("/Tovarek２")),
          fromPath(executable.parent_path() / ".." / "share" / "Tovarek２")};
}

QString installedGuide(const std::filesystem::path& executable) {
  return fromPath(executable.parent_path() / ".." / "share" / "doc" / "tovarek2" /
                  "station-file.md");
}

QString aboutText(const AboutFacts& facts) {
  QString folders;
  for (const QString& f : facts.dataFolders) {
    // Both sides are cleaned, so the same folder written with a trailing slash or a ".." still
    // gets the mark.
    const bool used = QDir::cleanPath(f) == QDir::cleanPath(facts.folderInUse);
    folders += QStringLiteral("<li>%1%2</li>")
                   .arg(f.toHtmlEscaped(), used ? QStringLiteral("（使用中）") : QString());
  }
  return QStringLiteral(
             "<p><b>Tovarek2</b> %1</p>"
             "<p>時刻どおりに列車が発着する駅のシミュレーター</p>"
             "<p>駅を探すフォルダー（上から順に）:</p><ul>%2</ul>"
             "<p>設定ファイル: %3</p>"
             "<p>駅の作り方: %4</p>")
      .arg(facts.version.toHtmlEscaped(), folders, facts.settingsFile.toHtmlEscaped(),
           facts.guide.toHtmlEscaped());
}

void addHelpMenu(QMenuBar* bar, const AboutFacts& facts, QWidget* parent,
                 std::function<bool(const QUrl&)> openUrl) {
  // A null openUrl falls back to the desktop's handler.
  if (!openUrl) openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  QMenu* help = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
  help->setObjectName("desktopHelp");
  QAction* guide = help->addAction(QStringLiteral("駅の作り方(&G)"));
  guide->setObjectName("desktopGuide");
  // The facts are captured by value, so the action outlives the caller's AboutFacts; parent as
  // context ends the connection with it.
  QObject::connect(guide, &QAction::triggered, parent, [facts, parent, openUrl] {
    // A missing file is caught before the desktop is asked; a false from openUrl also leads to the
    // warning.
    if (QFileInfo::exists(facts.guide) && openUrl(QUrl::fromLocalFile(facts.guide))) return;
    say(parent, "guideMissing", QStringLiteral("Tovarek2"),
        QStringLiteral("駅の作り方を開けませんでした: %1").arg(facts.guide.toHtmlEscaped()),
        QMessageBox::Warning);
  });
  QAction* about = help->addAction(QStringLiteral("バージョン情報(&A)"));
  about->setObjectName("desktopAbout");
  QObject::connect(about, &QAction::triggered, parent, [facts, parent] {
    say(parent, "aboutBox", QStringLiteral("Tovarek2 について"), aboutText(facts),
        QMessageBox::Information);
  });
}
