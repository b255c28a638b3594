#pragma once
// The day's three periods: from each period's start time the station view shows its
// background picture and its ambient sound loops, the third period also covering the
// small hours. Times are seconds of the day. The record, voices, view and sound belong to
// the station. UI thread only.
#include "platform/sound_output.h"
#include "record/station_record.h"
#include "record/station_voices.h"
#include "view/track_view.h"

class DayPeriod {
 public:
  DayPeriod(const StationRecord& record, const StationVoices& voices, TrackView& view,
            SoundOutput& sound)
      : record_(record), voices_(voices), view_(view), sound_(sound) {}

  // One pass at second `now`: every period whose span holds `now` shows its picture, plays
  // its sound and silences the period before it; out of order starts may do several.
  void follow(double now);
  // The ambient sounds of every period stop and rewind, for a station set to a new time.
  void silence();

 private:
  const StationRecord& record_;
  const StationVoices& voices_;
  TrackView& view_;
  SoundOutput& sound_;
};
