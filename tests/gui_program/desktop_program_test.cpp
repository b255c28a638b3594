#include "gui/desktop_program.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cstdlib>

#include "gui/sdl_audio_device.h"
#include "gui/title_notice.h"
#include "station/test_window.h"
#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

constexpr const char* kStation = "テスト駅.CSV";

// The whole desktop runner on a virtual clock over a small station written by the test.
struct Desk {
  TempFolder folder;
  VirtualClock clock;
  RecordingSound sound;
  std::unique_ptr<Tovarek2> main;
  std::unique_ptr<DesktopProgram> program;
  std::vector<int> ends;
  DesktopProgram::Options options;  // what start() runs with, besides the station

  Desk() {
    options.interactiveErrors = false;
    WriteStation(folder.path(), kStation, SampleRecord());
    clock.set(8, 0, 0);
    main = std::make_unique<Tovarek2>(clock, sound, ProgramFolder(folder.path()));
  }
  void start(std::optional<std::string> station = std::nullopt) {
    options.station = station;
    program = std::make_unique<DesktopProgram>(*main, clock, options);
    program->setEndHandler([this](int status) { ends.push_back(status); });
    program->start();
  }
  void choose(const std::string& name) {
    StartupWindowView* view = program->startupView();
    ASSERT_NE(view, nullptr);
    auto found = view->files()->findItems(QString::fromStdString(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    found[0]->setSelected(true);
  }
  void menu(const char* name) {
    auto* action = program->mainWindow()->findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
  }
  // One firing of the wake timer a pass interval later.
  void passTime() {
    clock.advanceMs(Runner::kPassIntervalMs);
    program->wake();
  }
};

struct DesktopProgramTest : ::testing::Test, Desk {};

TEST_F(DesktopProgramTest, TheStartUpWindowOpensOnTheStationFolder) {
  start();
  ASSERT_NE(program->startupView(), nullptr);
  EXPECT_TRUE(program->startupView()->isVisible());
  EXPECT_EQ(program->mainWindow(), nullptr);
  EXPECT_EQ(program->startupView()->files()->findItems(kStation, Qt::MatchExactly).size(), 1);
  EXPECT_FALSE(program->runner().running());
  EXPECT_FALSE(program->wakeTimer().isActive());
}

TEST_F(DesktopProgramTest, 乗車LoadsTheChosenStation) {
  start();
  choose(kStation);
  program->startupView()->element<QPushButton>("Command1")->click();
  ASSERT_NE(program->mainWindow(), nullptr);
  EXPECT_TRUE(program->mainWindow()->isVisible());
  EXPECT_FALSE(program->startupView() && program->startupView()->isVisible());
  EXPECT_EQ(program->mainWindow()->windowTitle().toStdString(), main->title());
  EXPECT_TRUE(program->runner().running());
  EXPECT_TRUE(program->wakeTimer().isActive());
  EXPECT_TRUE(ends.empty());
}

TEST_F(DesktopProgramTest, ADoubleClickLoadsAs乗車Does) {
  // The chooser opens with the first station chosen; the second is not chosen yet.
  constexpr const char* kOther = "別の駅.CSV";
  WriteStation(folder.path(), kOther, SampleRecord("別の駅"));
  start();
  StartupWindowView* view = program->startupView();
  auto found = view->files()->findItems(kOther, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  // A real double click on a file not chosen yet: the first press chooses it, and the
  // list must still be there for the double click to arrive.
  ASSERT_FALSE(found[0]->isSelected());
  // As the window system delivers one: press, release, the second press as a double click,
  // release.
  QWidget* list = view->files()->viewport();
  const QPoint at = view->files()->visualItemRect(found[0]).center();
  QTest::mousePress(list, Qt::LeftButton, {}, at);
  QTest::mouseRelease(list, Qt::LeftButton, {}, at);
  QTest::mouseDClick(list, Qt::LeftButton, {}, at);
  QTest::mouseRelease(list, Qt::LeftButton, {}, at);
  ASSERT_NE(program->mainWindow(), nullptr);
  EXPECT_TRUE(program->mainWindow()->isVisible());
  EXPECT_EQ(main->loadedStation(), kOther);
}

TEST_F(DesktopProgramTest, TheStationOptionLoadsAtOnce) {
  start(kStation);
  ASSERT_NE(program->mainWindow(), nullptr);
  EXPECT_TRUE(program->mainWindow()->isVisible());
  EXPECT_FALSE(program->startupView() && program->startupView()->isVisible());
}

// At 07:58:42 train 0 runs in across the view, so every pass changes it.
TEST_F(DesktopProgramTest, PassesRunFromTheRunnerAndReachTheWidgets) {
  clock.set(7, 58, 42);
  start(kStation);
  const auto before = main->passes();
  const auto surface = main->view().windowSurfaceRevision();
  passTime();
  passTime();
  EXPECT_EQ(main->passes(), before + 2);
  EXPECT_NE(main->view().windowSurfaceRevision(), surface);
  EXPECT_EQ(program->runner().lastPassTick(), static_cast<std::int32_t>(clock.tickMs()));
}

TEST_F(DesktopProgramTest, TheSettingsWindowHoldsPassesWhileTheTickGoesOn) {
  start(kStation);
  passTime();
  menu("IDMSet2");
  ASSERT_NE(program->settingsDialog(), nullptr);
  EXPECT_TRUE(program->settingsDialog()->isVisible());
  const auto held = main->passes();
  passTime();
  passTime();
  EXPECT_EQ(main->passes(), held) << "no pass while the settings window is open";
  EXPECT_TRUE(program->wakeTimer().isActive());
  clock.advanceMs(2000);
  program->wake();
  EXPECT_EQ(main->stationClock().AcumeByoLabel().text, std::to_string(main->stationTime().second));
  EXPECT_EQ(main->passes(), held);
  program->settingsDialog()->element<QPushButton>("設定完了")->click();
  EXPECT_FALSE(program->settingsDialog()->isVisible());
  EXPECT_TRUE(program->wakeTimer().isActive());
  passTime();
  EXPECT_EQ(main->passes(), held + 1);
}

TEST_F(DesktopProgramTest, AFailedFirstLoadEndsWithStatusOne) {
  start();
  Tovarek2Testing::choose(*main, "ない駅.CSV");
  program->startupView()->element<QPushButton>("Command1")->click();
  EXPECT_EQ(ends, std::vector<int>{1});
  ASSERT_EQ(program->errorsShown().size(), 1u);
  EXPECT_NE(program->errorsShown()[0].find("ない駅"), std::string::npos);
}

TEST_F(DesktopProgramTest, AFailedChangeOfStationKeepsTheStationRunning) {
  start(kStation);
  menu("IDMNew");
  ASSERT_NE(program->startupView(), nullptr);
  EXPECT_TRUE(program->startupView()->isVisible());
  Tovarek2Testing::choose(*main, "ない駅.CSV");
  menu("Chang");
  EXPECT_TRUE(ends.empty());
  EXPECT_EQ(program->errorsShown().size(), 1u);
  EXPECT_TRUE(program->mainWindow()->isVisible());
  EXPECT_EQ(main->loadedStation(), kStation);
  EXPECT_TRUE(program->runner().running());
  EXPECT_TRUE(program->wakeTimer().isActive());
}

TEST_F(DesktopProgramTest, EndingTheProgram) {
  struct Case {
    const char* name;
    std::function<void(Desk&)> act;
  };
  const Case cases[] = {
      {"menu 終了", [](Desk& t) { t.menu("IDMExit"); }},
      {"the main window's close box", [](Desk& t) { t.program->mainWindow()->close(); }},
      {"Ctrl+Q",
       [](Desk& t) {
         MainWindow* w = t.program->mainWindow();
         w->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(w));
         QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Desk t;
    t.start(kStation);
    c.act(t);
    EXPECT_EQ(t.ends, std::vector<int>{0});
    EXPECT_FALSE(t.program->wakeTimer().isActive());
  }
}

// The next start's chooser offers the station boarded last; the settings file is the
// test's own.
TEST(DesktopProgramMemory, TheChooserOffersTheStationBoardedLast) {
  TempFolder config;
  const auto settingsFile = config.path() / "Tovarek2" / "tovarek2.ini";
  constexpr const char* kOther = "別の駅.CSV";  // listed after テスト駅.CSV
  {
    Desk first;
    first.options.settingsFile = settingsFile.string();
    WriteStation(first.folder.path(), kOther, SampleRecord("別の駅"));
    first.start();
    EXPECT_EQ(first.main->startupWindow().chosen(), kStation) << "nothing remembered yet";
    first.choose(kOther);
    first.program->startupView()->element<QPushButton>("Command1")->click();
    EXPECT_EQ(first.main->loadedStation(), kOther);
    const QSettings settings(QString::fromStdString(settingsFile.string()), QSettings::IniFormat);
    EXPECT_EQ(settings.value("lastStation").toString().toStdString(), kOther);
  }
  Desk second;
  second.options.settingsFile = settingsFile.string();
  WriteStation(second.folder.path(), kOther, SampleRecord("別の駅"));
  second.start();
  EXPECT_EQ(second.main->startupWindow().chosen(), kOther);
  const auto selected = second.program->startupView()->files()->selectedItems();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0]->text().toStdString(), kOther);
  second.program->startupView()->element<QPushButton>("Command1")->click();
  EXPECT_EQ(second.main->loadedStation(), kOther);
}

TEST_F(DesktopProgramTest, 乗車WithNothingChosenLeavesTheChooserOpen) {
  start();
  Tovarek2Testing::choose(*main, "");
  program->startupView()->element<QPushButton>("Command1")->click();
  ASSERT_EQ(program->errorsShown().size(), 1u);
  EXPECT_TRUE(ends.empty());
  EXPECT_EQ(program->mainWindow(), nullptr);
  ASSERT_NE(program->startupView(), nullptr);
  EXPECT_TRUE(program->startupView()->isVisible());
  EXPECT_FALSE(program->wakeTimer().isActive());
  // It ends only by 終了 (or its close box).
  program->startupView()->findChild<QPushButton*>("Command2")->click();
  EXPECT_EQ(ends, std::vector<int>{0});
}

// 乗車 after 乗り換え brings the main window forward; 乗り換え brings forward a chooser that
// is open behind the main window.
TEST_F(DesktopProgramTest, WindowsAlreadyShownComeForward) {
  start(kStation);
  MainWindow* mainWindow = program->mainWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow));
  menu("IDMNew");
  StartupWindowView* chooser = program->startupView();
  ASSERT_NE(chooser, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
  // The user clicks into the main window: the chooser stays open behind it.
  mainWindow->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow));
  ASSERT_TRUE(chooser->isVisible());
  menu("IDMNew");
  EXPECT_TRUE(QTest::qWaitForWindowActive(chooser));
  chooser->element<QPushButton>("Command1")->click();
  EXPECT_FALSE(chooser->isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(mainWindow));
}

