#pragma once
// Converts a sound's frames from the file's own rate to the mixer's 22050 Hz, a block
// at a time. 44.1 kHz, the common case, goes through a decimator of our own;
// other rates through libsamplerate's fastest band-limited sinc converter
// (SRC_SINC_FASTEST, about the decimator's quality). At 22050 Hz the frames pass through
// untouched. Any thread; one object per sound.
#include <functional>
#include <memory>
#include <vector>

#include "platform/decimator_by_two.h"
#include "platform/decode_error.h"

struct SRC_STATE_tag;

class Resampler {
 public:
  // Where converted frames go: interleaved floats and their count of frames.
  using Sink = std::function<void(const float* frames, long count)>;

  // `channels` interleaved channels (1 or 2). Throws through `fail` when the converter
  // cannot be made.
  Resampler(int fromRate, int channels, const DecodeError& fail);
  ~Resampler();
  Resampler(const Resampler&) = delete;
  Resampler& operator=(const Resampler&) = delete;

  // Feeds `frames` frames; with `ended`, the last of the sound, after which the converter
  // gives up what it still holds.
  void push(const float* in, long frames, bool ended, const Sink& out);

 private:
  const DecodeError& fail_;
  double ratio_;
  int channels_;
  SRC_STATE_tag* converter_ = nullptr;
  std::unique_ptr<DecimatorByTwo> byTwo_;
  std::vector<float> converted_;
};
