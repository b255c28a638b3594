#include "gui/desktop_program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <algorithm>
#include <iostream>
#include <sstream>
#include <variant>

#include "gui/refused_reload.h"
#include "gui/station_files.h"
#include "gui/title_notice.h"
#include "gui/window_place.h"
#include "packs/pack_commands.h"

namespace {

// The settings file's one key: the station file name boarded last.
constexpr const char* kLastStationKey = "lastStation";

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

}  // namespace

DesktopProgram::DesktopProgram(Tovarek2& station, const Clock& tickClock, Options options)
    : station_(station),
      clock_(tickClock),
      options_(std::move(options)),
      runner_(station, tickClock),
      remembered_(DesktopSettings::load(QString::fromStdString(options_.settingsFile))),
      watcher_([this] { reloadWatched(); }) {
  watching_ = options_.watch;
  // A wall display mostly waits: no wake-up for a pass that could change nothing.
  runner_.setSkipQuietPasses(true);
  runner_.setTicksOnPassGrid(true);
  applySound();
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  connect(&wake_, &QTimer::timeout, this, &DesktopProgram::wake);
  // A logout asks first and may end the program without another word.
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::commitDataRequest, this, [this] { saveNow(); });
    // Quitting by any other way than the program's own end (which has saved, or for a
    // --quit-after run keeps nothing) saves too.
    connect(app, &QCoreApplication::aboutToQuit, this, [this] {
      if (!exitAsked_) saveNow();
    });
  }
}

DesktopProgram::~DesktopProgram() {
  // At the end there is no event loop left to delete them later.
  delete displaySound_.release();
  delete settings_.release();
  delete startup_.release();
  delete mainWindow_.release();
}

void DesktopProgram::start() {
  if (options_.quitAfterSeconds)
    QTimer::singleShot(static_cast<int>(*options_.quitAfterSeconds * 1000), Qt::PreciseTimer, this,
                       [this] { finishRun(); });
  if (const QString last = lastStation(options_.settingsFile); !last.isEmpty())
    station_.preferStation(last.toStdString());
  input([this] {
    station_.start();
    // As if the user had chosen the file and pressed "乗車".
    if (options_.stationDrive) station_.chooseDrive(*options_.stationDrive);
    if (options_.station) station_.doubleClick(*options_.station);
  });
  // Said once the first window stands, over it, so it is not hidden behind it.
  if (!options_.soundProblem.empty())
    showNotice("音が出せません（音なしで動きます）\n" + options_.soundProblem);
}

QString DesktopProgram::lastStation(const std::string& settingsFile) {
  if (settingsFile.empty()) return {};
  const QSettings settings(QString::fromStdString(settingsFile), QSettings::IniFormat);
  return settings.value(kLastStationKey).toString();
}

void DesktopProgram::wake() {
  if (ending_) return;
  // The screen's hours first, so that a pass of the second it wakes in is drawn.
  followHome();
  runner_.runDue();
  follow(true);
}

void DesktopProgram::input(const std::function<void()>& action) {
  if (ending_) return;
  runner_.handle(action);
  deliver();
  if (ending_) return;
  runner_.startIfLoaded();
  follow();
}

void DesktopProgram::follow(bool homeFollowed) {
  const MainWindow* shownBefore = mainWindow_.get();
  const std::uint64_t loadsBefore = stationsLoaded_;
  deliver();
  if (ending_) return;
  reconcile();
  followWatchedStation();
  // A window just made, or a station just loaded, takes the hours of the night at once.
  if (!homeFollowed || mainWindow_.get() != shownBefore || stationsLoaded_ != loadsBefore)
    followHome();
  if (mainWindow_) mainWindow_->sync();
  if (startup_) startup_->sync();
  if (settings_) settings_->sync();
  keepDisplayOn();
  schedule();
}

void DesktopProgram::deliver() {
  // What a message sets off may post more; those are carried out in this same round.
  while (!station_.outbox().empty()) {
    for (OutboxMessage& message : station_.outbox().drain()) {
      std::visit(Overloaded{
                     [this](const WindowChanged&) { reconcile(); },
                     [this](const WindowBroughtForward& m) { bringForward(m.window); },
                     [this](const ErrorShown& m) {
                       std::cerr << "tovarek2: " << m.message << std::endl;
                       showError(m.kind, m.message);
                     },
                     [this](const StationLoaded& m) {
                       ++stationsLoaded_;
                       rememberBoardedStation(m.station);
                       watchStale_ = true;
                     },
                     [this](const ProgramEnded& m) { endProgram(m.status); },
                     [](const auto&) {},
                 },
                 message);
    }
  }
}

