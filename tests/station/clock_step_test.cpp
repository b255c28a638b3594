// The computer's clock steps under a running station (a night's sleep, daylight saving time
// starting or ending, an NTP step): from the first pass after the step the station is what
// a station freshly loaded at the new time shows; a step under two seconds changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "station/runner.h"
#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

constexpr std::int64_t kHourMs = 3'600'000;

std::int64_t at(int h, int m, int s, int ms = 0) {
  return ((std::int64_t{h} * 60 + m) * 60 + s) * 1000 + ms;
}

// A station loaded at `startMs` of the day and running on a virtual clock.
struct Running {
  TempFolder folder;
  VirtualClock clock;
  RecordingSound sound;
  Tovarek2 station{clock, sound, ProgramFolder(folder.path())};
  Runner runner{station, clock};

  explicit Running(std::int64_t startMs) {
    WriteStation(folder.path(), "a.CSV", SampleRecord());
    clock.set(0, 0, 0, static_cast<int>(startMs));
    runner.handle([&] { station.start(); });
    runner.handle([&] { station.select("a.CSV"); });
    runner.handle([&] { station.click(WindowId::Miselu起動, "Command1"); });
    runner.startIfLoaded();
  }
  void runFor(std::int64_t ms) {
    const std::int64_t end = clock.tickMs() + ms;
    while (const auto next = runner.nextDeadline()) {
      if (*next > end) break;
      clock.advanceMs(*next - clock.tickMs());
      runner.runDue();
    }
    clock.advanceMs(end - clock.tickMs());
  }
};

bool called(const RecordingSound& sound, VoiceId voice, const std::string& op) {
  return std::any_of(sound.calls.begin(), sound.calls.end(),
                     [&](const RecordingSound::Call& c) { return c.voice == voice && c.op == op; });
}

bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Everything of the main window a passenger sees, the digital clock aside (its ticks fall
// at other moments in two stations started apart), and where each train is.
void expectSameStation(Tovarek2& a, Tovarek2& b) {
  for (int k = 0; k < kTrainCount; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(sameBits(a.trains().motion(k).position, b.trains().motion(k).position))
        << a.trains().motion(k).position << " vs " << b.trains().motion(k).position;
    EXPECT_TRUE(sameBits(a.trains().motion(k).speed, b.trains().motion(k).speed));
    EXPECT_EQ(a.trains().picture(k).picturePath, b.trains().picture(k).picturePath);
  }
  const auto& ea = a.elements().entries();
  const auto& eb = b.elements().entries();
  ASSERT_EQ(ea.size(), eb.size());
  for (std::size_t i = 0; i < ea.size(); ++i) {
    if (ea[i].window != WindowId::Tovarek2 || ea[i].name.starts_with("Acume")) continue;
    SCOPED_TRACE(ea[i].name);
    EXPECT_EQ(ea[i].element->visible, eb[i].element->visible);
    switch (ea[i].kind) {
      case ElementKind::Text:
        EXPECT_EQ(static_cast<const TextElement*>(ea[i].element)->text,
                  static_cast<const TextElement*>(eb[i].element)->text);
        break;
      case ElementKind::Picture:
      case ElementKind::Layer:
        EXPECT_EQ(static_cast<const PictureElement*>(ea[i].element)->picturePath,
                  static_cast<const PictureElement*>(eb[i].element)->picturePath);
        break;
      default: break;
    }
  }
}

struct StepCase {
  const char* name;
  std::int64_t startMs;  // the station is loaded at this time of day
  std::int64_t runMs;    // and runs this long before the clock steps
  std::int64_t stepMs;
};
const StepCase kSteps[] = {
    // The sample's first board: trains leave 08:00, 08:10, ..., each standing 40 s first.
    {"a night's sleep, waking as a train brakes", at(23, 59, 0), 5000,
     at(7, 59, 33) + 24 * kHourMs - at(23, 59, 5)},
    {"daylight saving starts: a train stands", at(6, 59, 50), 5000, kHourMs},
    {"daylight saving ends: trains back at the platform", at(9, 0, 20), 2000, -kHourMs},
    {"back during a board roll", at(8, 20, 5), 3500, -kHourMs},
    {"forward into a board roll", at(7, 20, 0), 1000, kHourMs + 7000},
    {"back over midnight", at(0, 0, 30), 1000, -kHourMs},
};

TEST(ClockStep, TheStationIsAsIfFreshlyLoadedAtTheNewTime) {
  for (const StepCase& c : kSteps) {
    SCOPED_TRACE(c.name);
    Running stepped(c.startMs);
    stepped.runFor(c.runMs);
    stepped.clock.stepMs(c.stepMs);
    // A station loaded at the very moment the stepped one makes its next pass.
    const std::int64_t nextPass = *stepped.runner.nextDeadline();
    const std::int64_t landing = stepped.clock.msOfDay() + (nextPass - stepped.clock.tickMs());
    stepped.runFor(nextPass - stepped.clock.tickMs());
    Running fresh(landing);
    ASSERT_TRUE(fresh.station.stationRunning());
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      expectSameStation(stepped.station, fresh.station);
      stepped.runFor(1000);
      fresh.runFor(1000);
    }
  }
}

