#pragma once
// The station clock: the time of day the whole station runs on (the computer's, or
// another moment set by --at or the settings window's "時間", then running on in real
// time), the digital clock panel Picture38 with its labels (twips, relative to the
// panel), and the tick every 300 ms that shows the time and starts each announcement in
// its exact second. The record, voices and sound belong to the station. UI thread only.
#include "platform/clock.h"
#include "platform/elements.h"
#include "platform/shifted_clock.h"
#include "platform/sound_output.h"
#include "record/station_record.h"
#include "record/station_voices.h"

class StationClock {
 public:
  StationClock(const Clock& computerClock, const StationRecord& record, const StationVoices& voices,
               SoundOutput& sound);

  // The time of day the station runs on, read once per operation.
  const Clock& time() const { return time_; }
  // From now on the station's time of day reads this second; it runs on from there.
  void setSecondOfDay(int secondOfDay) { time_.setSecondOfDay(secondOfDay); }
  void startAt(std::int64_t msOfDay) { time_.startAt(msOfDay); }

  const PictureElement& Picture38() const { return Picture38_; }
  const LabelElement& AcumeJiLabel() const { return AcumeJiLabel_; }
  const LabelElement& AcumeFunLabel() const { return AcumeFunLabel_; }
  const LabelElement& AcumeByoLabel() const { return AcumeByoLabel_; }
  const LabelElement& Label1() const { return Label1_; }
  const LabelElement& Label6() const { return Label6_; }

  // The settings window's check box shows or hides the digital clock panel.
  void showPanel(bool visible) { Picture38_.setVisible(visible); }

  // One tick: the digits always; the announcements while a station runs.
  void TMC_Timer(bool stationRunning);

 private:
  ShiftedClock time_;
  const StationRecord& record_;
  const StationVoices& voices_;
  SoundOutput& sound_;
  PictureElement Picture38_;
  LabelElement AcumeJiLabel_, AcumeFunLabel_, AcumeByoLabel_, Label1_, Label6_;

  friend struct Tovarek2Testing;
};
