// The main window's menus (乗り換え, 終了, 設定) and its close box.
#include "station/tovarek2.h"

// While the settings window is open the main window takes no input; the front ends hold
// it back too, this keeps the station safe from one that does not.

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
