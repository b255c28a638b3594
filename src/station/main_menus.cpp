// The main window's menus, its bell buttons and its close box, and the change of station.
#include "station/tovarek2.h"

// While the settings window is open the main window takes no input; the front ends hold
// it back too, this keeps the station safe from one that does not.

void Tovarek2::TMC_Timer() {
  clock_.TMC_Timer(stationRunning());
}

void Tovarek2::Command1_Click() {
  if (!settings_.isOpen() && stationRunning()) bells_.ringBells(0);
}
void Tovarek2::Command2_Click() {
  if (!settings_.isOpen() && stationRunning()) bells_.stopBells(0);
}
void Tovarek2::Command3_Click() {
  if (!settings_.isOpen() && stationRunning()) bells_.ringBells(1);
}
void Tovarek2::Command4_Click() {
  if (!settings_.isOpen() && stationRunning()) bells_.stopBells(1);
}
void Tovarek2::Command5_Click() {
  if (!settings_.isOpen() && stationRunning()) bells_.ringBells(2);
}
void Tovarek2::Command6_Click() {
  if (!settings_.isOpen() && stationRunning()) bells_.stopBells(2);
}
void Tovarek2::Command7_Click() {
  if (!settings_.isOpen() && stationRunning()) bells_.ringBells(3);
}
void Tovarek2::Command8_Click() {
  if (!settings_.isOpen() && stationRunning()) bells_.stopBells(3);
}

void Tovarek2::IDMNew_Click() {
  if (settings_.isOpen()) return;
  // Hidden, it comes back with the drive, folder and file it had; discarded by its close
  // box, it is made afresh on the station folder; still open behind the main window, it
  // comes forward.
  if (startup_.state() == WindowState::Unloaded)
    startup_.Form_Load();
  else if (startup_.state() == WindowState::Shown)
    outbox_.post(WindowBroughtForward{WindowId::Miselu起動});
  else
    startup_.setState(WindowState::Shown);
}

void Tovarek2::IDMExit_Click() {
  if (settings_.isOpen()) return;
  endProgram(0);
}

// Closing the main window is never refused and ends the whole program.
void Tovarek2::Form_QueryUnload() {
  endProgram(0);
}

void Tovarek2::IDMSet2_Click() {
  if (settings_.isOpen()) return;
  settings_.open();
}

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
