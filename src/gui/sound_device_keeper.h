#pragma once
// Keeps the station's sound going through a week of sound servers that come and go: the
// first open may fail (the program started before the server), and a device may be lost
// later (the server restarted, a USB device unplugged). Until a device plays, the mixer is
// run on silently at the real rate, so announcements end on time and the looping sounds
// (the period's ambience, a rolling board) go on from where they are when sound returns.
// Every second it tries again or checks that the device still plays. UI thread only.
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/sdl_audio_device.h"

class SoundDeviceKeeper : public QObject {
 public:
  using Opener = std::function<std::unique_ptr<SdlAudioDevice>(std::string* error)>;
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // `render` fills the device's buffers; `report` hears "lost" and "back" in words.
  // `open` and `now` stand in for SDL and the steady clock in tests.
  SoundDeviceKeeper(SdlAudioDevice::Render render, std::function<void(const std::string&)> report,
                    Opener open = {}, Clock now = {});
  ~SoundDeviceKeeper() override;

  // The first try, at the start; false with problem() saying why. Watching starts either way.
  bool start();
  bool playing() const { return device_ != nullptr; }
  const std::string& problem() const { return problem_; }
  // What the timer does each second: a lost device is closed, a missing one opened again,
  // and while there is none the mixer is run on silently for the time gone by.
  void check();

  static constexpr int kCheckMs = 1000;

 private:
  bool tryOpen();
  void runOnSilently();

  SdlAudioDevice::Render render_;
  std::function<void(const std::string&)> report_;
  Opener open_;
  Clock now_;
  std::unique_ptr<SdlAudioDevice> device_;
  std::string problem_;
  QTimer timer_;
  std::chrono::steady_clock::time_point silentSince_;
  std::vector<std::int16_t> scratch_;
};
