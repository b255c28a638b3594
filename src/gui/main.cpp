// tovarek2: the desktop program. Opens the start-up window (or loads --station at once),
// runs the chosen station on Qt's event loop and plays its sound through SDL2.
#include <QApplication>
#include <QStandardPaths>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "gui/autostart_entry.h"
#include "gui/command_line.h"
#include "gui/desktop_program.h"
#include "gui/desktop_settings.h"
#include "gui/display_check.h"
#include "gui/end_signals.h"
#include "gui/help_text.h"
#include "gui/screen_saver_inhibitor.h"
#include "gui/sound_device_keeper.h"
#include "packs/pack_commands.h"
#include "platform/mixer.h"
#include "platform/program_folder.h"
#include "platform/program_folders.h"
#include "platform/system_clock.h"
#include "station/tovarek2.h"

#ifndef TOVAREK2_VERSION
#define TOVAREK2_VERSION "0"
#endif

namespace {

// What to do when Qt finds the X connection broken: it says so and then ends the process
// with status 1 itself, so this is the last moment to save.
// A message handler is a plain function, so the watch is reached through this one place.
struct LostDisplayWatch {
  std::function<void()> action;
  QtMessageHandler qtHandler = nullptr;
};

LostDisplayWatch& lostDisplayWatch() {
  static LostDisplayWatch watch;
  return watch;
}

void watchForALostDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  LostDisplayWatch& watch = lostDisplayWatch();
  if (text.contains("X11 connection broke") && watch.action) {
    const std::function<void()> action = std::move(watch.action);
    watch.action = nullptr;
    action();
  }
  if (watch.qtHandler) watch.qtHandler(type, context, text);
}

// Qt's own options (-platform, -style, ...) start with a single dash.
bool hasQtOptions(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a.size() > 1 && a[0] == '-' && a[1] != '-' && a != "-h") return true;
  return false;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Qt ends a program whose display cannot be opened with an abort; this one ends with a
// line of its own and status 1 instead. Other messages read as Qt prints them.
void startingMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  std::cerr << qFormatLogMessage(type, context, text).toStdString() << std::endl;
  if (type == QtFatalMsg) {
    std::cerr << "tovarek2: the display could not be opened (see above)" << std::endl;
    std::_Exit(1);
  }
}

std::unique_ptr<QApplication> startQt(int& argc, char** argv) {
  qInstallMessageHandler(startingMessages);
  auto app = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(nullptr);
  return app;
}

}  // namespace

