// Every failure the station reports says what failed, so that a front end can put it in
// the interface's own words above the message.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "station/runner.h"
#include "station/test_window.h"
#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

// One failure to provoke: whether a station folder holding a.CSV is written first, the actions run
// on the main window, and the one error kind that must be recorded.
struct FailureCase {
  const char* name;
  bool stationFolder;  // whether the program folder has a station folder with a.CSV
  std::function<void(Tovarek2&)> act;
  ErrorKind kind;
};

const FailureCase kFailures[] = {
    {"a station folder that is not there", false, [](Tovarek2& m) { m.start(); },
     ErrorKind::StationFolder},
    {"a first load of a station file that is not there", true,
     [](Tovarek2& m) {
       m.start();
       // Chooses a name that was never written, so the load after it fails.
       Tovarek2Testing::choose(m, "無い駅.CSV");
       m.click(WindowId::Miselu起動, "Command1");
     },
     ErrorKind::StationLoad},
    {"乗換実行 to a station file that is not there", true,
     [](Tovarek2& m) {
       m.start();
       m.click(WindowId::Miselu起動, "Command1");
       // The first load succeeds on a.CSV, so only the change to the unwritten file fails.
       m.IDMNew_Click();
       Tovarek2Testing::choose(m, "無い駅.CSV");
       m.Chang_Click();
     },
     ErrorKind::StationChange},
    {"乗車 with nothing chosen", true,
     [](Tovarek2& m) {
       m.start();
       // An empty choice, so 乗車 has no station to load.
       Tovarek2Testing::choose(m, "");
       m.click(WindowId::Miselu起動, "Command1");
     },
     ErrorKind::NoStationChosen},
    {"a handler that fails in a way nobody foresaw", true,
     [](Tovarek2& m) {
       VirtualClock clock;
       Runner runner(m, clock);
       // The handler throws; the runner records it as an error of its own kind, and the test's
       // count of exactly one error shows that the exception did not escape.
       runner.handle([] { throw std::runtime_error("a rail came loose"); });
     },
     ErrorKind::Unexpected},
};

TEST(ErrorKinds, EachFailureSaysWhatFailed) {
  for (const auto& c : kFailures) {
    SCOPED_TRACE(c.name);
    TestWindow w;
    if (c.stationFolder) WriteStation(w.folder.path(), "a.CSV", SampleRecord());
    c.act(*w.main);
    // Exactly one error per case; on a wrong kind, the message recorded beside it is printed.
    ASSERT_EQ(w.windows.errorKinds().size(), 1u);
    EXPECT_EQ(w.windows.errorKinds()[0], c.kind) << w.windows.errors()[0];
  }
}

}  // namespace
