#pragma once
// Down-mixing a sound file's channels to the mixer's stereo: mono is doubled, stereo kept;
// more channels are mixed by their layout (front left and right at full level, centre at
// 0.7071 into both sides, back and side channels at 0.7071 into their own side, the
// low-frequency channel dropped) and the sum clipped to full scale. Any thread.
#include <sndfile.h>

#include <array>

inline constexpr int kMaxWaveChannels = 8;

// Float samples clipped to full scale; a NaN in a float file is silence.
float clippedSample(float v);

class MixDown {
 public:
  // The gains for `channels` channels of `file`, by the layout it names, else by the order
  // wave files use.
  MixDown(SNDFILE* file, int channels);

  // A mono sound stays one channel until it reaches the mixer, so it is resampled once,
  // not twice; everything else comes out stereo.
  int outputChannels() const { return channels_ == 1 ? 1 : 2; }

  // `frames` interleaved frames of the file's channels into as many frames of
  // outputChannels().
  void mix(const float* in, long frames, float* out) const;

 private:
  struct Gains {
    float left = 0, right = 0;
  };
  static Gains gainsFor(int position);

  int channels_;
  std::array<Gains, kMaxWaveChannels> gains_{};
};
