// tovarek2-sim: runs a station without a display on a virtual clock, reading a script on
// standard input and writing what happens as JSON lines on standard output.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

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
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path base = xdg && *xdg ? std::filesystem::path(xdg)
                               : home      ? std::filesystem::path(home) / ".local" / "share"
                                           : std::filesystem::path(".");
  return base / "Tovarek２";
}

int usage(const std::string& why) {
  std::cerr << "tovarek2-sim: " << why
            << "\nusage: tovarek2-sim --data DIR --start HH:MM:SS[.mmm] [--station NAME] "
               "[--wav FILE] < script\n       tovarek2-sim --data DIR --check NAME\n"
               "       tovarek2-sim [--data DIR] --new-station NAME\n"
               "       tovarek2-sim --data DIR --explain NAME\n"
               "       tovarek2-sim --help   (the script commands and the elements they name)\n";
  return 2;
}

// A starter station in the user's own folder (or --data DIR), named as the station list
// will show it.
int writeNewStation(const std::optional<std::string>& data, std::string name) {
  const std::string file = stationFileName(name);
  name = file.substr(0, file.size() - 4);
#ifdef TOVAREK2_STARTER_STATION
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
  std::optional<std::string> data, start, station, wav, check, newStation, explain;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << SimulatorUsage();
      return 0;
    }
    if (arg == "--version") {
      std::cout << "tovarek2-sim " << TOVAREK2_VERSION << "\n";
      return 0;
    }
    std::optional<std::string>* target = arg == "--data"          ? &data
                                         : arg == "--start"       ? &start
                                         : arg == "--station"     ? &station
                                         : arg == "--wav"         ? &wav
                                         : arg == "--check"       ? &check
                                         : arg == "--new-station" ? &newStation
                                         : arg == "--explain"     ? &explain
                                                                  : nullptr;
    if (!target) return usage("unknown option " + arg);
    if (i + 1 >= argc) return usage(arg + " needs a value");
    *target = argv[++i];
  }
  // A station is named as the station list shows it, or without its .CSV.
  if (check) check = stationFileName(*check);
  if (explain) explain = stationFileName(*explain);
  if (station) station = stationFileName(*station);
  if (newStation) return writeNewStation(data, *newStation);
  if (check) {
    // Reads everything the station names, plays nothing, reports every finding.
    const ProgramFolder folder(ProgramFolder::locate(data, argv[0]));
    const auto findings = CheckStation(folder, *check);
    for (const StationFinding& f : findings) std::cout << f.line() << "\n";
    const bool loads = StationWouldLoad(findings);
    for (const std::string& line : standingTable(folder, *check)) std::cout << line << "\n";
    std::cout << *check << (loads ? ": the station loads" : ": the station does not load") << "\n";
    return loads ? 0 : 1;
  }
  if (explain) {
    const ProgramFolder folder(ProgramFolder::locate(data, argv[0]));
    try {
      std::cout << explainStationBytes(readStationBytesOf(folder, *explain));
    } catch (const std::exception& e) {
      std::cerr << "tovarek2-sim: " << e.what() << "\n";
      return 1;
    }
    return 0;
  }
  if (!start) return usage("--start is required");
  const auto startMs = parseTimeOfDay(*start);
  if (!startMs) return usage("--start must be HH:MM:SS or HH:MM:SS.mmm, not " + *start);

  Simulator sim(ProgramFolder(ProgramFolder::locate(data, argv[0])), *startMs, std::cout);
  sim.keepRendered(wav.has_value());
  int status = 0;
  bool going = true;
  if (station) going = sim.line("select " + *station) && sim.line("click Miselu起動.Command1");
  status = going ? sim.run(std::cin) : sim.exitStatus();
  std::cout.flush();
  if (wav) {
    try {
      writeWave(*wav, sim.rendered());
    } catch (const std::exception&) {
      std::cerr << "tovarek2-sim: cannot write " << *wav << "\n";
      if (status == 0) status = 1;
    }
  }
  return status;
}
