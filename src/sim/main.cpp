// tovarek2-sim: runs a station without a display on a virtual clock, reading a script on
// standard input and writing what happens as JSON lines on standard output.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "packs/pack_commands.h"
#include "packs/pack_export.h"
#include "platform/program_folders.h"
#include "platform/time_of_day_text.h"
#include "platform/wave_writer.h"
#include "record/station_explain.h"
#include "sim/simulator.h"
#include "station/station_check.h"
#ifdef TOVAREK2_STARTER_STATION
#include "starter_station.h"
#endif

#ifndef TOVAREK2_VERSION
#define TOVAREK2_VERSION "0"
#endif

namespace {

// The user's own folder, where a new station goes: $XDG_DATA_HOME/Tovarek２, by default
// ~/.local/share/Tovarek２.
std::filesystem::path userFolder() {
  // XDG_DATA_HOME counts only when it is set and not empty. Otherwise HOME/.local/share is used,
  // and with neither the current directory is used, so the result is ./Tovarek２.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path base = xdg && *xdg ? std::filesystem::path(xdg)
                               : home      ? std::filesystem::path(home) / ".local" / "share"
                                           : std::filesystem::path(".");
  return base / "Tovarek２";
}

// Prints the reason and the synopsis on standard error and returns 2, so every caller can write
// `return usage(...)` and exit with that status.
int usage(const std::string& why) {
  std::cerr << "tovarek2-sim: " << why
            << "\nusage: tovarek2-sim --data DIR --start HH:MM:SS[.mmm] [--station NAME] "
               "[--wav FILE] < script\n       tovarek2-sim --data DIR --check NAME\n"
               "       tovarek2-sim [--data DIR] --new-station NAME\n"
               "       tovarek2-sim --data DIR --explain NAME\n"
               "       tovarek2-sim --install FILE [--force] | --uninstall NAME | --list\n"
               "       tovarek2-sim [--data DIR] --pack NAME OUT.zip [--utf8]\n"
               "       tovarek2-sim --help   (the script commands and the elements they name)\n";
  return 2;
}

// A starter station in the user's own folder (or --data DIR), named as the station list
// will show it.
int writeNewStation(const std::optional<std::string>& data, std::string name) {
  // The name is rebuilt from the file name stationFileName gives, minus its last four characters,
  // so the starter station and the file it is written to are named alike.
  const std::string file = stationFileName(name);
  name = file.substr(0, file.size() - 4);
#ifdef TOVAREK2_STARTER_STATION
  // Anything the writer throws becomes one message on standard error and exit status 1; nothing is
  // rolled back here.
  try {
    const std::filesystem::path folder = data ? std::filesystem::path(*data) : userFolder();
    const StarterStation made = writeStarterStation(folder, name);
    std::cout << "wrote the station " << file << " (" << made.written.size() << " files) into "
              << folder.string() << "\n  " << made.stationFile.string() << "\n  "
              << made.notesFile.string() << "  (every value explained)\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "tovarek2-sim: " << e.what() << "\n";
    return 1;
  }
#else
  (void)data;
  std::cerr << "tovarek2-sim: this build cannot write a new station (built without Qt)\n";
  return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> data, start, station, wav, check, newStation, explain, install,
      uninstall, pack, packZip;
  bool force = false, utf8 = false, list = false;
  // Options may come in any order. A repeated value option keeps its last value.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // --help and --version act at once. Any later arguments are never looked at, and earlier ones
    // have only been parsed.
    if (arg == "--help" || arg == "-h") {
      std::cout << SimulatorUsage();
      return 0;
    }
    if (arg == "--version") {
      std::cout << "tovarek2-sim " << TOVAREK2_VERSION << "\n";
      return 0;
    }
    if (arg == "--force" || arg == "--utf8" || arg == "--list") {
      (arg == "--force" ? force : arg == "--utf8" ? utf8 : list) = true;
      continue;
    }
    // --pack alone takes two values; it needs both the station name and the .zip path to follow
    // it.
    if (arg == "--pack") {
      if (i + 2 >= argc) return usage("--pack needs a station and a .zip to write");
      pack = argv[++i];
      packZip = argv[++i];
      continue;
    }
    // Each remaining option takes exactly one value. A null target means the argument is not a
    // known option.
    std::optional<std::string>* target = arg == "--data"          ? &data
                                         : arg == "--start"       ? &start
                                         : arg == "--station"     ? &station
                                         : arg == "--wav"         ? &wav
                                         : arg == "--check"       ? &check
                                         : arg == "--new-station" ? &newStation
                                         : arg == "--explain"     ? &explain
                                         : arg == "--install"     ? &install
                                         : arg == "--uninstall"   ? &uninstall
                                                                  : nullptr;
    if (!target) return usage("unknown option " + arg);
    // The value is the next argument whatever it looks like, so `--data --list` sets data to
    // "--list".
    if (i + 1 >= argc) return usage(arg + " needs a value");
    *target = argv[++i];
  }
  // Only one action runs, in this order: new station, install, uninstall, list, pack, check,
  // explain, then the simulation. The first three need no program folders, so they run before the
  // folders are located.
  if (newStation) return writeNewStation(data, *newStation);
  if (install) return installCommand(*install, force, std::cout, std::cerr);
  if (uninstall) return uninstallCommand(*uninstall, std::cout, std::cerr);
  // The folders come from --data when given, otherwise from the places found relative to argv[0].
  const ProgramFolders folders = ProgramFolders::locate(data, argv[0]);
  if (list) {
    std::cout << folderListing(folders);
    return 0;
  }
  // A station is named as the station list shows it, or without its .CSV, or as
  // FOLDER/NAME; it is looked for in every program folder in turn.
  const auto found = [&](const std::string& name) -> std::optional<ProgramFolders::Station> {
    if (const auto s = folders.findStation(name)) return s;
    // With a single program folder, a station that is not found is still tried under the file name
    // stationFileName gives. The later step then reports the missing file itself rather than a
    // not-found message.
    if (folders.size() == 1) return ProgramFolders::Station{0, stationFileName(name)};
    std::cerr << "tovarek2-sim: " << folders.notFound(name) << "\n";
    return std::nullopt;
  };
  if (pack) {
    // Exactly the files the station uses, to hand on.
    const auto where = found(*pack);
    if (!where) return 1;
    try {
      // Names in the archive are written as UTF-8 only with --utf8, otherwise as code page 932.
      const auto written = writeStationPack(folders.at(where->folder), where->file, *packZip,
                                            utf8 ? PackNames::Utf8 : PackNames::Cp932);
      for (const std::string& f : written) std::cout << f << "\n";
      std::cout << "wrote " << written.size() << " files to " << *packZip << "\n";
      return 0;
    } catch (const std::exception& e) {
      std::cerr << "tovarek2-sim: " << e.what() << "\n";
      return 1;
    }
  }
  if (check) {
    // Reads everything the station names, plays nothing, reports every finding.
    const auto where = found(*check);
    if (!where) return 1;
    // From here on the check reads and reports the resolved file name, not the name as typed.
    check = where->file;
    const auto findings = checkStation(folders.at(where->folder), *check);
    for (const StationFinding& f : findings) std::cout << f.line() << "\n";
    // The exit status follows whether the findings still let the station load, not whether there
    // were findings at all.
    const bool loads = stationWouldLoad(findings);
    for (const std::string& line : standingTable(folders.at(where->folder), *check))
      std::cout << line << "\n";
    std::cout << *check << (loads ? ": the station loads" : ": the station does not load") << "\n";
    return loads ? 0 : 1;
  }
  if (explain) {
    const auto where = found(*explain);
    if (!where) return 1;
    try {
      std::cout << explainStationBytes(readStationBytesOf(folders.at(where->folder), where->file));
    } catch (const std::exception& e) {
      std::cerr << "tovarek2-sim: " << e.what() << "\n";
      return 1;
    }
    return 0;
  }
  // Only the simulation needs --start; every other action has already returned.
  if (!start) return usage("--start is required");
  const auto startMs = parseTimeOfDay(*start);
  if (!startMs) return usage("--start must be HH:MM:SS or HH:MM:SS.mmm, not " + *start);

