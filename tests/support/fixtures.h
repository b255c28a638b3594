#pragma once
// Test doubles shared by every suite: a sound output that records what the core asked
// of it, a front end that records what the station posted to its outbox, and a station
// built on a virtual clock in a temporary program folder.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/outbox.h"
#include "platform/sound_output.h"
#include "station/tovarek2.h"
#include "support/tovarek2_testing.h"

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

// A fresh, empty temporary folder removed when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void writeFile(const std::filesystem::path& path, const std::string& bytes);

// A main window on a virtual clock in an empty program folder, nothing loaded.
struct TestWindow {
  TempFolder folder;
  VirtualClock clock;
  RecordingSound sound;
  RecordingWindows windows;
  std::unique_ptr<Tovarek2> main;

  TestWindow();

  // The station's record, to give it a timetable without a station file.
  StationRecord& record() { return Tovarek2Testing::record(*main); }
};
