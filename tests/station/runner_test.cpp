// The station's loop on a virtual clock, woken at each deadline as the desktop program's
// timer and the simulator wake it: the first load starts it, passes fall every 25 ms and
// clock ticks every 300 ms, the settings window holds the passes but not the ticks, a
// failing handler is shown and the station goes on, and an ended program has no deadline.
#include "station/runner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "station/test_window.h"
#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

// A sound output that can be made to fail, as a device that went away would.
class FailingSound final : public SoundOutput {
 public:
  VoiceId createVoice(std::shared_ptr<const SampleData> s) override {
    return inner.createVoice(std::move(s));
  }
  void removeVoice(VoiceId v) override { inner.removeVoice(v); }
  void play(VoiceId v, int flags) override {
    if (failing) throw std::runtime_error("the sound device went away");
    inner.play(v, flags);
  }
  void stop(VoiceId v) override { inner.stop(v); }
  void rewind(VoiceId v) override { inner.rewind(v); }
  bool isPlaying(VoiceId v) const override { return inner.isPlaying(v); }
  std::size_t position(VoiceId v) const override { return inner.position(v); }

  RecordingSound inner;
  bool failing = false;
};

struct RunningLoop {
  TempFolder folder;
  VirtualClock clock;
  FailingSound sound;
  RecordingWindows windows;
  Tovarek2 station{clock, sound, ProgramFolder(folder.path())};
  Runner runner{station, clock};
  std::vector<std::int64_t> passTicks;   // when each pass ran
  std::vector<std::int64_t> clockTicks;  // when each clock tick ran

  RunningLoop() {
    windows.attach(station.outbox());
    WriteStation(folder.path(), "a.CSV", SampleRecord());
    clock.set(9, 0, 0);
    runner.handle([&] { station.start(); });
  }

  // The user picks a station and boards, as a front end reports it to the runner.
  void board(const std::string& file = "a.CSV") {
    runner.handle([&] { station.select(file); });
    click(WindowId::Miselu起動, "Command1");
  }
  InputRefusal click(WindowId window, const char* element) {
    InputRefusal refusal = InputRefusal::None;
    runner.handle([&] { refusal = station.click(window, element).refusal; });
    observe([&] { runner.startIfLoaded(); });
    return refusal;
  }
  // Wakes the runner at each deadline until `ms` from now have passed.
  void runFor(std::int64_t ms) {
    const std::int64_t end = clock.tickMs() + ms;
    while (const auto next = runner.nextDeadline()) {
      if (*next > end) break;
      ASSERT_GE(*next, clock.tickMs()) << "a deadline in the past";
      clock.advanceMs(*next - clock.tickMs());
      wake();
    }
    clock.advanceMs(end - clock.tickMs());
  }
  // One wake-up at the clock's tick now, whatever is due.
  void wake() {
    observe([&] { runner.runDue(); });
  }
  template <class F>
  void observe(F&& f) {
    const auto passes = station.passes();
    Tovarek2Testing::clockSeconds(station).setText("");
    f();
    if (station.passes() != passes) passTicks.push_back(clock.tickMs());
    if (!station.stationClock().AcumeByoLabel().text.empty()) clockTicks.push_back(clock.tickMs());
  }
};

// Every `step` ms from `first` to `last`, both included.
std::vector<std::int64_t> every(std::int64_t step, std::int64_t first, std::int64_t last) {
  std::vector<std::int64_t> out;
  for (std::int64_t t = first; t <= last; t += step) out.push_back(t);
  return out;
}

TEST(Runner, TheFirstLoadStartsTheLoopWithAPassAtOnce) {
  RunningLoop s;
  s.runner.startIfLoaded();  // nothing loaded yet
  EXPECT_FALSE(s.runner.running());
  EXPECT_FALSE(s.runner.nextDeadline());
  s.clock.advanceMs(1000);
  s.wake();
  EXPECT_TRUE(s.passTicks.empty());

  s.board();
  EXPECT_TRUE(s.runner.running());
  EXPECT_EQ(s.passTicks, std::vector<std::int64_t>{1000});
  EXPECT_EQ(s.runner.lastPassTick(), 1000);
  EXPECT_EQ(s.runner.nextDeadline(), 1025);
  // Started once: reporting the load again runs no second pass.
  s.runner.startIfLoaded();
  EXPECT_EQ(s.station.passes(), 1u);
}

