#include "gui/x11_screen_saver.h"

#include <QGuiApplication>
// Xlib after Qt: its macros (None, Bool, Status) would spoil Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

bool suspendX11ScreenSaver(bool suspend) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return false;
  int event = 0;
  int error = 0;
  if (!XScreenSaverQueryExtension(display, &event, &error)) return false;
  XScreenSaverSuspend(display, suspend ? True : False);
  XFlush(display);
  return true;
}