// The runner sleeps until its next deadline; a deadline already past wakes it at once.
void DesktopProgram::schedule() {
  const auto deadline = runner_.nextDeadline();
  if (!deadline || ending_) {
    wake_.stop();
    return;
  }
  const std::int64_t delay = std::max<std::int64_t>(0, *deadline - clock_.tickMs());
  wake_.start(static_cast<int>(std::min<std::int64_t>(delay, 1000)));
}

// Each window's view follows the station's state for it: made when the window is first
// shown, brought up when it appears, hidden, and thrown away when the station discards
// the window. The chooser first, then the main window, then the settings window that
// sits over it.
void DesktopProgram::reconcile() {
  if (ending_) return;
  for (const WindowId id : {WindowId::Miselu起動, WindowId::Tovarek2, WindowId::設定}) {
    const WindowState state = station_.windowState(id);
    QWidget* view = viewOf(id);
    if (state == WindowState::Shown) {
      if (!view) view = createView(id);
      if (!view->isVisible()) present(id);
    } else if (view && view->isVisible()) {
      view->hide();
    }
    if (state == WindowState::Unloaded && view) discardView(id);
  }
}

QWidget* DesktopProgram::viewOf(WindowId id) const {
  switch (id) {
    case WindowId::Miselu起動: return startup_.get();
    case WindowId::Tovarek2: return mainWindow_.get();
    case WindowId::設定: return settings_.get();
  }
  return nullptr;
}

QWidget* DesktopProgram::createView(WindowId id) {
  const auto clicked = [this](const ElementEntry& e) {
    input([this, &e] { station_.click(e.window, e.name); });
  };
  const auto closeBox = [this, id] { input([this, id] { station_.closeBox(id); }); };
  switch (id) {
    case WindowId::Miselu起動:
      startup_.reset(new StartupWindowView(
          station_,
          StartupActions{
              [this](const std::filesystem::path& p) {
                input([this, p] { station_.chooseDrive(p); });
              },
              [this](const std::filesystem::path& p) {
                input([this, p] { station_.chooseFolder(p); });
              },
              [this](const std::string& n) { input([this, n] { station_.select(n); }); },
              [this](const std::string& n) { input([this, n] { station_.doubleClick(n); }); },
              clicked,
              closeBox,
          }));
      drops_.watch(startup_.get());
      return startup_.get();
    case WindowId::Tovarek2:
      mainWindow_.reset(new MainWindow(station_, MainWindowActions{
                                                     clicked,
                                                     closeBox,
                                                     [this] { toggleMute(); },
                                                     [this](int steps) { stepVolume(steps); },
                                                     [this](bool on) { setWatching(on); },
                                                     [this] { openDisplaySound(); },
                                                     [this] { chooseAndInstallPack(); },
                                                     [this] { chooseAndRemovePack(); },
                                                 }));
      drops_.watch(mainWindow_.get());
      addHelpMenu(mainWindow_->menuBar(), options_.about, mainWindow_.get());
      mainWindow_->showSound(remembered_.muted, remembered_.volume);
      mainWindow_->showWatching(watching_);
      if (const auto& place = remembered_.windowGeometry) {
        // Wayland never lets a window choose its place, so there only the size comes back;
        // elsewhere the place is kept on the screens there are.
        if (QGuiApplication::platformName() == "wayland") {
          mainWindow_->resize(place->size());
        } else {
          QList<QRect> screens;
          if (const QScreen* primary = QGuiApplication::primaryScreen())
            screens.push_back(primary->availableGeometry());
          for (const QScreen* s : QGuiApplication::screens())
            if (s != QGuiApplication::primaryScreen()) screens.push_back(s->availableGeometry());
          mainWindow_->setGeometry(placeOnScreens(*place, screens));
        }
      }
      return mainWindow_.get();
    case WindowId::設定:
      settings_.reset(new SettingsDialog(
          station_,
          SettingsActions{
              clicked,
              [this](const ElementEntry& e, const std::string& text) {
                input([this, &e, text] { station_.type(e.window, e.name, text); });
              },
              closeBox,
          },
          mainWindow_.get()));
      drops_.watch(settings_.get());
      return settings_.get();
  }
  return nullptr;
}

