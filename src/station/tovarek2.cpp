/*
 * Builds the running station and keeps its window bookkeeping: the single-folder constructor
 * forwards to the folders one, which wires each subsystem to the shared record, voices, clock and
 * outbox; window and end-of-program changes reach front ends only as outbox posts.
 */
#include "station/tovarek2.h"

#include "windows/window_elements.h"

Tovarek2::Tovarek2(const Clock& clock, SoundOutput& sound, ProgramFolder folder)
    : Tovarek2(clock, sound, ProgramFolders(folder)) {}

// Members are built in their header order, so the record, voices and clock exist before the
// trains, bells and others that take them; the element table comes last, from the built
// subsystems.
Tovarek2::Tovarek2(const Clock& clock, SoundOutput& sound, ProgramFolders folders)
    : sound_(sound),
      programFolders_(std::move(folders)),
      clock_(clock, record_, voices_, sound),
      trains_(record_, clock_.time()),
      view_(record_, trains_),
      boards_(record_),
      dayPeriod_(record_, voices_, view_, sound),
      bells_(record_, voices_, clock_.time(), sound),
      startup_(programFolders_, outbox_),
      settings_(outbox_),
      elements_(makeElementTable({view_, boards_, bells_, clock_, menus_, startup_, settings_})) {}

void Tovarek2::setProgramFolders(ProgramFolders folders) {
  programFolders_ = std::move(folders);
  startup_.foldersChanged();
}

void Tovarek2::start() {
  startup_.Form_Load();
}

WindowState Tovarek2::windowState(WindowId window) const {
  switch (window) {
    case WindowId::Miselu起動: return startup_.state();
    case WindowId::Tovarek2: return mainWindowState_;
    case WindowId::設定: return settings_.state();
  }
  // Reached only for a WindowId outside the three named cases.
  return WindowState::Unloaded;
}

void Tovarek2::endProgram(int status) {
  // Only the first call records its status and posts ProgramEnded; later calls change nothing.
  if (endStatus_) return;
  endStatus_ = status;
  outbox_.post(ProgramEnded{status});
}

void Tovarek2::setMainWindowState(WindowState state) {
  // A repeated state posts no WindowChanged.
  if (mainWindowState_ == state) return;
  mainWindowState_ = state;
  outbox_.post(WindowChanged{WindowId::Tovarek2, state});
}
