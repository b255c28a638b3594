/*
 * Tests that QtWindowSystem queues calls to windowChanged, bringForward, showError and endProgram
 * instead of running a hook at once. The queued calls reach the hooks given to setHooks in the
 * order they were made, either when deliver runs or when the Qt event loop processes events. Calls
 * a hook makes during delivery run in the same round.
 */
#include "gui/qt_window_system.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

// Turns each hook call into one line, in firing order, so a test can compare the whole sequence;
// the hooks capture this, so a Recorder must stay where it was built.
struct Recorder {
  QtWindowSystem windows;
  std::vector<std::string> seen;
  Recorder() {
    windows.setHooks({
        [this](WindowId w, WindowState s) {
          // Enums are printed as integers, so the expected lines depend on enumerator values, such
          // as Hidden printing as 1.
          seen.push_back("window " + std::to_string(static_cast<int>(w)) + " " +
                         std::to_string(static_cast<int>(s)));
        },
        [this](ErrorKind k, const std::string& m) {
          seen.push_back("error " + std::to_string(static_cast<int>(k)) + " " + m);
        },
        [this](int status) { seen.push_back("end " + std::to_string(status)); },
        [this](WindowId w) { seen.push_back("forward " + std::to_string(static_cast<int>(w))); },
    });
  }
};

TEST(QtWindowSystem, CallsWaitUntilTheHandlerHasReturnedAndKeepTheirOrder) {
  Recorder r;
  r.windows.windowChanged(WindowId::Miselu起動, WindowState::Hidden);
  r.windows.bringForward(WindowId::Tovarek2);
  r.windows.showError(ErrorKind::StationLoad, "cannot load the station \"x.CSV\"");
  r.windows.endProgram(1);
  // Nothing reaches a hook before deliver, yet all four calls are counted as pending.
  EXPECT_TRUE(r.seen.empty());
  EXPECT_EQ(r.windows.pending(), 4u);
  r.windows.deliver();
  EXPECT_EQ(r.seen,
            (std::vector<std::string>{"window 0 1", "forward 1",
                                      "error 0 cannot load the station \"x.CSV\"", "end 1"}));
  EXPECT_EQ(r.windows.pending(), 0u);
}

TEST(QtWindowSystem, TheEventLoopDeliversWhatNobodyDelivered) {
  Recorder r;
  r.windows.windowChanged(WindowId::設定, WindowState::Shown);
  QCoreApplication::processEvents();
  EXPECT_EQ(r.seen, std::vector<std::string>{"window 2 2"});
}

TEST(QtWindowSystem, CallsMadeWhileDeliveringRunInTheSameRound) {
  QtWindowSystem windows;
  std::vector<int> ends;
  // Only the window and end hooks are set, the error hook left empty; the window hook queues
  // endProgram during delivery, and that single deliver call must still run it.
  windows.setHooks({[&](WindowId, WindowState) { windows.endProgram(0); },
                    {},
                    [&](int s) { ends.push_back(s); }});
  windows.windowChanged(WindowId::Tovarek2, WindowState::Shown);
  windows.deliver();
  EXPECT_EQ(ends, std::vector<int>{0});
}

}  // namespace
