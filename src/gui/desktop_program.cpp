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

#include "packs/pack_commands.h"

namespace {

// The settings file's one key: the station file name boarded last.
constexpr const char* kLastStationKey = "lastStation";

}  // namespace

DesktopProgram::DesktopProgram(Tovarek2& station, const Clock& tickClock, QtWindowSystem& windows,
                               Options options)
    : station_(station),
      clock_(tickClock),
      windows_(windows),
      options_(std::move(options)),
      runner_(station, tickClock),
      remembered_(DesktopSettings::load(QString::fromStdString(options_.settingsFile))) {
  applySound();
  windows_.setHooks({
      [this](WindowId, WindowState) { reconcile(); },
      [this](ErrorKind kind, const std::string& message) { showError(kind, message); },
      [this](int status) { endProgram(status); },
      [this](WindowId window) { bringForward(window); },
  });
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  connect(&wake_, &QTimer::timeout, this, &DesktopProgram::wake);
}

DesktopProgram::~DesktopProgram() {
  windows_.setHooks({});
  // At the end there is no event loop left to delete them later.
  delete settings_.release();
  delete startup_.release();
  delete mainWindow_.release();
}

void DesktopProgram::start() {
  if (options_.quitAfterSeconds)
    QTimer::singleShot(static_cast<int>(*options_.quitAfterSeconds * 1000), Qt::PreciseTimer, this,
                       [this] { finishRun(); });
  if (!options_.settingsFile.empty()) {
    const QSettings settings(QString::fromStdString(options_.settingsFile), QSettings::IniFormat);
    const QString last = settings.value(kLastStationKey).toString();
    if (!last.isEmpty()) station_.preferStation(last.toStdString());
  }
  input([this] {
    station_.start();
    // As if the user had chosen the file and pressed "乗車".
    if (options_.stationDrive) station_.chooseDrive(*options_.stationDrive);
    if (options_.station) station_.doubleClick(*options_.station);
  });
  // Said once the first window stands, over it, so it is not hidden behind it.
  if (!options_.soundProblem.empty())
    showNotice("音が出せません。駅は音なしで動きます。\n" + options_.soundProblem);
}

void DesktopProgram::wake() {
  if (ending_) return;
  runner_.runDue();
  follow();
}

void DesktopProgram::input(const std::function<void()>& action) {
  if (ending_) return;
  runner_.handle(action);
  windows_.deliver();
  if (ending_) return;
  runner_.startIfLoaded();
  follow();
}

