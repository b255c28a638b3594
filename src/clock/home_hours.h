#pragma once
// The hours of a home's night, decided by the station's own clock: when the sound is
// quiet (all of it, or only the announcements and bells), when the screen sleeps (set
// hours, or the station's own night from its last departure to its first entry), how
// bright the picture is in the night period, and where a burn-in shift has moved the
// picture to. Plain values and pure functions of the timetable and one second of the day
// (0..86399, whole seconds); any thread.
#include <array>
#include <optional>

#include "platform/sound_kind.h"
#include "record/station_record.h"

inline constexpr int kSecondsPerDay = 86400;

// A daily span of time, from its first second up to (not including) its end; it runs on
// past midnight when it ends earlier than it starts. Equal ends: no time at all.
struct DailySpan {
  int fromSecond = 0;
  int toSecond = 0;
  bool contains(double secondOfDay) const;
  bool operator==(const DailySpan&) const = default;
};

enum class QuietMode {
  everything,             // no sound at all
  announcementsAndBells,  // the ambient sound and the boards go on, quietly at home
};

enum class ScreenSleep {
  never,
  setHours,       // the hours the listener set
  stationsNight,  // from the station's last departure to its first entry
};

struct HomeHours {
  bool quietHours = false;
  DailySpan quiet{22 * 3600, 6 * 3600};
  QuietMode quietMode = QuietMode::announcementsAndBells;
  ScreenSleep screenSleep = ScreenSleep::never;
  DailySpan screenOff{1 * 3600, 5 * 3600};
  int nightBrightness = 100;  // percent, in the hours of the night period
  bool pixelShift = false;    // opt-in: the picture orbits slowly against burn-in
  bool operator==(const HomeHours&) const = default;
};

// How far the whole picture is moved, in pixels of the screen.
struct PixelShift {
  int x = 0;
  int y = 0;
  bool operator==(const PixelShift&) const = default;
};

// What the preferences make of one second of the station's day.
struct HomeMoment {
  std::array<bool, kSoundKinds> quiet{};  // by SoundKind
  bool screenOff = false;
  int brightness = 100;  // percent
  PixelShift shift;      // before the black bars limit it
  bool operator==(const HomeMoment&) const = default;
};

// The station's night without trains: from the last departure second of the day to the
// first entry second. None when no train runs within the day.
std::optional<DailySpan> stationsNight(const StationRecord& record);

// Whether a second belongs to the night period, the third day period, which also covers
// the small hours before the first period starts.
bool inNightPeriod(const StationRecord& record, double secondOfDay);

// The orbit of the burn-in shift: sixteen places on a circle of kPixelShiftRadius pixels,
// one step a minute, round once in sixteen minutes.
inline constexpr int kPixelShiftRadius = 4;
PixelShift pixelShiftAt(double secondOfDay);

HomeMoment homeMomentAt(const HomeHours& hours, const StationRecord& record, double secondOfDay);

class Mixer;
// The quiet hours of one moment reach the mixer: each kind of sound is silenced or heard.
void applyQuiet(const HomeMoment& moment, Mixer& mixer);