// A window comes up as its kind does: the chooser forward once when it appears (not on
// every pass while it stays), the main window as the user left it, the settings window
// window-modal without a nested event loop (the passes stop by the station's state).
void DesktopProgram::present(WindowId id) {
  switch (id) {
    case WindowId::Miselu起動:
      startup_->show();
      startup_->raise();
      startup_->activateWindow();
      break;
    case WindowId::Tovarek2:
      mainWindow_->syncAll();
      showMainWindow();
      break;
    case WindowId::設定:
      settings_->sync();
      settings_->open();
      break;
  }
}

void DesktopProgram::discardView(WindowId id) {
  switch (id) {
    case WindowId::Miselu起動: startup_.reset(); break;
    case WindowId::Tovarek2: break;  // the main window stays until the program ends
    case WindowId::設定: settings_.reset(); break;
  }
}

void DesktopProgram::installPack(const std::filesystem::path& source) {
  std::ostringstream said;
  const int status = installCommand(source, false, said, said);
  if (status == 0 && options_.findFolders)
    input([this] { station_.setProgramFolders(options_.findFolders()); });
  showNotice(said.str());
}

void DesktopProgram::chooseAndInstallPack() {
  const QString file = QFileDialog::getOpenFileName(
      mainWindow_.get(), "駅を追加", QDir::homePath(),
      "駅パック (*.zip *.lzh *.7z *.tar *.tar.gz *.tgz *.tar.bz2 *.tar.xz);;すべて (*)");
  if (!file.isEmpty()) installPack(file.toStdString());
}

void DesktopProgram::chooseAndRemovePack() {
  const std::filesystem::path packs = ProgramFolders::packsFolder(ProgramFolders::userFolder());
  QStringList names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(packs, ec)) {
    const std::string name = e.path().filename().string();
    if (e.is_directory() && !name.empty() && name[0] != '.') names << QString::fromStdString(name);
  }
  names.sort();
  if (names.isEmpty()) {
    showNotice("削除できる駅パックはありません。(" + packs.string() + ")");
    return;
  }
  bool ok = false;
  const QString name =
      QInputDialog::getItem(mainWindow_.get(), "駅を削除", "駅パック:", names, 0, false, &ok);
  if (!ok) return;
  std::ostringstream said;
  if (uninstallCommand(name.toStdString(), said, said) == 0 && options_.findFolders)
    input([this] { station_.setProgramFolders(options_.findFolders()); });
  showNotice(said.str());
}

// The next start's chooser offers the station boarded last.
void DesktopProgram::rememberBoardedStation(const std::string& station) {
  if (options_.settingsFile.empty()) return;
  QSettings settings(QString::fromStdString(options_.settingsFile), QSettings::IniFormat);
  settings.setValue(kLastStationKey, QString::fromStdString(station));
}

void DesktopProgram::bringForward(WindowId window) {
  QWidget* widget = window == WindowId::Tovarek2     ? static_cast<QWidget*>(mainWindow_.get())
                    : window == WindowId::Miselu起動 ? static_cast<QWidget*>(startup_.get())
                                                     : static_cast<QWidget*>(settings_.get());
  if (!widget || !widget->isVisible()) return;
  widget->raise();
  widget->activateWindow();
}

const char* errorHeadline(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::StationLoad: return "駅を読み込めませんでした";
    case ErrorKind::StationChange: return "駅を乗り換えられませんでした";
    case ErrorKind::StationFolder: return "駅のフォルダーを一覧できませんでした";
    case ErrorKind::NoStationChosen: return "駅ファイルが選ばれていません";
    case ErrorKind::Unexpected: break;
  }
  return "思いがけないエラーが起きました";
}

void DesktopProgram::showError(ErrorKind kind, const std::string& message) {
  errorsShown_.push_back(message);
  if (!options_.interactiveErrors) return;
  QWidget* parent = mainWindow_ && mainWindow_->isVisible() ? mainWindow_.get() : nullptr;
  auto* box = new QMessageBox(QMessageBox::Critical, "Tovarek2", errorHeadline(kind),
                              QMessageBox::Ok, parent);
  box->setInformativeText(QString::fromStdString(message));
  box->setAttribute(Qt::WA_DeleteOnClose);
  ++errorBoxesOpen_;
  connect(box, &QMessageBox::finished, this, [this] {
    --errorBoxesOpen_;
    if (errorBoxesOpen_ == 0 && endAfterError_) finish(*endAfterError_);
  });
  box->open();
}

