/*
 * Drives the period pictures and ambient loops: follow() applies each period turn the engine
 * reports at that second, and silence() stops and rewinds every period voice.
 */
#include "station/day_period.h"

#include "engine/day_period_turns.h"

void DayPeriod::follow(double now) {
  for (const PeriodTurn& t : periodTurnsAt(record_, now)) {
    view_.showPeriodPicture(t.period);
    sound_.play(voices_.period(t.period), kPlayLooping);
    sound_.stop(voices_.period(t.previous));
    sound_.rewind(voices_.period(t.previous));
  }
}

void DayPeriod::silence() {
  for (int p = 0; p < kPeriodCount; ++p) {
    const VoiceId voice = voices_.period(p);
    if (voice == kNoVoice) continue;
    sound_.stop(voice);
    sound_.rewind(voice);
  }
}
