#pragma once
// Test doubles shared by every suite: a sound output that records what the core asked
// of it, and a front end that records what the core posted to its outbox.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/outbox.h"
#include "platform/sound_output.h"
#include "support/temp_folder.h"

// Remembers every voice and every request; plays nothing.
class RecordingSound final : public SoundOutput {
 public:
  struct Voice {
    std::shared_ptr<const SampleData> sound;
    bool playing = false;
    bool looping = false;
    bool removed = false;
    std::size_t position = 0;
  };
  struct Call {
    VoiceId voice;
    std::string op;  // "play0", "play1", "stop", "rewind", "remove"
  };

  VoiceId createVoice(std::shared_ptr<const SampleData> s) override;
  void removeVoice(VoiceId v) override;
  void play(VoiceId v, int flags) override;
  void stop(VoiceId v) override;
  void rewind(VoiceId v) override;
  bool isPlaying(VoiceId v) const override;
  std::size_t position(VoiceId v) const override;

  // Lets a voice played once run out, as the mixer would at its end.
  void finish(VoiceId v);
  // The requests made since the last take, as "op voice" texts, and one such text.
  std::vector<std::string> takeCalls();
  static std::string call(const char* op, VoiceId v) {
    return std::string(op) + " " + std::to_string(v);
  }

  std::vector<Voice> voices;
  std::vector<Call> calls;
};

// Drains a station's outbox whenever it is asked what the station said, and keeps it all,
// sorted by kind; each list may be cleared by the test.
class RecordingWindows {
 public:
  void attach(Outbox& outbox) { outbox_ = &outbox; }

  std::vector<std::pair<WindowId, WindowState>>& changes() { return collect().changes_; }
  std::vector<WindowId>& forward() { return collect().forward_; }  // brought forward, in order
  std::vector<std::string>& errors() { return collect().errors_; }
  std::vector<ErrorKind>& errorKinds() { return collect().errorKinds_; }  // for each error
  std::vector<int>& endStatus() { return collect().endStatus_; }
  std::vector<std::string>& loads() { return collect().loads_; }  // stations loaded

 private:
  RecordingWindows& collect();

  Outbox* outbox_ = nullptr;
  std::vector<std::pair<WindowId, WindowState>> changes_;
  std::vector<WindowId> forward_;
  std::vector<std::string> errors_;
  std::vector<ErrorKind> errorKinds_;
  std::vector<int> endStatus_;
  std::vector<std::string> loads_;
};