void DesktopProgram::showNotice(const std::string& message) {
  std::cerr << "tovarek2: " << message << std::endl;
  noticesShown_.push_back(message);
  if (!options_.interactiveErrors) return;
  // Said in the title for a while, so nothing stands over the boards and nothing waits
  // for a click on a wall display nobody touches.
  QWidget* over = mainWindow_ && mainWindow_->isVisible() ? static_cast<QWidget*>(mainWindow_.get())
                  : startup_ && startup_->isVisible()     ? static_cast<QWidget*>(startup_.get())
                                                          : nullptr;
  const QString firstLine = QString::fromStdString(message).section('\n', 0, 0);
  showTitleNotice(over, firstLine, options_.noticeMs);
}

// The first showing of the main window: as the user left it, or filling the screen.
void DesktopProgram::showMainWindow() {
  if (options_.fullScreen || remembered_.fullScreen)
    mainWindow_->setFullScreen(true);
  else
    mainWindow_->show();
}

void DesktopProgram::rememberWindow() {
  if (!mainWindow_ || !mainWindow_->isVisible()) return;
  const bool full = mainWindow_->isFullScreen();
  const QRect windowed = mainWindow_->windowedPlace();
  // A window that has only ever filled the screen has no place of its own yet.
  if (windowed.width() >= 64 && windowed.height() >= 64) remembered_.windowGeometry = windowed;
  remembered_.fullScreen = full;
  remembered_.save(QString::fromStdString(options_.settingsFile));
}

void DesktopProgram::saveNow() {
  if (mainWindow_ && mainWindow_->isVisible())
    rememberWindow();
  else
    remembered_.save(QString::fromStdString(options_.settingsFile));
}

void DesktopProgram::endSession(int status) {
  if (exitAsked_) return;
  if (!ending_) endProgram(status);
  // An error box still open holds nothing up when the session itself ends.
  finish(status);
}

// Checked after every pass, so F11, the menu and the window manager are all followed.
void DesktopProgram::keepDisplayOn() {
  if (!options_.screenSaver) return;
  options_.screenSaver->setWanted(!ending_ && remembered_.inhibitScreenSaver && mainWindow_ &&
                                  mainWindow_->isVisible() && mainWindow_->isFullScreen());
}

void DesktopProgram::applySound() {
  if (!options_.mixer) return;
  options_.mixer->setMuted(remembered_.muted);
  options_.mixer->setVolume(remembered_.volume);
  for (SoundKind kind : kAllSoundKinds) {
    const auto k = static_cast<std::size_t>(kind);
    options_.mixer->setKindVolume(kind, remembered_.kindVolume[k]);
    options_.mixer->setKindMuted(kind, remembered_.kindMuted[k]);
  }
}

void DesktopProgram::openDisplaySound() {
  if (!displaySound_)
    displaySound_.reset(new DisplaySoundDialog(
        remembered_, [this](const DesktopSettings& chosen) { takeDisplaySound(chosen); },
        mainWindow_.get()));
  displaySound_->reflect(remembered_);
  displaySound_->show();
  displaySound_->raise();
  displaySound_->activateWindow();
}

// What the window 表示と音… sets is heard and seen at once and remembered.
void DesktopProgram::takeDisplaySound(const DesktopSettings& chosen) {
  remembered_.volume = chosen.volume;
  remembered_.muted = chosen.muted;
  remembered_.kindVolume = chosen.kindVolume;
  remembered_.kindMuted = chosen.kindMuted;
  remembered_.home = chosen.home;
  applySound();
  remembered_.save(QString::fromStdString(options_.settingsFile));
  if (mainWindow_) mainWindow_->showSound(remembered_.muted, remembered_.volume);
  followHome();
}

void DesktopProgram::followHome() {
  if (ending_ || !runner_.running() || !station_.stationRunning()) return;
  const HomeMoment moment =
      homeMomentAt(remembered_.home, station_.record(), station_.currentSecond());
  if (options_.mixer) applyQuiet(moment, *options_.mixer);
  if (moment.screenOff != runner_.resting()) {
    // Asleep, the loop rests and nothing is composed; waking, the station is set up for
    // the second it wakes in, so it shows what a fresh start would.
    runner_.setResting(moment.screenOff);
    station_.setDrawView(!moment.screenOff);
    if (!moment.screenOff) runner_.handle([this] { station_.setUpForNow(); });
  }
  if (!mainWindow_) return;
  mainWindow_->setAsleep(moment.screenOff);
  mainWindow_->setBrightness(moment.brightness);
  mainWindow_->setPixelShift(moment.shift);
}

