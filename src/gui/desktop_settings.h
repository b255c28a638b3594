#pragma once
// What the desktop program remembers between runs for the person at the screen: the main
// window's size and place, whether it filled the screen, the sound's volume and mute, each
// kind of sound's own, and the hours of the home's night (quiet, screen off, dim). Kept
// in a small INI file under the user's config folder; the station itself keeps nothing.
// A settings object without a file remembers nothing (tests, --snapshot runs). UI thread.
#include <QRect>
#include <QString>
#include <array>
#include <optional>

#include "clock/home_hours.h"
#include "platform/sound_kind.h"

struct DesktopSettings {
  std::optional<QRect> windowGeometry;  // the normal window's frame-less geometry
  bool fullScreen = false;
  bool muted = false;
  int volume = 100;  // 0 to 100
  // While the window fills the screen the screen saver and power saving are held off.
  bool inhibitScreenSaver = true;
  // By SoundKind: announcements, bells, board clatter, ambient sound.
  std::array<int, kSoundKinds> kindVolume{100, 100, 100, 100};
  std::array<bool, kSoundKinds> kindMuted{};
  HomeHours home;

  // ~/.config/Tovarek2/tovarek2.ini, or under $XDG_CONFIG_HOME where that is set.
  static QString defaultFile();
  // What `file` holds; defaults for what it lacks or holds wrong. Empty: defaults.
  static DesktopSettings load(const QString& file);
  // Writes everything to `file`, creating its folder; nothing for an empty name.
  // False when the file cannot be written.
  bool save(const QString& file) const;
};

// The volume steps the + and - keys take.
inline constexpr int kVolumeStep = 10;