TEST(Runner, PassesFallEvery25MsAndTicksEvery300) {
  RunningLoop s;
  s.board();
  s.runFor(1000);
  EXPECT_EQ(s.passTicks, every(25, 0, 1000));
  EXPECT_EQ(s.clockTicks, every(300, 300, 900));
  EXPECT_EQ(s.runner.lastPassTick(), 1000);
}

// A busy machine wakes the runner late and at uneven moments: no pass starts before its
// 25 ms slot, a late pass is run at once and the next keeps to the grid, a pass late by a
// whole slot or a tick late by a whole interval is not made up.
TEST(Runner, LateWakeUpsNeverCrowdThePasses) {
  struct Case {
    const char* name;
    std::vector<int> wakeAfter;  // ms between wake-ups, from the first pass
    std::vector<std::int64_t> passes;
    std::vector<std::int64_t> ticks;
  };
  const Case cases[] = {
      {"too early: nothing runs", {10, 10}, {0}, {}},
      {"on time", {25, 25}, {0, 25, 50}, {}},
      {"a slow pass is followed at once", {40, 0, 25}, {0, 40, 65}, {}},
      {"uneven", {3, 30, 1, 24, 26, 7, 18}, {0, 33, 58, 84, 109}, {}},
      {"late, then on time: the grid holds", {26, 24, 25}, {0, 26, 50, 75}, {}},
      {"late by more than a slot: no burst", {60, 1, 24, 25}, {0, 60, 85, 110}, {}},
      {"a tick late by more than its interval", {700, 250, 50}, {0, 700, 950, 1000}, {700, 1000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunningLoop s;
    s.board();
    for (int ms : c.wakeAfter) {
      s.clock.advanceMs(ms);
      s.wake();
    }
    EXPECT_EQ(s.passTicks, c.passes);
    EXPECT_EQ(s.clockTicks, c.ticks);
  }
}

// The desktop program's clock tick waits for the next pass slot, so the two wake the
// program once: a tick is never more than a slot late and still comes every 300 ms. When
// passes are put off to the next second, the tick keeps its own time.
TEST(Runner, ATickOnThePassGridRidesWithThePassAfterIt) {
  RunningLoop s;
  s.runner.setTicksOnPassGrid(true);
  s.board();
  // A pass late by more than a slot moves the pass grid 10 ms off the tick's.
  s.clock.advanceMs(60);
  s.wake();
  s.runFor(940);
  EXPECT_EQ(s.clockTicks, (std::vector<std::int64_t>{310, 610, 910}));
  std::vector<std::int64_t> passes{0};
  for (std::int64_t t = 60; t <= 1000; t += 25) passes.push_back(t);
  EXPECT_EQ(s.passTicks, passes) << "every wake-up ran a pass";

  s.runner.setSkipQuietPasses(true);
  s.clockTicks.clear();
  s.runFor(3000);
  EXPECT_EQ(s.clockTicks.size(), 10u) << "the tick comes every 300 ms with the passes put off";
}

// While the screen sleeps the program wakes only for the clock, and a pass rides along
// with each tick; awake again, the passes fall every 25 ms at once.
TEST(Runner, ARestingLoopPassesOnlyWithTheClock) {
  RunningLoop s;
  s.board();
  s.runner.setResting(true);
  s.runFor(1000);
  EXPECT_EQ(s.clockTicks, every(300, 300, 900));
  EXPECT_EQ(s.passTicks, (std::vector<std::int64_t>{0, 300, 600, 900}));
  EXPECT_EQ(s.runner.nextDeadline(), 1200);
  s.runner.setResting(false);
  EXPECT_EQ(s.runner.nextDeadline(), 925) << "due at once";
  s.wake();
  s.runFor(50);
  EXPECT_EQ(s.passTicks, (std::vector<std::int64_t>{0, 300, 600, 900, 1000, 1025, 1050}));
}

TEST(Runner, TheSettingsWindowHoldsThePassesButNotTheClock) {
  RunningLoop s;
  s.board();
  s.runFor(100);
  ASSERT_EQ(s.click(WindowId::Tovarek2, "IDMSet2"), InputRefusal::None);
  ASSERT_TRUE(s.station.passesHeld());
  const auto passes = s.station.passes();
  s.runFor(510);  // to 610
  EXPECT_EQ(s.station.passes(), passes);
  EXPECT_EQ(s.passTicks, every(25, 0, 100));
  EXPECT_EQ(s.clockTicks, every(300, 300, 600));
  // The passes go on on their grid, not at the moment the window closes.
  ASSERT_EQ(s.click(WindowId::設定, "設定完了"), InputRefusal::None);
  EXPECT_EQ(s.runner.nextDeadline(), 625);
  s.runFor(90);  // to 700
  EXPECT_EQ(s.passTicks.size(), every(25, 0, 100).size() + 4);
  EXPECT_EQ(s.passTicks.back(), 700);
  EXPECT_EQ(s.passTicks[s.passTicks.size() - 4], 625);
}

TEST(Runner, AFailingHandlerIsShownAndTheStationGoesOn) {
  RunningLoop s;
  s.clock.set(7, 59, 19, 800);  // the first tick falls in train 0's arrival second
  s.board();
  s.runner.handle([] { throw std::runtime_error("a handler failed"); });
  ASSERT_EQ(s.windows.errors(), std::vector<std::string>{"a handler failed"});

  // Every pass (its ambient sound) and the tick (the arrival) fail while the sound device
  // is gone; each is shown, none stops the loop.
  s.sound.failing = true;
  s.runFor(300);
  EXPECT_EQ(s.windows.errors().size(), 1u + 12 + 1);
  EXPECT_EQ(s.windows.errors().back(), "the sound device went away");
  EXPECT_TRUE(s.runner.running());
  EXPECT_FALSE(s.station.ended());
  s.sound.failing = false;
  s.runFor(100);
  EXPECT_EQ(s.windows.errors().size(), 1u + 12 + 1);
  EXPECT_EQ(s.passTicks.back(), 400);
  EXPECT_EQ(s.runner.nextDeadline(), 425);
}

struct EndCase {
  const char* name;
  void (*end)(RunningLoop&);
  int exitStatus;
};
const EndCase kEnds[] = {
    {"終了", [](RunningLoop& s) { s.click(WindowId::Tovarek2, "IDMExit"); }, 0},
    {"the main window's close box",
     [](RunningLoop& s) { s.runner.handle([&] { s.station.closeBox(WindowId::Tovarek2); }); }, 0},
};

TEST(Runner, AfterTheProgramEndsThereIsNoDeadline) {
  for (const auto& c : kEnds) {
    SCOPED_TRACE(c.name);
    RunningLoop s;
    s.board();
    s.runFor(100);
    c.end(s);
    EXPECT_EQ(s.station.endStatus(), c.exitStatus);
    EXPECT_FALSE(s.runner.nextDeadline());
    const auto passes = s.station.passes();
    s.clock.advanceMs(1000);
    s.wake();
    s.runner.startIfLoaded();
    EXPECT_EQ(s.station.passes(), passes);
  }
}

TEST(Runner, AFirstLoadThatFailsNeverStartsTheLoop) {
  RunningLoop s;
  s.board("gone.CSV");
  EXPECT_EQ(s.station.endStatus(), 1);
  EXPECT_FALSE(s.runner.running());
  EXPECT_FALSE(s.runner.nextDeadline());
  EXPECT_EQ(s.station.passes(), 0u);
}

}  // namespace

namespace {

// Two stations on two virtual clocks, loaded alike; one runner sleeps through the passes
// that change nothing, as the desktop program's does, the other runs every pass.
struct SkippingAndPlain {
  TempFolder folder;
  VirtualClock skipClock, plainClock;
  RecordingSound skipSound, plainSound;
  Tovarek2 skipping{skipClock, skipSound, ProgramFolder(folder.path())};
  Tovarek2 plain{plainClock, plainSound, ProgramFolder(folder.path())};
  Runner skipRunner{skipping, skipClock};
  Runner plainRunner{plain, plainClock};

  explicit SkippingAndPlain(int hour, int minute, int second) {
    WriteStation(folder.path(), "a.CSV", SampleRecord());
    skipRunner.setSkipQuietPasses(true);
    for (auto [clock, station, runner] :
         {std::tuple{&skipClock, &skipping, &skipRunner}, {&plainClock, &plain, &plainRunner}}) {
      clock->set(hour, minute, second);
      runner->handle([&] { station->start(); });
      runner->handle([&] { station->select("a.CSV"); });
      runner->handle([&] { station->click(WindowId::Miselu起動, "Command1"); });
      runner->startIfLoaded();
    }
  }

  // Moves one clock to `t` waking its runner at every deadline on the way.
  static void runTo(VirtualClock& clock, Runner& runner, std::int64_t t) {
    while (const auto next = runner.nextDeadline()) {
      if (*next > t) break;
      clock.advanceMs(*next - clock.tickMs());
      runner.runDue();
    }
    clock.advanceMs(t - clock.tickMs());
  }
};

// What a pass leaves behind that anyone can see: every train, every element's revision
// and the drawn view.
void expectSameStation(const Tovarek2& a, const Tovarek2& b) {
  for (int k = 0; k < kTrainCount; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(a.trains().motion(k).position, b.trains().motion(k).position);
    EXPECT_EQ(a.trains().motion(k).speed, b.trains().motion(k).speed);
    EXPECT_EQ(a.trains().picture(k).picturePath, b.trains().picture(k).picturePath);
  }
  const auto& ea = a.elements().entries();
  const auto& eb = b.elements().entries();
  ASSERT_EQ(ea.size(), eb.size());
  for (std::size_t i = 0; i < ea.size(); ++i) {
    if (ea[i].kind != ElementKind::Text) continue;
    EXPECT_EQ(static_cast<const TextElement*>(ea[i].element)->text,
              static_cast<const TextElement*>(eb[i].element)->text)
        << ea[i].name;
    EXPECT_EQ(ea[i].element->visible, eb[i].element->visible) << ea[i].name;
  }
  EXPECT_TRUE(a.view().trackPicture().pixels == b.view().trackPicture().pixels);
}

struct SkipCase {
  const char* name;
  int hour, minute, second;
  int seconds;  // how long both run
};
const SkipCase kSkipCases[] = {
    {"trains running in, standing and leaving, boards rolling", 8, 59, 0, 240},
    {"a quiet stretch with no train near", 3, 0, 0, 30},
};

TEST(Runner, SleepingThroughQuietPassesLeavesTheStationAsEveryPassWould) {
  for (const SkipCase& c : kSkipCases) {
    SCOPED_TRACE(c.name);
    SkippingAndPlain s(c.hour, c.minute, c.second);
    std::uint64_t skipPasses = 0;
    const std::int64_t end = s.skipClock.tickMs() + c.seconds * 1000LL;
    // Stop wherever the sleeping runner runs a pass and compare with the other station
    // brought to the same moment.
    while (const auto next = s.skipRunner.nextDeadline()) {
      if (*next > end) break;
      const std::uint64_t before = s.skipping.passes();
      SkippingAndPlain::runTo(s.skipClock, s.skipRunner, *next);
      if (s.skipping.passes() == before) continue;
      ++skipPasses;
      SkippingAndPlain::runTo(s.plainClock, s.plainRunner, s.skipClock.tickMs());
      ASSERT_NO_FATAL_FAILURE(expectSameStation(s.skipping, s.plain));
      if (HasFailure()) return;
    }
    EXPECT_LT(skipPasses, s.plain.passes());
  }
}

TEST(Runner, AQuietStationWakesForAPassAboutOnceASecond) {
  SkippingAndPlain s(3, 0, 0);
  const std::uint64_t before = s.skipping.passes();
  SkippingAndPlain::runTo(s.skipClock, s.skipRunner, s.skipClock.tickMs() + 60'000);
  EXPECT_LE(s.skipping.passes() - before, 61u);
  EXPECT_GE(s.skipping.passes() - before, 59u);
}

}  // namespace
