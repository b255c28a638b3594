#pragma once
// Converts a sound's stereo frames from the file's own rate to the mixer's 22050 Hz, a block
// at a time, with libsamplerate's fastest band-limited sinc converter (SRC_SINC_FASTEST:
// flat to well above what 22050 Hz can hold, at a fraction of the better converters'
// cost). At 22050 Hz the frames pass through untouched. Any thread; one object per sound.
#include <functional>
#include <memory>
#include <vector>

#include "platform/decode_error.h"

struct SRC_STATE_tag;

class Resampler {
 public:
  // Where converted frames go: interleaved stereo floats and their count of frames.
  using Sink = std::function<void(const float* stereo, long frames)>;

  // Throws through `fail` when the converter cannot be made.
  Resampler(int fromRate, const DecodeError& fail);
  ~Resampler();
  Resampler(const Resampler&) = delete;
  Resampler& operator=(const Resampler&) = delete;

  // Feeds `frames` frames; with `ended`, the last of the sound, after which the converter
  // gives up what it still holds.
  void push(const float* stereo, long frames, bool ended, const Sink& out);

 private:
  const DecodeError& fail_;
  double ratio_;
  SRC_STATE_tag* converter_ = nullptr;
  std::vector<float> converted_;
};
