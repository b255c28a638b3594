/*
 * Tests chooseDisplay, which decides from the platform name, X display and Wayland display in the
 * environment whether Qt starts as given, starts offscreen, or does not start at all. A platform
 * named by hand or any display is used as it is; with none, only a snapshot run goes offscreen.
 */
#include "gui/display_check.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayCheck, StartsQtOnlyWhereThereIsSomethingToShowOn) {
  using Kind = DisplayChoice::Kind;
  struct Case {
    const char* name;
    DisplayEnvironment env;
    bool snapshot;
    Kind kind;
  };
  const Case cases[] = {
      {"an X display", {"", ":0", ""}, false, Kind::AsGiven},
      {"a Wayland display", {"", "", "wayland-0"}, false, Kind::AsGiven},
      {"a platform named by hand", {"offscreen", "", ""}, false, Kind::AsGiven},
      {"a platform named by hand, snapshot", {"wayland", "", ""}, true, Kind::AsGiven},
      {"nothing at all", {"", "", ""}, false, Kind::None},
      {"nothing at all, snapshot", {"", "", ""}, true, Kind::Offscreen},
      {"an X display, snapshot", {"", ":1", ""}, true, Kind::AsGiven},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DisplayChoice choice = chooseDisplay(c.env, c.snapshot);
    EXPECT_EQ(choice.kind, c.kind);
    // Only the no-display choice carries a message, and it is always a single line.
    EXPECT_EQ(choice.message.empty(), c.kind != Kind::None);
    EXPECT_EQ(choice.message.find('\n'), std::string::npos);
  }
}

}  // namespace
