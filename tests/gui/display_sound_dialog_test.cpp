/*
 * Tests a dialog for sound and display settings that starts from a DesktopSettings value and a
 * callback. Each change to one of its controls should reach the callback at once and also show in
 * settings(). reflect() shows settings that came from elsewhere without calling back, and enables
 * or disables the dependent time fields to match. A last test shows the dialog and checks that
 * each visible child lies wholly inside the window.
 */
#include "gui/display_sound_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSlider>
#include <QTimeEdit>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Every control hands its change on at once, as the settings it makes.
TEST(DisplaySoundDialog, EachControlHandsOnTheSettingsItMakes) {
  // Each case pairs a named action on the controls with a predicate over the settings. The
  // predicate is checked against both the last value handed on and the dialog's own settings().
  struct Case {
    const char* name;
    std::function<void(DisplaySoundDialog&)> act;
    std::function<bool(const DesktopSettings&)> holds;
  };
  // The SoundKind values pick a dialog control and also index the per-kind volume and mute arrays,
  // so they are cast to int once here.
  const int ambient = static_cast<int>(SoundKind::ambient);
  const int bell = static_cast<int>(SoundKind::bell);
  // The per-kind cases also check that the master value keeps its default (volume 100, not muted),
  // so a per-kind change must not spill into the master.
  const Case cases[] = {
      {"the ambient sound turned right down",
       [&](DisplaySoundDialog& d) { d.volume(ambient)->setValue(0); },
       [&](const DesktopSettings& s) { return s.kindVolume[ambient] == 0 && s.volume == 100; }},
      {"the bells muted", [&](DisplaySoundDialog& d) { d.mute(bell)->setChecked(true); },
       [&](const DesktopSettings& s) { return s.kindMuted[bell] && !s.muted; }},
      {"the master at 40",
       [](DisplaySoundDialog& d) { d.volume(DisplaySoundDialog::kMaster)->setValue(40); },
       [](const DesktopSettings& s) { return s.volume == 40; }},
      {"quiet hours from 21:30, all sound",
       [](DisplaySoundDialog& d) {
         d.quietHours()->setChecked(true);
         d.quietFrom()->setTime(QTime(21, 30));
         d.quietMode()->setCurrentIndex(1);
       },
       [](const DesktopSettings& s) {
         // 21:30 is expected as seconds since midnight: 21 * 3600 + 30 * 60 = 77400. Mode index 1
         // must map to QuietMode::everything.
         return s.home.quietHours && s.home.quiet.fromSecond == 21 * 3600 + 30 * 60 &&
                s.home.quietMode == QuietMode::everything;
       }},
      {"the screen off in set hours",
       [](DisplaySoundDialog& d) {
         // Index 1 must select ScreenSleep::setHours, and 6:15 becomes 6 * 3600 + 15 * 60 = 22500
         // in screenOff.toSecond.
         d.screenSleep()->setCurrentIndex(1);
         d.screenOffTo()->setTime(QTime(6, 15));
       },
       [](const DesktopSettings& s) {
         return s.home.screenSleep == ScreenSleep::setHours &&
                s.home.screenOff.toSecond == 6 * 3600 + 15 * 60;
       }},
      {"the screen off through the station's night",
       [](DisplaySoundDialog& d) { d.screenSleep()->setCurrentIndex(2); },
       [](const DesktopSettings& s) { return s.home.screenSleep == ScreenSleep::stationsNight; }},
      {"a dim night", [](DisplaySoundDialog& d) { d.nightBrightness()->setValue(25); },
       [](const DesktopSettings& s) { return s.home.nightBrightness == 25; }},
      {"the burn-in shift", [](DisplaySoundDialog& d) { d.pixelShift()->setChecked(true); },
       [](const DesktopSettings& s) { return s.home.pixelShift; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<DesktopSettings> handed;
    // Each case gets a fresh dialog, so it starts from defaults and `handed` holds only that
    // case's output.
    DisplaySoundDialog dialog(
        DesktopSettings{}, [&](const DesktopSettings& s) { handed.push_back(s); }, nullptr);
    c.act(dialog);
    // ASSERT ends the case here, so back() is never called on an empty vector.
    ASSERT_FALSE(handed.empty());
    EXPECT_TRUE(c.holds(handed.back()));
    EXPECT_TRUE(c.holds(dialog.settings()));
  }
}

TEST(DisplaySoundDialog, SettingsChangedElsewhereAreShownWithoutBeingHandedBack) {
  // Counts the callback's calls, which must stay zero through reflect().
  int handed = 0;
  DisplaySoundDialog dialog(
      DesktopSettings{}, [&](const DesktopSettings&) { ++handed; }, nullptr);
  DesktopSettings louder;
  louder.volume = 70;
  louder.muted = true;
  louder.home.quietHours = true;
  dialog.reflect(louder);
  EXPECT_EQ(handed, 0);
  EXPECT_EQ(dialog.volume(DisplaySoundDialog::kMaster)->value(), 70);
  EXPECT_TRUE(dialog.mute(DisplaySoundDialog::kMaster)->isChecked());
  EXPECT_TRUE(dialog.quietHours()->isChecked());
  // Whether the quiet-hours start time is enabled follows the quietHours checkbox. The screen's
  // time stays disabled because screenSleep is left at its default.
  EXPECT_TRUE(dialog.quietFrom()->isEnabled()) << "its hours can be set once it is on";
  EXPECT_FALSE(dialog.screenOffFrom()->isEnabled()) << "no set hours for the screen";
}

// Every control stands whole in the window at its own size; the picture is kept to be
// looked at when asked for.
TEST(DisplaySoundDialog, EveryControlIsShownWhole) {
  // Null callbacks are passed, since only the layout is under test.
  DisplaySoundDialog dialog(DesktopSettings{}, nullptr, nullptr);
  dialog.show();
  // Lets the shown dialog lay itself out before any geometry is read.
  QApplication::processEvents();
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    // Maps each widget's origin into dialog coordinates, so nested children are compared in one
    // frame.
    const QRect inWindow(w->mapTo(&dialog, QPoint(0, 0)), w->size());
    EXPECT_TRUE(dialog.rect().contains(inWindow)) << w->objectName().toStdString();
  }
  // A screenshot is saved only when this environment variable is set, into the folder it names.
  if (const char* keep = std::getenv("TOVAREK2_KEEP_SCREENSHOTS"))
    dialog.grab().save(QString("%1/display-sound.png").arg(keep));
}

}  // namespace
