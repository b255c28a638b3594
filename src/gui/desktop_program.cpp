#include "gui/desktop_program.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <algorithm>
#include <iostream>
#include <variant>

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
      remembered_(DesktopSettings::load(QString::fromStdString(options_.settingsFile))) {
  applySound();
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  connect(&wake_, &QTimer::timeout, this, &DesktopProgram::wake);
}

DesktopProgram::~DesktopProgram() {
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
  deliver();
  if (ending_) return;
  runner_.startIfLoaded();
  follow();
}

void DesktopProgram::follow() {
  deliver();
  if (ending_) return;
  reconcile();
  if (mainWindow_) mainWindow_->sync();
  if (startup_) startup_->sync();
  if (settings_) settings_->sync();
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
                     [this](const StationLoaded& m) { rememberBoardedStation(m.station); },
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
      return startup_.get();
    case WindowId::Tovarek2:
      mainWindow_.reset(new MainWindow(station_, MainWindowActions{
                                                     clicked,
                                                     closeBox,
                                                     [this] { toggleMute(); },
                                                     [this](int steps) { stepVolume(steps); },
                                                 }));
      mainWindow_->showSound(remembered_.muted, remembered_.volume);
      if (const auto& place = remembered_.windowGeometry) {
        // A screen unplugged since: the size comes back, the place is the system's to choose.
        if (QGuiApplication::screenAt(place->center()))
          mainWindow_->setGeometry(*place);
        else
          mainWindow_->resize(place->size());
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
  const QPixmap picture = mainWindow_->inside()->grab();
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
