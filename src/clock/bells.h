#pragma once
// The departure bells: a bell panel Picture2(b) beside each board with its two picture
// buttons (Command1 to Command8: start and stop for boards 0 to 3, twips relative to the
// panel), and what they do in the last minute before a departure: ring every train's
// bell whose departure is at most 60 seconds away, or silence it and play its stop
// signal. The record, voices and sound belong to the station. UI thread only.
#include <array>

#include "platform/clock.h"
#include "platform/elements.h"
#include "platform/sound_output.h"
#include "record/station_record.h"
#include "record/station_voices.h"

class Bells {
 public:
  Bells(const StationRecord& record, const StationVoices& voices, const Clock& stationClock,
        SoundOutput& sound);

  const std::array<PictureElement, 4>& Picture2() const { return Picture2_; }
  // Command(2b) starts board b's bells, Command(2b + 1) stops them.
  const ButtonElement& Command(int i) const { return Command_[i]; }

  void ringBells(int b);
  void stopBells(int b);

 private:
  const StationRecord& record_;
  const StationVoices& voices_;
  const Clock& clock_;
  SoundOutput& sound_;
  std::array<PictureElement, 4> Picture2_;
  std::array<ButtonElement, 8> Command_;

  friend struct Tovarek2Testing;
};