  std::optional<ProgramFolders::Station> where;
  // An unknown --station exits with status 1 before any simulator is made, so no JSON is written.
  if (station && !(where = found(*station))) return 1;
  Simulator sim(folders, *startMs, std::cout);
  // Rendered sound is only kept when it will be written out. Otherwise the mixer renders into
  // scratch and the samples are dropped.
  sim.keepRendered(wav.has_value());
  int status = 0;
  bool going = true;
  // With several program folders, the station's folder must first be chosen in the drive list so
  // that the select command sees its files.
  if (where && folders.size() > 1) going = sim.line("drive " + folders.nameOf(where->folder));
  // These are the same script lines a user would write: select the file, then click Command1,
  // which the help calls pressing 乗車. Each returns false once the program has ended, so the chain
  // stops at the first that ends it.
  if (where)
    going = going && sim.line("select " + where->file) && sim.line("click Miselu起動.Command1");
  // If the preset lines already ended the program, standard input is never read and the status
  // comes from how it ended.
  status = going ? sim.run(std::cin) : sim.exitStatus();
  // All JSON lines are flushed before the possibly slow wave file is written.
  std::cout.flush();
  if (wav) {
    try {
      writeWave(*wav, sim.rendered());
    } catch (const std::exception&) {
      std::cerr << "tovarek2-sim: cannot write " << *wav << "\n";
      // A failed wave file turns success into status 1 but never hides an earlier non-zero status.
      if (status == 0) status = 1;
    }
  }
  return status;
}