TEST(ClockStep, TheBoardAndPeriodSoundsStopAndRewind) {
  Running s(at(8, 0, 6));  // board 0 rolls, its sound looping
  s.runFor(500);
  s.sound.calls.clear();
  s.clock.stepMs(-kHourMs);
  s.runFor(25);
  for (const VoiceId v : {s.station.voices().board(), s.station.voices().period(0),
                          s.station.voices().period(1), s.station.voices().period(2)}) {
    SCOPED_TRACE(v);
    EXPECT_TRUE(called(s.sound, v, "stop"));
    EXPECT_TRUE(called(s.sound, v, "rewind"));
  }
}

TEST(ClockStep, AStepOfUpToTwoSecondsChangesNothing) {
  const std::int64_t steps[] = {1500, -1500, 2000, -2000};
  for (const std::int64_t step : steps) {
    SCOPED_TRACE(step);
    Running s(at(7, 59, 0));  // board 0's first train runs in at full speed
    s.runFor(1000);
    const TrainMotion before = s.station.trains().motion(0);
    ASSERT_GT(before.speed, 0);
    s.sound.calls.clear();
    s.clock.stepMs(step);
    s.runFor(25);
    // One more pass along the way, no jump to another place.
    EXPECT_EQ(s.station.trains().motion(0).position, before.position + before.speed);
    // The morning's ambient sound plays on: only a set-up for a new time stops it.
    EXPECT_FALSE(called(s.sound, s.station.voices().period(0), "stop"));
    EXPECT_FALSE(called(s.sound, s.station.voices().board(), "stop"));
  }
}

TEST(ClockStep, AStepWhileTheSettingsWindowIsOpenActsOnTheFirstPassAfterIt) {
  Running s(at(6, 59, 50));
  s.runFor(1000);
  s.runner.handle([&] { s.station.click(WindowId::Tovarek2, "IDMSet2"); });
  ASSERT_TRUE(s.station.passesHeld());
  s.clock.stepMs(kHourMs);
  s.runFor(3000);
  const TrainMotion held = s.station.trains().motion(0);
  s.runner.handle([&] { s.station.click(WindowId::設定, "設定完了"); });
  const std::int64_t nextPass = *s.runner.nextDeadline();
  const std::int64_t landing = s.clock.msOfDay() + (nextPass - s.clock.tickMs());
  s.runFor(nextPass - s.clock.tickMs());
  Running fresh(landing);
  EXPECT_NE(s.station.trains().motion(0).position, held.position);
  expectSameStation(s.station, fresh.station);
}

}  // namespace
