#include "gui/sound_device_keeper.h"

#include <algorithm>

#include "platform/sound_output.h"

namespace {

constexpr int kScratchFrames = 4096;
// A longer silence (a suspended machine) is not made up for in full: the one-shot sounds
// are long over by then, and the loops simply go on.
constexpr std::int64_t kLongestSilentRunMs = 60'000;

}  // namespace

SoundDeviceKeeper::SoundDeviceKeeper(SdlAudioDevice::Render render,
                                     std::function<void(const std::string&)> report, Opener open,
                                     Clock now)
    : render_(std::move(render)),
      report_(std::move(report)),
      open_(std::move(open)),
      now_(std::move(now)) {
  if (!open_) open_ = [this](std::string* error) { return SdlAudioDevice::open(render_, error); };
  if (!now_) now_ = [] { return std::chrono::steady_clock::now(); };
  timer_.setInterval(kCheckMs);
  connect(&timer_, &QTimer::timeout, this, &SoundDeviceKeeper::check);
}

// The device stops calling the render before the keeper goes.
SoundDeviceKeeper::~SoundDeviceKeeper() {
  device_.reset();
}

bool SoundDeviceKeeper::start() {
  silentSince_ = now_();
  const bool opened = tryOpen();
  timer_.start();
  return opened;
}

bool SoundDeviceKeeper::tryOpen() {
  std::string error;
  device_ = open_(&error);
  if (!device_) {
    problem_ = error;
    return false;
  }
  problem_.clear();
  return true;
}

void SoundDeviceKeeper::check() {
  if (device_ && device_->lost()) {
    device_.reset();
    silentSince_ = now_();
    if (report_) report_("the sound device is lost; the station runs silent until it is back");
  }
  if (device_) return;
  runOnSilently();
  if (tryOpen() && report_) report_("the sound is back (" + device_->driver() + ")");
}

void SoundDeviceKeeper::runOnSilently() {
  const auto now = now_();
  const std::int64_t gone =
      std::chrono::duration_cast<std::chrono::milliseconds>(now - silentSince_).count();
  const std::int64_t ms = std::clamp<std::int64_t>(gone, 0, kLongestSilentRunMs);
  std::int64_t frames = ms * kSampleRate / 1000;
  // Counted in whole milliseconds, so the time between checks adds up.
  silentSince_ =
      gone > kLongestSilentRunMs || gone < 0 ? now : silentSince_ + std::chrono::milliseconds(ms);
  if (!render_) return;
  scratch_.resize(static_cast<std::size_t>(kScratchFrames) * kChannels);
  while (frames > 0) {
    const int n = static_cast<int>(std::min<std::int64_t>(frames, kScratchFrames));
    render_(scratch_.data(), n);
    frames -= n;
  }
}
