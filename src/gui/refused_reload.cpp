/*
 * Runs the station checker and formats each finding after its place in the station file. It puts
 * every error before the warnings and unused findings, and keeps each group's own order.
 */
#include "gui/refused_reload.h"

#include "platform/program_folder.h"
#include "station/station_check.h"

std::vector<std::string> refusedReloadLines(const ProgramFolder& folder,
                                            const std::string& stationName,
                                            const std::string& loadError) {
  const std::string shownName = std::string(ProgramFolder::kStationFolder) + "/" + stationName;
  const std::vector<StationFinding> findings = checkStation(folder, stationName);
  std::vector<std::string> errors, warnings;
  for (const StationFinding& f : findings) {
    std::string where = shownName;
    // A finding without a positive line number shows the file path alone.
    if (f.atLine > 0) where += ":" + std::to_string(f.atLine) + ":" + std::to_string(f.atColumn);
    const char* kind = f.error ? "error: " : f.unused ? "unused: " : "warning: ";
    (f.error ? errors : warnings).push_back(where + ": " + kind + f.message);
  }
  // When the checker reports no error (for example, only warnings), the load's own message becomes
  // the first line, ahead of those warnings.
  if (errors.empty()) errors.insert(errors.begin(), shownName + ": error: " + loadError);
  errors.insert(errors.end(), warnings.begin(), warnings.end());
  return errors;
}
