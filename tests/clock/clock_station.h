#pragma once
// The station clock and the bells built alone, as the station builds them, on a virtual
// clock over a recording sound: every train has its five voices and times beyond the day,
// so a test sets only the trains it looks at. UI thread only, like the clock itself.
#include <memory>
#include <string>
#include <vector>

#include "clock/bells.h"
#include "clock/station_clock.h"
#include "platform/clock.h"
#include "record/station_record.h"
#include "record/station_voices.h"
#include "support/fixtures.h"

// A time of day past midnight: no announcement or bell of it ever comes round.
inline constexpr TimeTriple kNever{30, 0, 0};

struct ClockStation {
  VirtualClock clock;
  RecordingSound sound;
  StationRecord record;
  StationVoices voices;
  StationClock stationClock{clock, record, voices, sound};
  // The bells read the station clock, as the station wires them.
  Bells bells{record, voices, stationClock.time(), sound};

  ClockStation() {
    auto samples = std::make_shared<const SampleData>();
    for (int k = 0; k < kTrainCount; ++k) {
      TrainEntry& t = record.trains[k];
      t.entryTime = t.arrivalTime = t.departureTime = kNever;
      for (VoiceRole role :
           {VoiceRole::arrivalSound, VoiceRole::preDepartureSound, VoiceRole::approachSound,
            VoiceRole::bellSound, VoiceRole::bellStopSound})
        voices.add({role, k, -1}, sound.createVoice(samples));
    }
  }
  ClockStation(const ClockStation&) = delete;
  ClockStation& operator=(const ClockStation&) = delete;

  // One tick of a running station.
  void tick() { stationClock.TMC_Timer(true); }
  // Train k's voice of a role, as the load would have made it.
  VoiceId voice(int k, VoiceRole role) const { return voices.train(k, role); }

  // The requests made since the last call, as "op voice" texts.
  std::vector<std::string> takeCalls() { return sound.takeCalls(); }
  static std::string call(const char* op, VoiceId v) { return RecordingSound::call(op, v); }
};
