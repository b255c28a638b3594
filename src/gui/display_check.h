#pragma once
// Whether tovarek2 has somewhere to show the station before Qt is started: Qt ends a
// program that finds no display with an abort, so the program looks first and says so in
// one line. A snapshot run needs no screen and draws offscreen instead. Any thread; pure.
#include <string>

struct DisplayEnvironment {
  std::string qtPlatform;      // QT_QPA_PLATFORM
  std::string x11Display;      // DISPLAY
  std::string waylandDisplay;  // WAYLAND_DISPLAY
};

struct DisplayChoice {
  enum class Kind {
    AsGiven,    // start Qt as the environment says
    Offscreen,  // set QT_QPA_PLATFORM=offscreen first
    None,       // nothing to show on: say `message` and end with status 1
  };
  Kind kind = Kind::AsGiven;
  std::string message;  // one line, without the program's name
};

// `snapshot`: the run keeps a picture and needs no screen.
DisplayChoice chooseDisplay(const DisplayEnvironment& env, bool snapshot);
