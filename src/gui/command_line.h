#pragma once
// The command line of tovarek2: [--data DIR] [--station NAME] [--at HH:MM[:SS]]
// [--fullscreen] [--watch] [--last-station] [--autostart on|off] [--snapshot FILE.png
// --quit-after SECONDS] [--help] [--version], or one of the pack commands --install FILE
// [--force], --uninstall NAME, --list. Options
// take their value as the next argument or after '='. Any thread; pure.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/program_folder.h"  // stationFileName: --station's rule, shared with the simulator

struct CommandLine {
  std::optional<std::string> data;        // the program folder
  std::optional<std::string> station;     // the station file to load at once
  std::optional<std::int64_t> atMsOfDay;  // where the station clock starts
  std::optional<std::string> snapshot;    // PNG of the main window's inside, at the end
  std::optional<double> quitAfterSeconds;
  bool fullScreen = false;               // the main window fills the screen
  bool watch = false;                    // the station reloads itself when its files are saved
  bool lastStation = false;              // board the station boarded last at once, if there is one
  std::optional<bool> autostart;         // write (true) or remove the login's autostart entry
  std::optional<std::string> install;    // a station pack to install, then end
  std::optional<std::string> uninstall;  // an installed pack to remove, then end
  bool force = false;                    // install a pack even when no station of it loads
  bool list = false;                     // print every program folder and its stations
  bool help = false;
  bool version = false;
};

struct CommandLineResult {
  CommandLine options;
  std::string error;  // empty when the line was understood
};

// `args` without the program name.
CommandLineResult parseCommandLine(const std::vector<std::string>& args);
std::string usageText();