// The box says what failed in the interface's language; the message below names the file.
TEST(DesktopProgramErrors, TheFirstLineSaysWhatFailedInJapanese) {
  struct Case {
    const char* name;
    std::function<void(Desk&)> act;
    const char* headline;
    const char* detail;
  };
  const Case cases[] = {
      {"a station that cannot be loaded",
       [](Desk& d) {
         d.start();
         Tovarek2Testing::choose(*d.main, "ない駅.CSV");
         d.program->startupView()->element<QPushButton>("Command1")->click();
       },
       "駅を読み込めませんでした", "ない駅.CSV"},
      {"乗車 with nothing chosen",
       [](Desk& d) {
         d.start();
         Tovarek2Testing::choose(*d.main, "");
         d.program->startupView()->element<QPushButton>("Command1")->click();
       },
       "駅ファイルが選ばれていません", "No station file is chosen"},
      {"乗換実行 to a station that cannot be loaded",
       [](Desk& d) {
         d.start(kStation);
         d.menu("IDMNew");
         Tovarek2Testing::choose(*d.main, "ない駅.CSV");
         d.menu("Chang");
       },
       "駅を乗り換えられませんでした", "ない駅.CSV"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Desk d;
    d.options.interactiveErrors = true;
    c.act(d);
    std::vector<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) boxes.push_back(box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->text().toStdString(), c.headline);
    EXPECT_NE(boxes[0]->informativeText().toStdString().find(c.detail), std::string::npos)
        << boxes[0]->informativeText().toStdString();
    boxes[0]->done(QMessageBox::Ok);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace

namespace {

// What the person at the screen set is there again at the next run; the station itself
// keeps nothing.
TEST_F(DesktopProgramTest, TheWindowAndTheSoundAreRememberedBetweenRuns) {
  const std::string settings = (folder.path() / "config" / "tovarek2.ini").string();
  Mixer mixer;
  {
    Desk first;
    first.options.settingsFile = settings;
    first.options.mixer = &mixer;
    first.start(kStation);
    MainWindow* w = first.program->mainWindow();
    ASSERT_NE(w, nullptr);
    w->setGeometry(QRect(30, 40, 700, 500));
    QCoreApplication::processEvents();
    first.menu("desktopQuieter");
    first.menu("desktopQuieter");
    first.menu("desktopMute");
    EXPECT_TRUE(mixer.muted());
    EXPECT_EQ(mixer.volume(), 80);
    first.menu("IDMExit");
    ASSERT_EQ(first.ends, std::vector<int>{0});
  }
  mixer.setMuted(false);
  mixer.setVolume(100);
  Desk second;
  second.options.settingsFile = settings;
  second.options.mixer = &mixer;
  second.start(kStation);
  EXPECT_TRUE(mixer.muted());
  EXPECT_EQ(mixer.volume(), 80);
  MainWindow* w = second.program->mainWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->geometry(), QRect(30, 40, 700, 500));
  EXPECT_TRUE(w->findChild<QAction*>("desktopMute")->isChecked());
  EXPECT_EQ(w->findChild<QAction*>("desktopVolume")->text(), "音量 80%");
  second.menu("desktopLouder");
  EXPECT_EQ(mixer.volume(), 90);
  EXPECT_EQ(DesktopSettings::load(QString::fromStdString(settings)).volume, 90);
}

// + and - turn the volume and nothing else: a muted sound stays muted, a sound turned
// right down is not muted by it.
TEST_F(DesktopProgramTest, TheVolumeKeysNeverChangeTheMute) {
  struct Case {
    const char* name;
    bool muted;
    std::vector<const char*> keys;
    int volume;
  };
  const Case cases[] = {
      {"quieter while muted", true, {"desktopQuieter"}, 90},
      {"louder while muted", true, {"desktopQuieter", "desktopLouder", "desktopLouder"}, 100},
      {"right down", false, std::vector<const char*>(11, "desktopQuieter"), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mixer mixer;
    Desk desk;
    desk.options.mixer = &mixer;
    desk.start(kStation);
    if (c.muted) desk.menu("desktopMute");
    for (const char* key : c.keys) desk.menu(key);
    EXPECT_EQ(mixer.muted(), c.muted);
    EXPECT_EQ(mixer.volume(), c.volume);
    EXPECT_EQ(desk.program->mainWindow()->findChild<QAction*>("desktopMute")->isChecked(), c.muted);
  }
}

// 表示と音… sets each kind of sound apart; what it sets is heard at once and remembered.
TEST_F(DesktopProgramTest, TheDisplayAndSoundWindowSetsEachKindAndIsRemembered) {
  const std::string settings = (folder.path() / "tovarek2.ini").string();
  Mixer mixer;
  options.settingsFile = settings;
  options.mixer = &mixer;
  start(kStation);
  menu("desktopDisplaySound");
  DisplaySoundDialog* dialog = program->displaySoundDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->isModal()) << "the station runs on behind it";
  dialog->volume(static_cast<int>(SoundKind::ambient))->setValue(0);
  dialog->mute(static_cast<int>(SoundKind::bell))->setChecked(true);
  EXPECT_EQ(mixer.kindVolume(SoundKind::ambient), 0);
  EXPECT_TRUE(mixer.kindMuted(SoundKind::bell));
  EXPECT_EQ(mixer.kindVolume(SoundKind::announcement), 100);
  const DesktopSettings saved = DesktopSettings::load(QString::fromStdString(settings));
  EXPECT_EQ(saved.kindVolume[static_cast<int>(SoundKind::ambient)], 0);
  EXPECT_TRUE(saved.kindMuted[static_cast<int>(SoundKind::bell)]);
  // The keys' changes show in the window too.
  menu("desktopQuieter");
  EXPECT_EQ(dialog->volume(DisplaySoundDialog::kMaster)->value(), 90);
}

// The quiet hours act on the station's clock: the announcements fall silent inside them
// and come back after them.
TEST_F(DesktopProgramTest, QuietHoursFollowTheStationsClock) {
  Mixer mixer;
  options.mixer = &mixer;
  options.settingsFile = (folder.path() / "tovarek2.ini").string();
  DesktopSettings quiet;
  quiet.home.quietHours = true;
  quiet.home.quiet = {8 * 3600, 8 * 3600 + 60};  // the file keeps hours and minutes
  ASSERT_TRUE(quiet.save(QString::fromStdString(options.settingsFile)));
  clock.set(7, 59, 59, 900);
  start(kStation);
  EXPECT_FALSE(mixer.kindQuiet(SoundKind::announcement));
  passTime();
  passTime();
  passTime();
  passTime();
  passTime();
  EXPECT_TRUE(mixer.kindQuiet(SoundKind::announcement));
  EXPECT_TRUE(mixer.kindQuiet(SoundKind::bell));
  EXPECT_FALSE(mixer.kindQuiet(SoundKind::ambient));
  clock.advanceMs(60'000);
  program->wake();
  EXPECT_FALSE(mixer.kindQuiet(SoundKind::announcement));
}

// Wakes the program at each of its deadlines until the station clock reads `hour`:00:00
// or later.
void runUntil(Desk& d, int hour) {
  while (d.clock.msOfDay() < hour * 3'600'000LL) {
    const auto next = d.program->runner().nextDeadline();
    ASSERT_TRUE(next);
    d.clock.advanceMs(std::max<std::int64_t>(*next - d.clock.tickMs(), 1));
    d.program->wake();
  }
}

// Through its hours off the screen is black and the program wakes only with the clock;
// at their end the window shows exactly what a fresh start at that moment shows, all but
// the digital clock.
TEST_F(DesktopProgramTest, TheScreenSleepsThroughItsHoursAndWakesAsAFreshStart) {
  const std::string settings = (folder.path() / "tovarek2.ini").string();
  DesktopSettings sleepy;
  sleepy.home.screenSleep = ScreenSleep::setHours;
  sleepy.home.screenOff = {7 * 3600, 8 * 3600};
  ASSERT_TRUE(sleepy.save(QString::fromStdString(settings)));
  options.settingsFile = settings;
  clock.set(7, 59, 50);
  start(kStation);
  MainWindow* w = program->mainWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->asleep());
  EXPECT_TRUE(program->runner().resting());
  const QImage dark = w->shownPicture().toImage();
  EXPECT_EQ(dark.size(), QSize(909, 573));
  for (int y = 0; y < dark.height(); y += 9)
    for (int x = 0; x < dark.width(); x += 9)
      ASSERT_EQ(qGray(dark.pixel(x, y)), 0) << x << "," << y;
  const auto passesBefore = main->passes();
  int wakes = 0;
  for (const std::int64_t end = clock.tickMs() + 3000; clock.tickMs() < end; ++wakes) {
    const auto next = program->runner().nextDeadline();
    ASSERT_TRUE(next);
    clock.advanceMs(std::max<std::int64_t>(*next - clock.tickMs(), 1));
    program->wake();
  }
  EXPECT_LE(wakes, 11) << "the program wakes only with the clock";
  EXPECT_LE(main->passes() - passesBefore, 11u) << "a pass only with each clock tick";
  runUntil(*this, 8);
  EXPECT_FALSE(w->asleep());
  EXPECT_FALSE(program->runner().resting());
  QCoreApplication::processEvents();
  const QImage woken = w->shownPicture().toImage();

  Desk fresh;
  fresh.clock.set(static_cast<int>(clock.msOfDay() / 3'600'000), 0, 0,
                  static_cast<int>(clock.msOfDay() % 3'600'000));
  fresh.start(kStation);
  QCoreApplication::processEvents();
  const QImage started = fresh.program->mainWindow()->shownPicture().toImage();
  ASSERT_EQ(woken.size(), started.size());
  const QWidget* clockPanel = w->elementWidget("Picture38");
  ASSERT_NE(clockPanel, nullptr);
  const QRect clockRect(clockPanel->mapTo(w->inside(), QPoint(0, 0)), clockPanel->size());
  int differing = 0;
  for (int y = 0; y < woken.height(); ++y)
    for (int x = 0; x < woken.width(); ++x)
      if (!clockRect.contains(x, y) && woken.pixel(x, y) != started.pixel(x, y)) ++differing;
  EXPECT_EQ(differing, 0);
}

TEST_F(DesktopProgramTest, TheFullscreenOptionFillsTheScreenAndIsRemembered) {
  const std::string settings = (folder.path() / "tovarek2.ini").string();
  {
    Desk first;
    first.options.settingsFile = settings;
    first.options.fullScreen = true;
    first.start(kStation);
    ASSERT_NE(first.program->mainWindow(), nullptr);
    EXPECT_TRUE(first.program->mainWindow()->isFullScreen());
    EXPECT_TRUE(first.program->mainWindow()->menuBar()->isHidden());
    first.menu("IDMExit");
  }
  Desk second;
  second.options.settingsFile = settings;
  second.start(kStation);
  EXPECT_TRUE(second.program->mainWindow()->isFullScreen());
}

// The screen saver is held off while the station fills the screen, and only then; the
// settings file can say it never is.
TEST_F(DesktopProgramTest, TheDisplayIsKeptOnOnlyWhileTheWindowFillsTheScreen) {
  struct Case {
    const char* name;
    bool settingAllows;
  };
  for (const Case c : {Case{"as it comes", true}, Case{"turned off in the file", false}}) {
    SCOPED_TRACE(c.name);
    Desk t;
    const QString settings = QString::fromStdString((t.folder.path() / "tovarek2.ini").string());
    QSettings(settings, QSettings::IniFormat)
        .setValue("window/inhibitScreenSaver", c.settingAllows);
    ScreenSaverInhibitor inhibitor(QDBusConnection(QStringLiteral("no bus in this test")));
    t.options.settingsFile = settings.toStdString();
    t.options.screenSaver = &inhibitor;
    t.start(kStation);
    ASSERT_NE(t.program->mainWindow(), nullptr);
    EXPECT_FALSE(inhibitor.wanted()) << "a window on the desktop";
    t.program->mainWindow()->setFullScreen(true);
    t.passTime();
    EXPECT_EQ(inhibitor.wanted(), c.settingAllows) << "filling the screen";
    t.program->mainWindow()->setFullScreen(false);
    t.passTime();
    EXPECT_FALSE(inhibitor.wanted()) << "back in a window";
    t.program->mainWindow()->setFullScreen(true);
    t.passTime();
    t.menu("IDMExit");
    EXPECT_FALSE(inhibitor.wanted()) << "the program ended";
  }
}

// --last-station boards what the settings file remembers; nothing remembered, nothing.
TEST(DesktopProgramMemory, TheLastStationIsReadFromTheSettingsFile) {
  TempFolder folder;
  const std::string file = (folder.path() / "tovarek2.ini").string();
  EXPECT_TRUE(DesktopProgram::lastStation(file).isEmpty()) << "no file yet";
  EXPECT_TRUE(DesktopProgram::lastStation("").isEmpty()) << "no file at all";
  QSettings(QString::fromStdString(file), QSettings::IniFormat)
      .setValue("lastStation", "星見台.CSV");
  EXPECT_EQ(DesktopProgram::lastStation(file), "星見台.CSV");
}

// A logout's save request saves the window where it stands, and the program runs on.
TEST_F(DesktopProgramTest, ALogoutsSaveRequestSavesTheWindow) {
  const QString settings = QString::fromStdString((folder.path() / "tovarek2.ini").string());
  options.settingsFile = settings.toStdString();
  start(kStation);
  ASSERT_NE(program->mainWindow(), nullptr);
  program->mainWindow()->setGeometry(QRect(25, 35, 640, 420));
  QCoreApplication::processEvents();
  program->saveNow();
  EXPECT_EQ(DesktopSettings::load(settings).windowGeometry, QRect(25, 35, 640, 420));
  EXPECT_TRUE(ends.empty());
  EXPECT_TRUE(program->runner().running());
}

// A damaged settings file asks for a window of 99999 pixels: it opens no larger than the
// screen, and wholly on it.
TEST_F(DesktopProgramTest, ARememberedGeometryIsBoundedByTheScreen) {
  const QString settings = QString::fromStdString((folder.path() / "tovarek2.ini").string());
  {
    QSettings ini(settings, QSettings::IniFormat);
    ini.setValue("window/geometry", QRect(-40000, 99999, 99999, 99999));
  }
  options.settingsFile = settings.toStdString();
  start(kStation);
  MainWindow* w = program->mainWindow();
  ASSERT_NE(w, nullptr);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Wholly on it, but for the frame the platform may add around it.
  EXPECT_TRUE(screen.contains(w->geometry().topLeft()));
  EXPECT_LE(w->width(), screen.width());
  EXPECT_LE(w->height(), screen.height());
}

// A session that ends under the program saves the window and the sound and ends with 0,
// even while an error box waits to be read.
TEST_F(DesktopProgramTest, AnEndedSessionSavesAndEndsOverAnErrorBox) {
  const QString settings = QString::fromStdString((folder.path() / "tovarek2.ini").string());
  options.settingsFile = settings.toStdString();
  options.interactiveErrors = true;
  start(kStation);
  MainWindow* w = program->mainWindow();
  ASSERT_NE(w, nullptr);
  w->setGeometry(QRect(20, 30, 640, 400));
  QCoreApplication::processEvents();
  main->showError(ErrorKind::Unexpected, "a box over the boards");
  program->wake();
  ASSERT_EQ(program->errorsShown().size(), 1u);
  program->endSession(0);
  EXPECT_EQ(ends, std::vector<int>{0});
  EXPECT_EQ(DesktopSettings::load(settings).windowGeometry, QRect(20, 30, 640, 400));
  for (QWidget* box : QApplication::topLevelWidgets())
    if (qobject_cast<QMessageBox*>(box)) box->close();
}

// With no sound device the user reads why in the title for a while, no box stands over
// the boards, and the station runs on.
TEST_F(DesktopProgramTest, WithoutASoundDeviceTheTitleSaysSoForAWhileAndTheStationRunsSilent) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string problem;
  auto device = SdlAudioDevice::open([](std::int16_t*, int) {}, &problem);
  ::unsetenv("SDL_AUDIODRIVER");
  ASSERT_EQ(device, nullptr);
  Desk t;
  t.options.soundProblem = problem;
  t.options.interactiveErrors = true;
  t.options.noticeMs = 100;
  t.start(kStation);
  ASSERT_EQ(t.program->noticesShown().size(), 1u);
  EXPECT_NE(t.program->noticesShown()[0].find("SDL_AUDIODRIVER=dummy"), std::string::npos);
  MainWindow* w = t.program->mainWindow();
  ASSERT_NE(w, nullptr);
  const QString title = QString::fromStdString(t.main->title());
  EXPECT_EQ(w->windowTitle(), titleWithNotice(title, "音が出せません（音なしで動きます）"));
  for (QWidget* other : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<QMessageBox*>(other) && other->isVisible())
        << "a box over the boards";
  t.passTime();
  EXPECT_TRUE(t.program->runner().running());
  EXPECT_TRUE(t.program->wakeTimer().isActive());
  EXPECT_TRUE(t.program->errorsShown().empty());
  // The notice's time over (a tenth of a second here), the title is the station's again.
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->windowTitle() == title; }, 5000));
}

}  // namespace