int main(int argc, char** argv) {
  // Understood before Qt starts, so --help and mistakes need no display.
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLineResult parsed = parseCommandLine(args);
  std::unique_ptr<QApplication> app;
  if (!parsed.error.empty() && hasQtOptions(args)) {
    app = startQt(argc, argv);  // takes its own options out
    args.clear();
    const QStringList rest = QCoreApplication::arguments();
    for (qsizetype i = 1; i < rest.size(); ++i) args.push_back(rest[i].toStdString());
    parsed = parseCommandLine(args);
  }
  if (!parsed.error.empty()) {
    std::cerr << "tovarek2: " << parsed.error << "\n" << usageText();
    return 2;
  }
  const CommandLine& options = parsed.options;
  if (options.help) {
    std::cout << helpText();
    return 0;
  }
  if (options.version) {
    std::cout << "tovarek2 " << TOVAREK2_VERSION << "\n";
    return 0;
  }
  if (options.autostart) {
    std::string error;
    const std::filesystem::path folder = autostartFolder();
    if (!setAutostart(*options.autostart, folder, std::filesystem::read_symlink("/proc/self/exe"),
                      &error)) {
      std::cerr << "tovarek2: --autostart: " << error << "\n";
      return 1;
    }
    std::cout << (*options.autostart ? "tovarek2 starts at login: "
                                     : "tovarek2 no longer starts at login: ")
              << (folder / "tovarek2.desktop").string() << "\n";
    return 0;
  }
  // The pack commands need no display.
  if (options.install) return installCommand(*options.install, options.force, std::cout, std::cerr);
  if (options.uninstall) return uninstallCommand(*options.uninstall, std::cout, std::cerr);
  std::error_code ignored;
  if (options.data && !std::filesystem::is_directory(*options.data, ignored)) {
    std::cerr << "tovarek2: --data: no such folder: " << *options.data << "\n";
    return 1;
  }

  if (options.list) {
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    if (self.empty()) self = argv[0];
    std::cout << folderListing(ProgramFolders::locate(options.data, self));
    return 0;
  }

  if (!app) {
    const DisplayChoice display = chooseDisplay(
        {environment("QT_QPA_PLATFORM"), environment("DISPLAY"), environment("WAYLAND_DISPLAY")},
        options.snapshot.has_value());
    if (display.kind == DisplayChoice::Kind::None) {
      std::cerr << "tovarek2: " << display.message << std::endl;
      return 1;
    }
    if (display.kind == DisplayChoice::Kind::Offscreen) qputenv("QT_QPA_PLATFORM", "offscreen");
    app = startQt(argc, argv);
  }
  QApplication::setApplicationName("Tovarek2");
  QApplication::setApplicationVersion(TOVAREK2_VERSION);
  const std::filesystem::path executable = QCoreApplication::applicationFilePath().toStdString();
  const ProgramFolders folders = ProgramFolders::locate(options.data, executable);
  std::optional<ProgramFolders::Station> chosen;
  if (options.station) {
    chosen = folders.findStation(*options.station);
    if (!chosen && folders.size() > 1) {
      std::cerr << "tovarek2: " << folders.notFound(*options.station) << "\n";
      return 1;
    }
  }

  SystemClock clock;

  Mixer mixer;
  // Declared after the mixer so the device stops calling it before the mixer goes.
  SoundDeviceKeeper sound(
      [&mixer](std::int16_t* out, int frames) { mixer.render(out, frames); },
      [](const std::string& news) { std::cerr << "tovarek2: " << news << std::endl; });
  sound.start();

  Tovarek2 station(clock, mixer, folders);
  if (options.atMsOfDay) station.startClockAt(*options.atMsOfDay);
  DesktopProgram::Options runOptions;
  if (options.station) {
    runOptions.station = chosen ? chosen->file : stationFileName(*options.station);
  } else if (options.lastStation) {
    const QString last = DesktopProgram::lastStation(DesktopSettings::defaultFile().toStdString());
    if (!last.isEmpty()) runOptions.station = last.toStdString();
  }
  if (chosen) runOptions.stationDrive = folders.at(chosen->folder).root();
  runOptions.snapshot = options.snapshot;
  runOptions.quitAfterSeconds = options.quitAfterSeconds;
  runOptions.fullScreen = options.fullScreen;
  runOptions.watch = options.watch;
  runOptions.settingsFile = DesktopSettings::defaultFile().toStdString();
  runOptions.mixer = &mixer;
  // Only a session bus that is there: asking for one where there is none may start one.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code noBus;
  const bool sessionBus =
      std::getenv("DBUS_SESSION_BUS_ADDRESS") ||
      (runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", noBus));
  ScreenSaverInhibitor screenSaver(sessionBus ? QDBusConnection::sessionBus()
                                              : QDBusConnection(QStringLiteral("no session bus")));
  runOptions.screenSaver = &screenSaver;
  if (!sound.playing()) runOptions.soundProblem = sound.problem();
  runOptions.about = {
      TOVAREK2_VERSION, searchedDataFolders(options.data, executable),
      QString::fromStdString(folders.at(chosen ? chosen->folder : 0).root().string()),
      QString::fromStdString(runOptions.settingsFile), installedGuide(executable)};
  if (!options.data)
    runOptions.findFolders = [executable] {
      return ProgramFolders::locate(std::nullopt, executable);
    };
  DesktopProgram program(station, clock, runOptions);
  // A shutdown, a closed terminal or Ctrl+C ends the session as the menu's 終了 would.
  const EndSignals endSignals([&program](int) { program.endSession(0); });
  lostDisplayWatch().action = [&program] {
    const char* display = std::getenv("DISPLAY");
    std::cerr << "tovarek2: the display " << (display ? display : "(unnamed)")
              << " is gone; the window and the sound are saved" << std::endl;
    program.saveNow();
  };
  lostDisplayWatch().qtHandler = qInstallMessageHandler(&watchForALostDisplay);
  QTimer::singleShot(0, &program, [&program] { program.start(); });
  const std::int64_t startedMs = clock.tickMs();
  const int status = QApplication::exec();
  lostDisplayWatch().action = nullptr;
  // For scripts/measure-cpu: how many passes ran in how many seconds.
  if (const char* report = std::getenv("TOVAREK2_PASS_REPORT"))
    std::ofstream(report) << station.passes() << " " << (clock.tickMs() - startedMs) / 1000.0
                          << "\n";
  return status;
}
