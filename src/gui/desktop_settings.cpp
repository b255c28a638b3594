/*
 * Stores the desktop settings in an INI file through QSettings, with keys grouped under window/,
 * sound/ and night/. load starts from a default-built object and overwrites each field it can read
 * from the file: it clamps numbers, ignores tiny window rectangles, and falls back to defaults for
 * unreadable clock times and unknown names. save writes every field back under the same keys,
 * turning times into "HH:MM" text that clockSecond reads back to the minute.
 */
#include "gui/desktop_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

#include "platform/time_of_day_text.h"

namespace {

// A whole number from the file within [low, high]; `fallback` for what is missing or no
// number at all, the nearest end for what lies outside.
int number(const QSettings& ini, const QString& key, int fallback, int low, int high) {
  // `ok` is false only when the stored text is not a number, and then the fallback is returned
  // unclamped. For example, "150" with 0..100 gives 100, while "loud" gives the fallback.
  bool ok = false;
  const int n = ini.value(key, fallback).toInt(&ok);
  return ok ? std::clamp(n, low, high) : fallback;
}

// Keys look like "sound/" plus the kind's name plus "Volume" or "Muted", so load and save use one
// key pair per kind.
QString kindKey(SoundKind kind, const char* what) {
  return QString("sound/%1%2")
      .arg(QString::fromLatin1(soundKindName(kind).data(), soundKindName(kind).size()), what);
}

// Hours as "HH:MM" in the file, read back to seconds of the day.
QString clockText(int secondOfDay) {
  // For example, 27000 seconds gives "07:30". Seconds within the minute are dropped.
  return QString("%1:%2")
      .arg(secondOfDay / 3600, 2, 10, QChar('0'))
      .arg(secondOfDay / 60 % 60, 2, 10, QChar('0'));
}

// A missing key reads as empty text, and empty text has no colon, so the fallback is returned. For
// "07:30", the milliseconds from parseTimeOfDay are divided by 1000 to give seconds.
int clockSecond(const QSettings& ini, const QString& key, int fallback) {
  const std::string text = ini.value(key).toString().toStdString();
  const auto ms = parseTimeOfDay(text);
  // Hours and minutes only: the hours are set to the minute.
  if (!ms || std::count(text.begin(), text.end(), ':') != 1) return fallback;
  return static_cast<int>(*ms / 1000);
}

}  // namespace

// GenericConfigLocation can come back empty, and then the home folder's .config is used instead.
QString DesktopSettings::defaultFile() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (folder.isEmpty()) folder = QDir::homePath() + "/.config";
  return folder + "/Tovarek2/tovarek2.ini";
}

DesktopSettings DesktopSettings::load(const QString& file) {
  DesktopSettings s;
  // An empty name or a missing file yields the defaults of DesktopSettings and HomeHours
  // unchanged.
  if (file.isEmpty() || !QFileInfo::exists(file)) return s;
  QSettings ini(file, QSettings::IniFormat);
  // A missing key gives a zero-sized QRect, which fails the size test and leaves windowGeometry
  // unset.
  const QRect geometry = ini.value("window/geometry").toRect();
  // A window smaller than a stamp was never a real window: the file was edited or damaged.
  if (geometry.width() >= 64 && geometry.height() >= 64) s.windowGeometry = geometry;
  s.fullScreen = ini.value("window/fullScreen", false).toBool();
  s.inhibitScreenSaver = ini.value("window/inhibitScreenSaver", true).toBool();
  s.muted = ini.value("sound/muted", false).toBool();
  s.volume = number(ini, "sound/volume", 100, 0, 100);
  for (SoundKind kind : kAllSoundKinds) {
    // SoundKind values index kindVolume and kindMuted directly.
    const auto k = static_cast<std::size_t>(kind);
    s.kindVolume[k] = number(ini, kindKey(kind, "Volume"), 100, 0, 100);
    s.kindMuted[k] = ini.value(kindKey(kind, "Muted"), false).toBool();
  }
  HomeHours& h = s.home;
  // A default-built HomeHours supplies the times used when a stored time is missing or unreadable.
  const HomeHours defaults;
  h.quietHours = ini.value("night/quietHours", false).toBool();
  h.quiet = {clockSecond(ini, "night/quietFrom", defaults.quiet.fromSecond),
             clockSecond(ini, "night/quietTo", defaults.quiet.toSecond)};
  // Any text other than "everything", including none, selects announcementsAndBells. In the same
  // way, unknown screenSleep text selects never.
  h.quietMode = ini.value("night/quietMode").toString() == "everything"
                    ? QuietMode::everything
                    : QuietMode::announcementsAndBells;
  const QString sleep = ini.value("night/screenSleep").toString();
  h.screenSleep = sleep == "hours"           ? ScreenSleep::setHours
                  : sleep == "stationsNight" ? ScreenSleep::stationsNight
                                             : ScreenSleep::never;
  h.screenOff = {clockSecond(ini, "night/screenOffFrom", defaults.screenOff.fromSecond),
                 clockSecond(ini, "night/screenOffTo", defaults.screenOff.toSecond)};
  h.nightBrightness = number(ini, "night/brightness", 100, 0, 100);
  h.pixelShift = ini.value("night/pixelShift", false).toBool();
  return s;
}

bool DesktopSettings::save(const QString& file) const {
  // An empty name counts as success, so callers without a file can save without checking first.
  if (file.isEmpty()) return true;
  QDir().mkpath(QFileInfo(file).absolutePath());
  QSettings ini(file, QSettings::IniFormat);
  // Removing the key keeps an older geometry from coming back on the next load.
  if (windowGeometry)
    ini.setValue("window/geometry", *windowGeometry);
  else
    ini.remove("window/geometry");
  ini.setValue("window/fullScreen", fullScreen);
  ini.setValue("window/inhibitScreenSaver", inhibitScreenSaver);
  ini.setValue("sound/muted", muted);
  ini.setValue("sound/volume", volume);
  for (SoundKind kind : kAllSoundKinds) {
    const auto k = static_cast<std::size_t>(kind);
    ini.setValue(kindKey(kind, "Volume"), kindVolume[k]);
    ini.setValue(kindKey(kind, "Muted"), static_cast<bool>(kindMuted[k]));
  }
  ini.setValue("night/quietHours", home.quietHours);
  ini.setValue("night/quietFrom", clockText(home.quiet.fromSecond));
  ini.setValue("night/quietTo", clockText(home.quiet.toSecond));
  ini.setValue("night/quietMode",
               home.quietMode == QuietMode::everything ? "everything" : "announcementsAndBells");
  ini.setValue("night/screenSleep", home.screenSleep == ScreenSleep::setHours ? "hours"
                                    : home.screenSleep == ScreenSleep::stationsNight
                                        ? "stationsNight"
                                        : "never");
  ini.setValue("night/screenOffFrom", clockText(home.screenOff.fromSecond));
  ini.setValue("night/screenOffTo", clockText(home.screenOff.toSecond));
  ini.setValue("night/brightness", home.nightBrightness);
  ini.setValue("night/pixelShift", home.pixelShift);
  // sync writes now, so status() also reports failures in writing the file.
  ini.sync();
  return ini.status() == QSettings::NoError;
}
