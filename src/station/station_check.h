#pragma once
// The station checker: reads a station file and every file it names, plays nothing, and
// lists every error that would make the load fail, every warning about values that load
// but will not behave as the author probably meant, and the places the station leaves
// unused. One finding per cause, each pointing at a value of the station file by line and
// column and by its name from the field table. UI thread or a command line.
#include <string>
#include <vector>

class ProgramFolder;

struct StationFinding {
  bool error = false;   // true: the load fails; false: a warning (or a note when `unused`)
  int valueNumber = 0;  // 1..958; 0 when the finding is about the file as a whole
  std::string message;  // names the value ("train 7 arrivalSound, value 217") and the fault
  bool unused = false;  // a note: places the station leaves unused on purpose
  std::string file;     // the station file, as the author named it ("a.CSV")
  int atLine = 0;       // where the value stands in it, from 1; 0 when nowhere
  int atColumn = 0;

  // "error: a.CSV:12:5: train 7 arrivalSound, value 217: ..." as one line.
  std::string line() const;
};

std::vector<StationFinding> checkStation(const ProgramFolder& folder, const std::string& name);

// Where each train of the station stands at its stop, as a table of plain text lines (a
// heading, then one line a train); empty when the station file cannot be read.
std::vector<std::string> standingTable(const ProgramFolder& folder, const std::string& name);

// The station file's bytes; throws LoadError naming its path when it cannot be read.
std::string readStationBytesOf(const ProgramFolder& folder, const std::string& name);

// True when none of the findings is an error: the station would load.
bool stationWouldLoad(const std::vector<StationFinding>& findings);
