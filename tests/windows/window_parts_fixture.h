#pragma once
// The three windows' parts built alone, as the station builds them, over an empty program
// folder on a virtual clock, and the one element table bound to them; nothing is loaded.
// What the windows post to their outbox is recorded. UI thread only, like the windows.
#include "boards/boards.h"
#include "clock/bells.h"
#include "clock/station_clock.h"
#include "engine/trains.h"
#include "platform/clock.h"
#include "platform/outbox.h"
#include "platform/program_folder.h"
#include "platform/program_folders.h"
#include "record/station_record.h"
#include "record/station_voices.h"
#include "support/fixtures.h"
#include "view/track_view.h"
#include "windows/element_table.h"
#include "windows/main_menus.h"
#include "windows/settings_window.h"
#include "windows/startup_window.h"
#include "windows/window_elements.h"

struct WindowPartsFixture {
  TempFolder folder;
  VirtualClock clock;
  RecordingSound sound;
  Outbox outbox;
  RecordingWindows windows;
  ProgramFolders programFolders{ProgramFolder(folder.path())};
  StationRecord record;
  StationVoices voices;
  StationClock stationClock{clock, record, voices, sound};
  Trains trains{record, stationClock.time()};
  TrackView view{record, trains};
  Boards boards{record};
  Bells bells{record, voices, stationClock.time(), sound};
  MainMenus menus;
  StartupWindow startup{programFolders, outbox};
  SettingsWindow settings{outbox};
  ElementTable table =
      makeElementTable({view, boards, bells, stationClock, menus, startup, settings});

  WindowPartsFixture() { windows.attach(outbox); }
  WindowPartsFixture(const WindowPartsFixture&) = delete;
  WindowPartsFixture& operator=(const WindowPartsFixture&) = delete;
};