void DesktopProgram::toggleMute() {
  remembered_.muted = !remembered_.muted;
  applySound();
  remembered_.save(QString::fromStdString(options_.settingsFile));
  if (mainWindow_) mainWindow_->showSound(remembered_.muted, remembered_.volume);
  if (displaySound_) displaySound_->reflect(remembered_);
}

// A turn of the volume leaves the mute as it is: a muted sound stays muted, at its new
// volume for when it comes back.
void DesktopProgram::stepVolume(int steps) {
  remembered_.volume = std::clamp(remembered_.volume + steps * kVolumeStep, 0, 100);
  applySound();
  remembered_.save(QString::fromStdString(options_.settingsFile));
  if (mainWindow_) mainWindow_->showSound(remembered_.muted, remembered_.volume);
  if (displaySound_) displaySound_->reflect(remembered_);
}

void DesktopProgram::endProgram(int status) {
  if (ending_) return;
  rememberWindow();
  ending_ = true;
  wake_.stop();
  keepDisplayOn();
  // Every window of the station goes at once; only an error still to be read stays.
  if (displaySound_) displaySound_->hide();
  if (settings_) settings_->hide();
  if (startup_) startup_->hide();
  if (mainWindow_) mainWindow_->hide();
  if (errorBoxesOpen_ > 0)
    endAfterError_ = status;
  else
    finish(status);
}

void DesktopProgram::finish(int status) {
  if (exitAsked_) return;
  exitAsked_ = true;
  if (onEnd_)
    onEnd_(status);
  else
    QCoreApplication::exit(status);
}

bool DesktopProgram::saveSnapshot() {
  if (!mainWindow_) {
    std::cerr << "tovarek2: no snapshot: the main window was never loaded" << std::endl;
    return false;
  }
  mainWindow_->sync();
  const QPixmap picture = mainWindow_->shownPicture();
  if (!picture.save(QString::fromStdString(*options_.snapshot), "PNG")) {
    std::cerr << "tovarek2: cannot write the snapshot " << *options_.snapshot << std::endl;
    return false;
  }
  return true;
}

void DesktopProgram::finishRun() {
  if (exitAsked_) return;
  int status = station_.endStatus().value_or(0);
  if (options_.snapshot && !saveSnapshot() && status == 0) status = 1;
  ending_ = true;
  wake_.stop();
  finish(status);
}

void DesktopProgram::setWatching(bool on) {
  watching_ = on;
  if (mainWindow_) mainWindow_->showWatching(on);
  watchStale_ = true;  // watched afresh from the station now running
  followWatchedStation();
}

// The watch follows whichever station runs: the first load, a change of station, a reload.
void DesktopProgram::followWatchedStation() {
  if (!watching_) {
    if (watcher_.watching()) watcher_.stop();
    return;
  }
  if (!watchStale_ || station_.loadedStation().empty()) return;
  watchStale_ = false;
  if (findings_) findings_->hide();
  watcher_.watch(stationFiles(station_.programFolder(), station_.loadedStation()));
  std::cerr << "tovarek2: watching " << station_.loadedStation() << " and the files it names"
            << std::endl;
}

void DesktopProgram::reloadWatched() {
  if (ending_ || !watching_) return;
  const std::string name = station_.loadedStation();
  if (name.empty()) return;
  if (station_.passesHeld()) {
    // The settings window holds the station; the reload waits until it is closed.
    QTimer::singleShot(StationWatcher::kSettleMs, this, [this] { reloadWatched(); });
    return;
  }
  std::optional<std::string> refused;
  // As 乗換実行 loads a station, at the time the station clock shows.
  input([this, &name, &refused] { refused = station_.loadStation(name); });
  if (ending_) return;
  if (!refused) {
    if (findings_) findings_->hide();
    std::cerr << "tovarek2: " << name << " reloaded: \""
              << (mainWindow_ ? mainWindow_->windowTitle().toStdString() : station_.title()) << "\""
              << std::endl;
    return;
  }
  const std::vector<std::string> lines =
      refusedReloadLines(station_.programFolder(), name, *refused);
  std::cerr << "tovarek2: " << name << " not reloaded; the station runs on as it was:\n";
  for (const std::string& l : lines) std::cerr << "  " << l << "\n";
  std::cerr.flush();
  if (mainWindow_) {
    if (!findings_) findings_ = new FindingsPanel(mainWindow_->inside());
    findings_->showFindings(lines);
  }
  // The broken file may name files the running station does not: they are watched too.
  watcher_.watch(stationFiles(station_.programFolder(), name));
}
