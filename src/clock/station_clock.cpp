#include "clock/station_clock.h"

#include <string>

#include "engine/seconds_of_day.h"
#include "platform/element_layout.h"

namespace {

constexpr std::uint32_t kClockDigits = 0xC0C0C0;  // 0xBBGGRR
constexpr std::uint32_t kClockColon = 0xE0E0E0;

// A voice the station never loaded (nothing is loaded yet) is simply not started.
void playOnce(SoundOutput& sound, VoiceId voice) {
  if (voice != kNoVoice) sound.play(voice, kPlayOnce);
}

}  // namespace

StationClock::StationClock(const Clock& computerClock, const StationRecord& record,
                           const StationVoices& voices, SoundOutput& sound)
    : time_(computerClock), record_(record), voices_(voices), sound_(sound) {
  // The panel in the middle column; its digits stay empty until the first tick.
  place(Picture38_, 6120, 5160, 1425, 690);
  Picture38_.backColour = kDarkGrey;
  Picture38_.border = false;
  Picture38_.visible = true;
  struct ClockLabel {
    LabelElement* label;
    int left, width, height;
    const char* text;
  };
  const ClockLabel labels[5] = {
      {&AcumeJiLabel_, 0, 375, 405, ""},    {&Label1_, 240, 375, 375, ":"},
      {&AcumeFunLabel_, 480, 315, 405, ""}, {&Label6_, 720, 255, 315, ":"},
      {&AcumeByoLabel_, 960, 345, 405, ""},
  };
  for (const ClockLabel& c : labels) {
    place(*c.label, c.left, 120, c.width, c.height);
    c.label->text = c.text;
    if (*c.text) {
      look(*c.label, "ＭＳ Ｐゴシック", 15.75, true, kClockColon, kDarkGrey);
      // The colons overlap the digits; drawn without a background they leave them whole.
      c.label->transparentBack = true;
    } else {
      look(*c.label, "Quartz", 14.25, false, kClockDigits, kDarkGrey);
    }
  }
}

// The station clock shows the time of day and starts each announcement in its exact
// second. It remembers nothing between ticks, so an announcement is started on every tick
// of its second and, still playing, is heard once.
void StationClock::TMC_Timer(bool stationRunning) {
  const LocalTime t = time_.localTime();
  AcumeJiLabel_.setText(std::to_string(t.hour));
  AcumeFunLabel_.setText(std::to_string(t.minute));
  AcumeByoLabel_.setText(std::to_string(t.second));

  if (!stationRunning) return;
  // Whole seconds compared exactly: a time at or past 24:00 or with a fraction of a
  // second never comes round.
  const double now = t.secondOfDay();
  for (int k = 0; k < kTrainCount; ++k) {
    const TrainEntry& train = record_.trains[k];
    if (now - secondsOfDay(train.arrivalTime) == 0)
      playOnce(sound_, voices_.train(k, VoiceRole::arrivalSound));
    if (now - secondsOfDay(train.departureTime) == -6)
      playOnce(sound_, voices_.train(k, VoiceRole::preDepartureSound));
  }
  for (int k = 0; k < kTrainCount; ++k) {
    const TrainEntry& train = record_.trains[k];
    if (now - secondsOfDay(train.entryTime) == train.approachOffset)
      playOnce(sound_, voices_.train(k, VoiceRole::approachSound));
  }
}
