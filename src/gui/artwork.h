#pragma once
// The program's own pictures, drawn with QPainter at start, by the names the element table
// gives them: "startup", the start-up window's station scene (398 x 208); "bellStart" and
// "bellStop", the bell buttons' images (20 x 20: a red bell button, a blue square). A
// window shown larger asks for them drawn at its scale, so they stay sharp. UI thread only.
#include <QImage>
#include <string_view>

// The picture of that name, drawn `scale` times its design size; a null image for a name
// the program has no picture for.
QImage artwork(std::string_view name, double scale = 1);
