/*
 * Tests the home-hours rules that decide, for one second of the day, which sound kinds go quiet,
 * whether the screen sleeps, how bright it is and how far the picture shifts. DailySpan is checked
 * on its own, stationsNight derives a span from the trains' times, and homeMomentAt combines
 * HomeHours, a station record and a second into a HomeMoment. The last test runs a real
 * StationClock over a Mixer, hands the moment to applyQuiet before the tick, and measures the
 * rendered peak to show a muted announcement still starts but makes no sound.
 */
#include "clock/home_hours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "clock/station_clock.h"
#include "platform/mixer.h"
#include "record/station_voices.h"

namespace {

// Seconds of the day; at(22, 0) is 79200 and at(5, 59, 59) is 21599.
constexpr int at(int h, int m, int s = 0) {
  return h * 3600 + m * 60 + s;
}

TEST(HomeHours, ADailySpanRunsOnPastMidnightWhenItEndsEarlier) {
  struct SpanCase {
    const char* name;
    DailySpan span;
    int second;
    bool inside;
  };
  // A span includes its start and excludes its end; when the start is later than the end it runs
  // through midnight, and equal ends hold no second at all.
  const SpanCase cases[] = {
      {"its first second", {at(22, 0), at(6, 0)}, at(22, 0), true},
      {"the second before it", {at(22, 0), at(6, 0)}, at(21, 59, 59), false},
      {"just before midnight", {at(22, 0), at(6, 0)}, at(23, 59, 59), true},
      {"midnight", {at(22, 0), at(6, 0)}, 0, true},
      {"its last second", {at(22, 0), at(6, 0)}, at(5, 59, 59), true},
      {"its end", {at(22, 0), at(6, 0)}, at(6, 0), false},
      {"noon outside a night", {at(22, 0), at(6, 0)}, at(12, 0), false},
      {"within a span of the day", {at(13, 0), at(14, 0)}, at(13, 30), true},
      {"after a span of the day", {at(13, 0), at(14, 0)}, at(14, 0), false},
      {"midnight outside a span of the day", {at(13, 0), at(14, 0)}, 0, false},
      {"equal ends hold no time", {at(3, 0), at(3, 0)}, at(3, 0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.span.contains(c.second), c.inside);
  }
}

// Two trains: one enters at 05:40 and leaves at 06:20, the other leaves at 23:10; the rest
// never run within the day. The night period starts at 20:00 and ends at 05:00.
StationRecord nightRecord() {
  StationRecord r;
  // Hour 30 lies past the day, so these trains add nothing to the station's night.
  for (TrainEntry& t : r.trains) t.entryTime = t.arrivalTime = t.departureTime = {30, 0, 0};
  r.trains[3].entryTime = {5, 40, 0};
  r.trains[3].arrivalTime = {6, 0, 0};
  r.trains[3].departureTime = {6, 20, 0};
  r.trains[17].entryTime = {22, 50, 0};
  r.trains[17].arrivalTime = {23, 0, 0};
  r.trains[17].departureTime = {23, 10, 0};
  r.periods[0].periodStart = {5, 0, 0};
  r.periods[1].periodStart = {10, 0, 0};
  r.periods[2].periodStart = {20, 0, 0};
  return r;
}

TEST(HomeHours, TheStationsNightRunsFromItsLastDepartureToItsFirstEntry) {
  const StationRecord r = nightRecord();
  // The latest departure, train 17's 23:10, starts the night and the earliest entry, train 3's
  // 05:40, ends it; train 3's earlier 06:20 departure plays no part.
  EXPECT_EQ(stationsNight(r), (DailySpan{at(23, 10), at(5, 40)}));
  StationRecord none;
  // Times of 24:00:00 count as outside the day, so with no train inside it there is no night.
  for (TrainEntry& t : none.trains) t.entryTime = t.departureTime = {24, 0, 0};
  EXPECT_EQ(stationsNight(none), std::nullopt) << "no train runs within the day";
}

TEST(HomeHours, EachSecondIsQuietDarkOrDimAsTheHoursSay) {
  using K = SoundKind;
  struct MomentCase {
    const char* name;
    HomeHours hours;
    int second;
    std::vector<K> quiet;
    bool screenOff;
    int brightness;
  };
  // Its quiet span is left at its default; the cases expect 23:30 and 02:00 to fall inside it and
  // 06:00 outside.
  HomeHours quietAll;
  quietAll.quietHours = true;
  quietAll.quietMode = QuietMode::everything;
  HomeHours quietAnnouncements = quietAll;
  quietAnnouncements.quietMode = QuietMode::announcementsAndBells;
  HomeHours quietOff = quietAll;
  quietOff.quietHours = false;
  HomeHours sleepHours;
  sleepHours.screenSleep = ScreenSleep::setHours;
  sleepHours.screenOff = {at(1, 0), at(5, 0)};
  HomeHours sleepNight;
  // Sleeps over the station's night from nightRecord, 23:10 up to but not including 05:40.
  sleepNight.screenSleep = ScreenSleep::stationsNight;
  HomeHours dim;
  dim.nightBrightness = 30;
  const std::vector<K> all = {K::announcement, K::bell, K::board, K::ambient};
  const MomentCase cases[] = {
      {"nothing set", {}, at(23, 30), {}, false, 100},
      {"all quiet in the quiet hours", quietAll, at(23, 30), all, false, 100},
      {"all heard after them", quietAll, at(6, 0), {}, false, 100},
      {"only announcements and bells quiet",
       quietAnnouncements,
       at(2, 0),
       {K::announcement, K::bell},
       false,
       100},
      {"quiet hours switched off", quietOff, at(23, 30), {}, false, 100},
      {"the screen sleeps in its hours", sleepHours, at(4, 59, 59), {}, true, 100},
      {"and wakes at their end", sleepHours, at(5, 0), {}, false, 100},
      {"asleep from the last departure", sleepNight, at(23, 10), {}, true, 100},
      {"awake until it", sleepNight, at(23, 9, 59), {}, false, 100},
      {"awake at the first entry", sleepNight, at(5, 40), {}, false, 100},
      {"dim in the night period", dim, at(20, 0), {}, false, 30},
      {"dim in the small hours", dim, at(4, 59, 59), {}, false, 30},
      {"bright in the morning period", dim, at(5, 0), {}, false, 100},
  };
  const StationRecord r = nightRecord();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HomeMoment m = homeMomentAt(c.hours, r, c.second);
    // Every kind is checked, not only those listed, so a kind muted when it should be heard also
    // fails.
    for (K kind : kAllSoundKinds)
      EXPECT_EQ(m.quiet[static_cast<int>(kind)],
                std::find(c.quiet.begin(), c.quiet.end(), kind) != c.quiet.end())
          << soundKindName(kind);
    EXPECT_EQ(m.screenOff, c.screenOff);
    EXPECT_EQ(m.brightness, c.brightness);
  }
}

// A slow orbit: four pixels out at most, a small step each minute, round in sixteen.
TEST(HomeHours, ThePixelShiftOrbitsOneStepAMinute) {
  // Minute 0 is (4, 0), a quarter turn at minute 4 is (0, 4), half at minute 8 is (-4, 0), and
  // minute 16 is back at the start.
  EXPECT_EQ(pixelShiftAt(0), (PixelShift{4, 0}));
  EXPECT_EQ(pixelShiftAt(59), (PixelShift{4, 0})) << "still within the first minute";
  EXPECT_EQ(pixelShiftAt(4 * 60), (PixelShift{0, 4}));
  EXPECT_EQ(pixelShiftAt(8 * 60), (PixelShift{-4, 0}));
  EXPECT_EQ(pixelShiftAt(16 * 60), pixelShiftAt(0));
  // Across the whole day each position stays within the radius on both axes, and each minute's
  // step moves at most 3 pixels in x and y together.
  for (int minute = 0; minute < 24 * 60; ++minute) {
    const PixelShift here = pixelShiftAt(minute * 60), next = pixelShiftAt((minute + 1) * 60);
    ASSERT_LE(std::max(std::abs(here.x), std::abs(here.y)), kPixelShiftRadius);
    ASSERT_LE(std::abs(next.x - here.x) + std::abs(next.y - here.y), 3) << minute;
  }
  HomeHours off;
  // HomeHours defaults to no shift, even at minute 4 where the orbit would give (0, 4).
  EXPECT_EQ(homeMomentAt(off, nightRecord(), 4 * 60).shift, PixelShift{}) << "opt-in only";
  HomeHours on;
  on.pixelShift = true;
  EXPECT_EQ(homeMomentAt(on, nightRecord(), 4 * 60).shift, (PixelShift{0, 4}));
}

// The station clock on a virtual clock over a real mixer: train 0 arrives at 23:00:00,
// inside the quiet hours, train 1 at 21:00:00, before them; each arrival sound is a steady
// tone.
TEST(HomeHours, QuietHoursMuteAnnouncementsInTheirHoursAndNotOutside) {
  VirtualClock clock;
  Mixer mixer;
  StationRecord record;
  StationVoices voices;
  StationClock stationClock(clock, record, voices, mixer);
  for (TrainEntry& t : record.trains) t.entryTime = t.arrivalTime = t.departureTime = {30, 0, 0};
  record.trains[0].arrivalTime = {23, 0, 0};
  record.trains[1].arrivalTime = {21, 0, 0};
  auto tone = std::make_shared<SampleData>();
  // 44100 samples at a steady 5000; rendered below as 2-channel frames, any sound that gets
  // through peaks at exactly 5000.
  tone->samples.assign(22050 * 2, 5000);
  for (int k = 0; k < kTrainCount; ++k) {
    const VoiceId v = mixer.createVoice(tone);
    // Tagging each voice with the arrival's sound kind is what lets applyQuiet mute it by kind.
    mixer.setSoundKind(v, soundKindOf(VoiceRole::arrivalSound));
    voices.add({VoiceRole::arrivalSound, k, -1}, v);
  }
  HomeHours hours;
  hours.quietHours = true;
  // From 22:00 through midnight to 06:00, so 23:00 is inside and 21:00 outside.
  hours.quiet = {at(22, 0), at(6, 0)};
  hours.quietMode = QuietMode::announcementsAndBells;

  struct ArrivalCase {
    const char* name;
    int train;
    int hour;
    bool heard;
  };
  const ArrivalCase cases[] = {
      {"an arrival in the quiet hours is silent", 0, 23, false},
      {"an arrival before them is heard", 1, 21, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clock.set(c.hour, 0, 0);
    // The quiet state is applied from the station clock's second before the tick starts the
    // announcement.
    applyQuiet(homeMomentAt(hours, record, stationClock.time().localTime().secondOfDay()), mixer);
    stationClock.TMC_Timer(true);  // a station runs
    const VoiceId voice = voices.train(c.train, VoiceRole::arrivalSound);
    EXPECT_TRUE(mixer.isPlaying(voice)) << "the announcement is started all the same";
    std::vector<std::int16_t> out(2 * 1000);
    mixer.render(out.data(), 1000);
    const int peak = std::abs(*std::max_element(
        out.begin(), out.end(), [](auto a, auto b) { return std::abs(a) < std::abs(b); }));
    EXPECT_EQ(peak, c.heard ? 5000 : 0);
    // Stopped so the next case renders only its own train's tone.
    mixer.stop(voice);
  }
}

}  // namespace
