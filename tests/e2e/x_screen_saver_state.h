#pragma once
// The X server's screen saver as a test sees it from outside: made to come on after a few
// idle seconds, and asked whether it has. Kept apart from the tests because Xlib's macros
// clash with their names. Test thread only.
#include <optional>
#include <string>

// The saver comes on after `seconds` without input, counted from now. False without a display.
bool startScreenSaverCountdown(const std::string& display, int seconds);
// Whether the saver is on; nothing when the display cannot be opened.
std::optional<bool> screenSaverOn(const std::string& display);
// How many of the display's top-level windows are mapped.
int viewableWindows(const std::string& display);
