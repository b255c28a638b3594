// tovarek2-sim: runs a station without a display on a virtual clock, reading a script on
// standard input and writing what happens as JSON lines on standard output.
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/wave_writer.h"
#include "record/station_explain.h"
#include "sim/simulator.h"
#include "station/station_check.h"

namespace {

int usage(const std::string& why) {
  std::cerr << "tovarek2-sim: " << why
            << "\nusage: tovarek2-sim --data DIR --start HH:MM:SS[.mmm] [--station NAME] "
               "[--wav FILE] < script\n       tovarek2-sim --data DIR --check NAME\n"
               "       tovarek2-sim --data DIR --explain NAME\n"
               "       tovarek2-sim --help   (the script commands and the elements they name)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> data, start, station, wav, check, explain;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << SimulatorUsage();
      return 0;
    }
    std::optional<std::string>* target = arg == "--data"      ? &data
                                         : arg == "--start"   ? &start
                                         : arg == "--station" ? &station
                                         : arg == "--wav"     ? &wav
                                         : arg == "--check"   ? &check
                                         : arg == "--explain" ? &explain
                                                              : nullptr;
    if (!target) return usage("unknown option " + arg);
    if (i + 1 >= argc) return usage(arg + " needs a value");
    *target = argv[++i];
  }
  // A station is named as the station list shows it, or without its .CSV.
  if (check) check = stationFileName(*check);
  if (explain) explain = stationFileName(*explain);
  if (station) station = stationFileName(*station);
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
  const auto startMs = ParseTimeOfDay(*start);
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
