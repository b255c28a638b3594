#pragma once
// The X server's own screen saver, held off or let be through the screen saver extension
// (which holds off DPMS with it), on the display Qt's xcb platform is connected to. Kept
// apart because Xlib's macros clash with everyday names. UI thread only.

// False where there is no X display (Wayland, offscreen) or no such extension.
bool suspendX11ScreenSaver(bool suspend);
