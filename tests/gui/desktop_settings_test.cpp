/*
 * Tests DesktopSettings, which saves window, sound and night-hours settings to an INI file and
 * loads them back. The cases show that saving makes any missing folders, that loading fills in a
 * default for every key that is missing, out of range or unreadable, that an empty path stores
 * nothing and loads defaults, and that defaultFile is placed under XDG_CONFIG_HOME.
 */
#include "gui/desktop_settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cstdlib>
#include <fstream>

#include "support/fixtures.h"

namespace {

QString inside(const TempFolder& folder, const char* name) {
  return QString::fromStdString((folder.path() / name).string());
}

TEST(DesktopSettings, WhatIsSavedComesBack) {
  TempFolder folder;
  const QString file = inside(folder, "config/Tovarek2/tovarek2.ini");  // folders made
  DesktopSettings s;
  s.windowGeometry = QRect(40, 60, 1366, 768);
  s.fullScreen = true;
  s.muted = true;
  s.volume = 30;
  s.inhibitScreenSaver = false;
  ASSERT_TRUE(s.save(file));
  const DesktopSettings back = DesktopSettings::load(file);
  EXPECT_EQ(back.windowGeometry, QRect(40, 60, 1366, 768));
  EXPECT_TRUE(back.fullScreen);
  EXPECT_TRUE(back.muted);
  EXPECT_EQ(back.volume, 30);
  EXPECT_FALSE(back.inhibitScreenSaver);
  // An empty path loads defaults, and holding off the screen saver is on by default.
  EXPECT_TRUE(DesktopSettings::load({}).inhibitScreenSaver) << "held off unless the file says not";
}

TEST(DesktopSettings, EachKindOfSoundAndTheNightsHoursComeBack) {
  TempFolder folder;
  const QString file = inside(folder, "tovarek2.ini");
  DesktopSettings s;
  s.kindVolume = {100, 70, 40, 0};
  s.kindMuted = {false, true, false, true};
  s.home.quietHours = true;
  // Night hours are seconds of the day and may cross midnight: 23:30 is 84600 and 06:15 is 22500.
  s.home.quiet = {23 * 3600 + 30 * 60, 6 * 3600 + 15 * 60};
  s.home.quietMode = QuietMode::everything;
  s.home.screenSleep = ScreenSleep::stationsNight;
  s.home.screenOff = {2 * 3600, 4 * 3600 + 45 * 60};
  s.home.nightBrightness = 35;
  s.home.pixelShift = true;
  ASSERT_TRUE(s.save(file));
  const DesktopSettings back = DesktopSettings::load(file);
  EXPECT_EQ(back.kindVolume, s.kindVolume);
  EXPECT_EQ(back.kindMuted, s.kindMuted);
  EXPECT_EQ(back.home, s.home);
}

TEST(DesktopSettings, SpoiledNightHoursFallBackToTheirDefaults) {
  TempFolder folder;
  const QString file = inside(folder, "tovarek2.ini");
  // A negative volume ends at 0, a word gives 100, unreadable quiet times give back the default
  // pair, an unknown screenSleep gives never, and brightness 180 ends at 100.
  std::ofstream(file.toStdString()) << "[sound]\nambientVolume=-3\nbellVolume=many\n"
                                       "[night]\nquietFrom=25:00\nquietTo=7\n"
                                       "screenSleep=sometimes\nbrightness=180\n";
  const DesktopSettings s = DesktopSettings::load(file);
  EXPECT_EQ(s.kindVolume[static_cast<int>(SoundKind::ambient)], 0);
  EXPECT_EQ(s.kindVolume[static_cast<int>(SoundKind::bell)], 100);
  EXPECT_EQ(s.home.quiet, HomeHours{}.quiet);
  EXPECT_EQ(s.home.screenSleep, ScreenSleep::never);
  EXPECT_EQ(s.home.nightBrightness, 100);
}

// A missing, partial or hand-spoiled file gives the defaults for what it lacks.
TEST(DesktopSettings, WhatTheFileLacksOrHoldsWrongIsTheDefault) {
  struct Case {
    const char* name;
    const char* text;  // null: no file at all
    bool hasGeometry;
    bool muted;
    int volume;
  };
  // Volumes outside 0 to 100 end at the nearer end, words give 100, and a 10 × 10 window is
  // dropped while 909 × 596 is kept.
  const Case cases[] = {
      {"no file", nullptr, false, false, 100},
      {"empty", "", false, false, 100},
      {"sound only", "[sound]\nmuted=true\nvolume=40\n", false, true, 40},
      {"volume too loud", "[sound]\nvolume=250\n", false, false, 100},
      {"volume below nothing", "[sound]\nvolume=-20\n", false, false, 0},
      {"volume in words", "[sound]\nvolume=loud\n", false, false, 100},
      {"a stamp of a window", "[window]\ngeometry=@Rect(0 0 10 10)\n", false, false, 100},
      {"a real window", "[window]\ngeometry=@Rect(5 5 909 596)\n", true, false, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const QString file = inside(folder, "tovarek2.ini");
    if (c.text) std::ofstream(file.toStdString()) << c.text;
    const DesktopSettings s = DesktopSettings::load(file);
    EXPECT_EQ(s.windowGeometry.has_value(), c.hasGeometry);
    EXPECT_EQ(s.muted, c.muted);
    EXPECT_EQ(s.volume, c.volume);
    EXPECT_FALSE(s.fullScreen);
  }
}

TEST(DesktopSettings, WithoutAFileNothingIsRemembered) {
  DesktopSettings s;
  s.muted = true;
  // An empty path writes nothing yet still counts as a success.
  EXPECT_TRUE(s.save(""));
  EXPECT_FALSE(DesktopSettings::load("").muted);
}

TEST(DesktopSettings, TheFileLivesInTheUsersConfigFolder) {
  TempFolder folder;
  const char* before = std::getenv("XDG_CONFIG_HOME");
  const std::string kept = before ? before : "";
  ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
  EXPECT_EQ(DesktopSettings::defaultFile(), inside(folder, "Tovarek2/tovarek2.ini"));
  // The caller's XDG_CONFIG_HOME is put back, or removed if it was not set.
  if (before)
    ::setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
