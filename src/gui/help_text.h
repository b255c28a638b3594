#pragma once
// What `tovarek2 --help` prints: the options, then where stations are looked for, where the
// program remembers the window and the sound, and the keys of the main window. Written
// with the folders' rules rather than this machine's paths, so the manual page made from it
// holds everywhere. Any thread; pure.
#include <string>

std::string helpText();
