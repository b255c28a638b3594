#include "gui/refused_reload.h"

#include <fstream>
#include <sstream>

#include "gui/value_positions.h"
#include "platform/program_folder.h"
#include "station/station_check.h"

std::vector<std::string> refusedReloadLines(const ProgramFolder& folder,
                                            const std::string& stationName,
                                            const std::string& loadError) {
  const std::string shownName = std::string(ProgramFolder::kStationFolder) + "/" + stationName;
  std::vector<TextPosition> places;
  {
    std::ifstream in(folder.resolve(shownName), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    places = stationValuePositions(bytes.str());
  }
  const std::vector<StationFinding> findings = CheckStation(folder, stationName);
  std::vector<std::string> errors, warnings;
  for (const StationFinding& f : findings) {
    std::string where = shownName;
    if (f.valueNumber >= 1 && f.valueNumber <= static_cast<int>(places.size())) {
      const TextPosition& p = places[f.valueNumber - 1];
      where += ":" + std::to_string(p.line) + ":" + std::to_string(p.column);
    }
    (f.error ? errors : warnings).push_back(where + ": " + f.line());
  }
  if (errors.empty()) errors.insert(errors.begin(), shownName + ": error: " + loadError);
  errors.insert(errors.end(), warnings.begin(), warnings.end());
  return errors;
}
