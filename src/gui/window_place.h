#pragma once
// Where a remembered main window may stand on the screens there are now: a screen
// unplugged since, or a damaged settings file, must not put the window off every screen
// or make it larger than the screen it stands on. Pixels in Qt's desktop coordinates.
// Any thread; pure.
#include <QList>
#include <QRect>

// `screens` are the screens' available areas, the primary one first. The window keeps
// the screen that holds its centre (else the one it overlaps most, else the primary),
// is made no larger than that screen and is moved until it lies wholly on it.
QRect placeOnScreens(const QRect& wanted, const QList<QRect>& screens);