namespace {

// $XDG_DATA_HOME in a temporary folder for as long as this lives.
struct DataHome {
  TempFolder folder;
  std::string before;
  bool had = false;
  DataHome() {
    if (const char* v = std::getenv("XDG_DATA_HOME")) {
      had = true;
      before = v;
    }
    ::setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
  }
  ~DataHome() {
    if (had)
      ::setenv("XDG_DATA_HOME", before.c_str(), 1);
    else
      ::unsetenv("XDG_DATA_HOME");
  }
  std::filesystem::path user() const { return folder.path() / "Tovarek２"; }
};

}  // namespace

// A folder dropped onto the chooser is installed as a pack and offered at once.
TEST_F(DesktopProgramTest, APackDroppedOntoAWindowIsInstalledAndOffered) {
  const DataHome home;
  const std::filesystem::path demo = folder.path();
  options.findFolders = [&home, demo] { return ProgramFolders::offered(home.user(), demo); };
  start();
  const TempFolder shared;
  const std::filesystem::path pack = shared.path() / "海辺";
  WriteStation(pack, "港.CSV", SampleRecord("港駅"));
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(pack.string()))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(program->startupView(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(program->startupView(), &drop);
  ASSERT_FALSE(program->noticesShown().empty());
  EXPECT_NE(program->noticesShown().back().find("installed the pack 海辺"), std::string::npos)
      << program->noticesShown().back();
  std::vector<std::string> drives;
  for (const DriveItem& d : main->startupWindow().drives()) drives.push_back(d.name);
  EXPECT_EQ(drives, (std::vector<std::string>{"海辺", "demo"}));
  EXPECT_EQ(program->startupView()->drive1()->count(), 2);
  EXPECT_TRUE(std::filesystem::is_directory(home.user() / "packs" / "海辺"));
}

// --station finds a pack's station, which loads from the pack's own folder.
TEST_F(DesktopProgramTest, TheStationOptionLoadsFromTheFolderThatHoldsIt) {
  const TempFolder user;
  WriteStation(user.path() / "packs" / "海辺", kStation, SampleRecord("港駅"));
  main =
      std::make_unique<Tovarek2>(clock, sound, ProgramFolders::offered(user.path(), folder.path()));
  options.stationDrive = user.path() / "packs" / "海辺";
  start(kStation);
  EXPECT_EQ(main->title(), "港駅");
  EXPECT_EQ(main->startupWindow().drives()[main->startupWindow().driveIndex()].name, "海辺");
}
