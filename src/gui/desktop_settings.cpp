#include "gui/desktop_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

QString DesktopSettings::defaultFile() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (folder.isEmpty()) folder = QDir::homePath() + "/.config";
  return folder + "/Tovarek2/tovarek2.ini";
}

DesktopSettings DesktopSettings::load(const QString& file) {
  DesktopSettings s;
  if (file.isEmpty() || !QFileInfo::exists(file)) return s;
  QSettings ini(file, QSettings::IniFormat);
  const QRect geometry = ini.value("window/geometry").toRect();
  // A window smaller than a stamp was never a real window: the file was edited or damaged.
  if (geometry.width() >= 64 && geometry.height() >= 64) s.windowGeometry = geometry;
  s.fullScreen = ini.value("window/fullScreen", false).toBool();
  s.inhibitScreenSaver = ini.value("window/inhibitScreenSaver", true).toBool();
  s.muted = ini.value("sound/muted", false).toBool();
  bool ok = false;
  const int volume = ini.value("sound/volume", 100).toInt(&ok);
  s.volume = ok ? std::clamp(volume, 0, 100) : 100;
  return s;
}

bool DesktopSettings::save(const QString& file) const {
  if (file.isEmpty()) return true;
  QDir().mkpath(QFileInfo(file).absolutePath());
  QSettings ini(file, QSettings::IniFormat);
  if (windowGeometry)
    ini.setValue("window/geometry", *windowGeometry);
  else
    ini.remove("window/geometry");
  ini.setValue("window/fullScreen", fullScreen);
  ini.setValue("window/inhibitScreenSaver", inhibitScreenSaver);
  ini.setValue("sound/muted", muted);
  ini.setValue("sound/volume", volume);
  ini.sync();
  return ini.status() == QSettings::NoError;
}
