#pragma once
// A station that runs without a station file: every train gets its five voices from the
// recording sound output and times far beyond the day, so a test sets only the trains it
// looks at. UI thread only, like the station itself.
#include <memory>
#include <string>
#include <vector>

#include "station/test_window.h"
#include "support/fixtures.h"

// A time of day past midnight: no announcement or bell of it ever comes round.
inline constexpr TimeTriple kNever{30, 0, 0};

struct RunningStation : TestWindow {
  RunningStation() {
    Tovarek2& m = *main;
    StationVoices& voices = Tovarek2Testing::voices(m);
    auto samples = std::make_shared<const SampleData>();
    for (int k = 0; k < kTrainCount; ++k) {
      TrainEntry& t = record().trains[k];
      t.entryTime = t.arrivalTime = t.departureTime = kNever;
      for (VoiceRole role :
           {VoiceRole::arrivalSound, VoiceRole::preDepartureSound, VoiceRole::approachSound,
            VoiceRole::bellSound, VoiceRole::bellStopSound})
        voices.add({role, k, -1}, sound.createVoice(samples));
    }
    for (int p = 0; p < kPeriodCount; ++p)
      voices.add({VoiceRole::periodSound, -1, p}, sound.createVoice(samples));
    voices.add({VoiceRole::boardSound, -1, -1}, sound.createVoice(samples));
    Tovarek2Testing::setMainWindowState(m, WindowState::Shown);
  }

  Tovarek2& station() { return *main; }
  // Train k's voice of a role, as the load would have made it.
  VoiceId voice(int k, VoiceRole role) const { return main->voices().train(k, role); }

  // The requests made since the last call, as "op voice" texts.
  std::vector<std::string> takeCalls() { return sound.takeCalls(); }
  static std::string call(const char* op, VoiceId v) { return RecordingSound::call(op, v); }
};
