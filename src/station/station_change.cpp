// 乗換実行, the change of station.
#include "station/tovarek2.h"

// The station chosen in the start-up window replaces the running one. A station that
// cannot be loaded is reported and the running station goes on untouched: a mistake in
// another station file must not stop this one. Only a first load that fails ends the
// program, as there is then no station to go on with.
void Tovarek2::Chang_Click() {
  if (settings_.isOpen()) return;
  std::optional<std::string> error;
  if (startup_.chosen().empty()) {
    error = "cannot change the station: no station file is chosen (choose one with 乗り換え)";
  } else {
    error = loadStation(startup_.chosen());
  }
  if (!error) return;
  showError(ErrorKind::StationChange, *error);
  if (!stationRunning()) endProgram(1);
}
