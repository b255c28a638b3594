// The settings window's "時間": the station clock moves, and the station is set up for the
// new time from what is already loaded.
#include "station/tovarek2.h"

namespace {

void stopAndRewind(SoundOutput& sound, VoiceId voice) {
  if (voice == kNoVoice) return;
  sound.stop(voice);
  sound.rewind(voice);
}

}  // namespace

// The station clock is moved to a time of day given to the second; from then on it runs
// on from there. The station is then set up for the new time as a load sets it up, from
// what is already loaded: no file is read.
void Tovarek2::setStationTime(int hour, int minute, int second) {
  clock_.setSecondOfDay(hour * 3600 + minute * 60 + second);
  if (!stationRunning()) return;

  // A board that was rolling and the ambient sound of the old hour fall silent; the next
  // pass starts the ambient sound of the new hour's period.
  stopAndRewind(sound_, voices_.board());
  for (int p = 0; p < kPeriodCount; ++p) stopAndRewind(sound_, voices_.period(p));
  setUpForNow();
}

void Tovarek2::setUpForNow() {
  if (!stationRunning()) return;
  const LocalTime t = stationTime();
  loadSecond_ = t.secondOfDay();
  loadMinute_ = t.hour * 3600 + t.minute * 60;
  boards_.hideStrips();
  boards_.WriteBoardTexts();
  for (int k = 0; k < kTrainCount; ++k) trains_.setClosedPicture(k);
  trains_.PlaceTrains(loadSecond_);
  boards_.SetBoardsForTime(loadMinute_);
  view_.invalidate();
}
