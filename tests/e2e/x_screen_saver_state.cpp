/*
 * Each function opens its own connection to the named X display, makes its requests and closes the
 * connection when the handle leaves scope, so calls share no state and may come in any order. The
 * countdown sets the saver's timeout and restarts the idle count. The state query asks the screen
 * saver extension. The window count tallies the root's children whose map state is viewable.
 */
#include "x_screen_saver_state.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <memory>

namespace {

using DisplayHandle = std::unique_ptr<Display, int (*)(Display*)>;

// XCloseDisplay is the deleter, so every return path closes the connection; a failed open gives a
// null handle, which each caller tests first.
DisplayHandle open(const std::string& name) {
  return DisplayHandle(XOpenDisplay(name.c_str()), XCloseDisplay);
}

}  // namespace

bool startScreenSaverCountdown(const std::string& name, int seconds) {
  const DisplayHandle display = open(name);
  if (!display) return false;
  XSetScreenSaver(display.get(), seconds, 0, PreferBlanking, AllowExposures);
  XResetScreenSaver(display.get());
  // XSync waits until the server has handled both requests, before the handle closes the
  // connection.
  XSync(display.get(), False);
  return true;
}

std::optional<bool> screenSaverOn(const std::string& name) {
  const DisplayHandle display = open(name);
  if (!display) return std::nullopt;
  int event = 0;
  int error = 0;
  XScreenSaverInfo info{};
  if (!XScreenSaverQueryExtension(display.get(), &event, &error) ||
      !XScreenSaverQueryInfo(display.get(), DefaultRootWindow(display.get()), &info))
    return std::nullopt;
  return info.state == ScreenSaverOn;
}

int viewableWindows(const std::string& name) {
  const DisplayHandle display = open(name);
  if (!display) return -1;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  int viewable = 0;
  if (XQueryTree(display.get(), DefaultRootWindow(display.get()), &root, &parent, &children,
                 &count)) {
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes a{};
      if (XGetWindowAttributes(display.get(), children[i], &a) && a.map_state == IsViewable)
        ++viewable;
    }
    XFree(children);
  }
  return viewable;
}
