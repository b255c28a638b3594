// The real tovarek2 on its own Xvfb with no session bus: while it fills the screen the X
// server's screen saver does not come on, in a window it does.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <iterator>

#include "child_process.h"
#include "support/fixtures.h"
#include "support/station_fixture.h"
#include "x_screen_saver_state.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kStation = "テスト駅.CSV";

std::string said(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(ScreenSaver, HeldOffWhileTheStationFillsTheScreenAndLetBeOtherwise) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    bool heldOff;
  };
  const Case cases[] = {
      {"filling the screen", {"--fullscreen"}, true},
      {"in a window", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    XServer x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    WriteStation(folder.path(), kStation, SampleRecord(), {}, 500);
    std::vector<std::string> args{TOVAREK2_BINARY, "--data", folder.path().string(), "--station",
                                  kStation};
    args.insert(args.end(), c.options.begin(), c.options.end());
    // No session bus: the X server's own extension is the way.
    ChildProcess program(args,
                         {{"DISPLAY", x.display()},
                          {"QT_QPA_PLATFORM", "xcb"},
                          {"SDL_AUDIODRIVER", "dummy"},
                          {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"},
                          {"XDG_RUNTIME_DIR", folder.path().string()},
                          {"XDG_CONFIG_HOME", (folder.path() / "config").string()}},
                         folder.path() / "output.txt");
    ASSERT_TRUE(pollUntil(20s, [&] { return viewableWindows(x.display()) >= 1; }))
        << "no window on " << x.display() << ": " << said(folder.path() / "output.txt");
    std::this_thread::sleep_for(300ms);  // the hold follows the window at once
    ASSERT_TRUE(startScreenSaverCountdown(x.display(), 1));
    // Two seconds idle with a one-second countdown: on, unless it is held off.
    const bool cameOn =
        pollUntil(2500ms, [&] { return screenSaverOn(x.display()) == std::optional<bool>(true); });
    EXPECT_EQ(cameOn, !c.heldOff);
    program.signal(SIGTERM);
    const std::optional<int> status = program.waitFor(15s);
    EXPECT_EQ(status, std::optional<int>(0)) << said(folder.path() / "output.txt");
  }
}

}  // namespace
