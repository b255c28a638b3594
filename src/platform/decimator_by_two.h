#pragma once
// 44.1 kHz sound to the mixer's 22050 Hz, the rate most station sounds are recorded at:
// a low-pass (145 symmetric taps, Kaiser window) flat to 9.5 kHz and about 80 dB down from
// 11.025 kHz on, so nothing folds back into what 22050 Hz holds, keeps every other sample.
// It costs a fraction of a general converter at the same quality. Output frame m stands at
// input frame 2m (no delay); frames before the start and after the end count as silence.
// Any thread; one object per sound.
#include <functional>
#include <vector>

class DecimatorByTwo {
 public:
  using Sink = std::function<void(const float* frames, long count)>;

  explicit DecimatorByTwo(int channels) : channels_(channels) {}

  // Feeds `frames` interleaved frames; with `ended`, the last of the sound, after which the
  // frames still owed are given.
  void push(const float* in, long frames, bool ended, const Sink& out);

 private:
  int channels_;
  std::vector<float> held_;  // input frames from `heldFrom_` on, interleaved
  long long heldFrom_ = 0;   // the input frame held_ begins with
  long long received_ = 0;   // input frames fed so far
  long long next_ = 0;       // the next output frame
  std::vector<float> out_;
};
