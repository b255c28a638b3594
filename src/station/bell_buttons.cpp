// The bell buttons of the four boards: a start and a stop button each.
#include "station/tovarek2.h"

// While the settings window is open the main window takes no input; the front ends hold
// it back too, this keeps the station safe from one that does not.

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
