#include "gui/display_check.h"

DisplayChoice chooseDisplay(const DisplayEnvironment& env, bool snapshot) {
  DisplayChoice choice;
  // A platform named by hand (offscreen, wayland, xcb, vnc ...) is the person's choice.
  if (!env.qtPlatform.empty()) return choice;
  if (!env.x11Display.empty() || !env.waylandDisplay.empty()) return choice;
  if (snapshot) {
    choice.kind = DisplayChoice::Kind::Offscreen;
    return choice;
  }
  choice.kind = DisplayChoice::Kind::None;
  choice.message =
      "no display to show the station on: neither DISPLAY nor WAYLAND_DISPLAY is set "
      "(--snapshot FILE.png --quit-after SECONDS draws without one)";
  return choice;
}
