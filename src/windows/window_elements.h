#pragma once
// Binds the windows' description to the live elements of one station's subsystems: the
// main window's view layers, lower panel, boards, bells, spare cells, small cells, clock
// panel and menus; the start-up window's picture, lists and buttons; the settings
// window's box, time boxes and buttons. UI thread only.
#include "boards/boards.h"
#include "clock/bells.h"
#include "clock/station_clock.h"
#include "view/track_view.h"
#include "windows/element_table.h"
#include "windows/main_menus.h"
#include "windows/settings_window.h"
#include "windows/startup_window.h"

struct WindowParts {
  const TrackView& view;
  const Boards& boards;
  const Bells& bells;
  const StationClock& clock;
  const MainMenus& menus;
  const StartupWindow& startup;
  const SettingsWindow& settings;
};

ElementTable makeElementTable(const WindowParts& parts);
// The live element a descriptor stands for; null if the parts have none of that name.
const ElementBase* bindElement(const WindowParts& parts, const ElementDescriptor& d);