void DesktopProgram::follow() {
  windows_.deliver();
  if (ending_) return;
  rememberBoardedStation();
  reconcile();
  if (mainWindow_) mainWindow_->sync();
  if (startup_) startup_->sync();
  if (settings_) settings_->sync();
  schedule();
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

void DesktopProgram::reconcile() {
  if (ending_) return;
  switch (station_.windowState(WindowId::Miselu起動)) {
    case WindowState::Shown:
      if (!startup_) {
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
                [this](const ElementEntry& e) {
                  input([this, &e] { station_.click(e.window, e.name); });
                },
                [this] { input([this] { station_.closeBox(WindowId::Miselu起動); }); },
            }));
        drops_.watch(startup_.get());
      }
      if (!startup_->isVisible()) {
        // Brought forward once when it appears, not on every pass while it stays.
        startup_->show();
        startup_->raise();
        startup_->activateWindow();
      }
      break;
    case WindowState::Hidden:
      if (startup_ && startup_->isVisible()) startup_->hide();
      break;
    case WindowState::Unloaded:
      if (startup_) {
        startup_->hide();
        startup_.reset();
      }
      break;
  }

  const WindowState main = station_.windowState(WindowId::Tovarek2);
  if (main != WindowState::Unloaded && !mainWindow_) {
    mainWindow_.reset(new MainWindow(
        station_, MainWindowActions{
                      [this](const ElementEntry& e) {
                        input([this, &e] { station_.click(e.window, e.name); });
                      },
                      [this] { input([this] { station_.closeBox(WindowId::Tovarek2); }); },
                      [this] { toggleMute(); },
                      [this](int steps) { stepVolume(steps); },
                      [this] { chooseAndInstallPack(); },
                      [this] { chooseAndRemovePack(); },
                  }));
    drops_.watch(mainWindow_.get());
    mainWindow_->showSound(remembered_.muted, remembered_.volume);
    if (const auto& place = remembered_.windowGeometry) {
      // A screen unplugged since: the size comes back, the place is the system's to choose.
      if (QGuiApplication::screenAt(place->center()))
        mainWindow_->setGeometry(*place);
      else
        mainWindow_->resize(place->size());
    }
  }
  if (mainWindow_) {
    if (main == WindowState::Shown && !mainWindow_->isVisible()) {
      mainWindow_->syncAll();
      showMainWindow();
    } else if (main != WindowState::Shown && mainWindow_->isVisible()) {
      mainWindow_->hide();
    }
  }

  switch (station_.windowState(WindowId::設定)) {
    case WindowState::Shown:
      if (!settings_) {
        settings_.reset(new SettingsDialog(
            station_,
            SettingsActions{
                [this](const ElementEntry& e) {
                  input([this, &e] { station_.click(e.window, e.name); });
                },
                [this](const ElementEntry& e, const std::string& text) {
                  input([this, &e, text] { station_.type(e.window, e.name, text); });
                },
                [this] { input([this] { station_.closeBox(WindowId::設定); }); },
            },
            mainWindow_.get()));
        drops_.watch(settings_.get());
      }
      if (!settings_->isVisible()) {
        settings_->sync();
        // Window-modal without a nested event loop: the passes stop by the station's state.
        settings_->open();
      }
      break;
    case WindowState::Hidden:
      if (settings_ && settings_->isVisible()) settings_->hide();
      break;
    case WindowState::Unloaded:
      if (settings_) {
        settings_->hide();
        settings_.reset();
      }
      break;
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
void DesktopProgram::rememberBoardedStation() {
  if (station_.loads() == loadsSeen_) return;
  loadsSeen_ = station_.loads();
  if (options_.settingsFile.empty()) return;
  QSettings settings(QString::fromStdString(options_.settingsFile), QSettings::IniFormat);
  settings.setValue(kLastStationKey, QString::fromStdString(station_.loadedStation()));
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
  // Said once and left open without holding anything up: the station runs on behind it.
  QWidget* over = mainWindow_ && mainWindow_->isVisible() ? static_cast<QWidget*>(mainWindow_.get())
                  : startup_ && startup_->isVisible()     ? static_cast<QWidget*>(startup_.get())
                                                          : nullptr;
  auto* box = new QMessageBox(QMessageBox::Information, "Tovarek2", QString::fromStdString(message),
                              QMessageBox::Ok, over);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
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

void DesktopProgram::applySound() {
  if (!options_.mixer) return;
  options_.mixer->setMuted(remembered_.muted);
  options_.mixer->setVolume(remembered_.volume);
}

void DesktopProgram::toggleMute() {
  remembered_.muted = !remembered_.muted;
  applySound();
  remembered_.save(QString::fromStdString(options_.settingsFile));
  if (mainWindow_) mainWindow_->showSound(remembered_.muted, remembered_.volume);
}

// A turn of the volume also brings a muted sound back: the user wants to hear it.
void DesktopProgram::stepVolume(int steps) {
  remembered_.volume = std::clamp(remembered_.volume + steps * kVolumeStep, 0, 100);
  remembered_.muted = false;
  applySound();
  remembered_.save(QString::fromStdString(options_.settingsFile));
  if (mainWindow_) mainWindow_->showSound(remembered_.muted, remembered_.volume);
}

void DesktopProgram::endProgram(int status) {
  if (ending_) return;
  rememberWindow();
  ending_ = true;
  wake_.stop();
  // Every window of the station goes at once; only an error still to be read stays.
  if (settings_) settings_->hide();
  if (startup_) startup_->hide();
  if (mainWindow_) mainWindow_->hide();
  if (errorBoxesOpen_ > 0)
    endAfterError_ = status;
  else
    finish(status);
}

void DesktopProgram::finish(int status) {
  if (endStatus_) return;
  endStatus_ = status;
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
  const QPixmap picture = mainWindow_->inside()->grab();
  if (!picture.save(QString::fromStdString(*options_.snapshot), "PNG")) {
    std::cerr << "tovarek2: cannot write the snapshot " << *options_.snapshot << std::endl;
    return false;
  }
  return true;
}

void DesktopProgram::finishRun() {
  if (endStatus_) return;
  int status = station_.ended() ? station_.exitStatus() : 0;
  if (options_.snapshot && !saveSnapshot() && status == 0) status = 1;
  ending_ = true;
  wake_.stop();
  finish(status);
}
