/*
 * Turns a sound file's interleaved float frames into the mixer's channels. The constructor settles
 * a left and a right gain for each channel once, from libsndfile's channel map or else the fixed
 * wave order. mix then applies those gains to every block the decoder hands it. A mono file stays
 * one channel and is only clipped; every other channel count becomes two.
 */
#include "platform/wave_mixdown.h"

#include <algorithm>

namespace {

// 0.7071 squared is 0.5, so a channel sent at this level into both sides keeps its power.
constexpr float kSide = 0.70710678f;  // -3 dB: centre into each side, surround into its own

// The order of channels in a wave file that does not name them.
constexpr std::array<int, kMaxWaveChannels> kWaveOrder = {
    SF_CHANNEL_MAP_FRONT_LEFT, SF_CHANNEL_MAP_FRONT_RIGHT, SF_CHANNEL_MAP_FRONT_CENTER,
    SF_CHANNEL_MAP_LFE,        SF_CHANNEL_MAP_REAR_LEFT,   SF_CHANNEL_MAP_REAR_RIGHT,
    SF_CHANNEL_MAP_SIDE_LEFT,  SF_CHANNEL_MAP_SIDE_RIGHT};

}  // namespace

// v == v is false only for NaN. For example, 1.4 or +infinity becomes 1.0, and -3 becomes -1.0.
float clippedSample(float v) {
  return v == v ? std::clamp(v, -1.0f, 1.0f) : 0.0f;  // a NaN in a float file is silence
}

// Keyed by libsndfile's SF_CHANNEL_MAP_* positions; these two factors are a channel's whole share
// of the mix.
MixDown::Gains MixDown::gainsFor(int position) {
  switch (position) {
    case SF_CHANNEL_MAP_LEFT:
    case SF_CHANNEL_MAP_FRONT_LEFT:
    case SF_CHANNEL_MAP_FRONT_LEFT_OF_CENTER: return {1.0f, 0.0f};
    case SF_CHANNEL_MAP_RIGHT:
    case SF_CHANNEL_MAP_FRONT_RIGHT:
    case SF_CHANNEL_MAP_FRONT_RIGHT_OF_CENTER: return {0.0f, 1.0f};
    case SF_CHANNEL_MAP_MONO:
    case SF_CHANNEL_MAP_CENTER:
    case SF_CHANNEL_MAP_FRONT_CENTER:
    case SF_CHANNEL_MAP_AMBISONIC_B_W: return {kSide, kSide};
    case SF_CHANNEL_MAP_REAR_LEFT:
    case SF_CHANNEL_MAP_SIDE_LEFT:
    case SF_CHANNEL_MAP_TOP_FRONT_LEFT:
    case SF_CHANNEL_MAP_TOP_REAR_LEFT: return {kSide, 0.0f};
    case SF_CHANNEL_MAP_REAR_RIGHT:
    case SF_CHANNEL_MAP_SIDE_RIGHT:
    case SF_CHANNEL_MAP_TOP_FRONT_RIGHT:
    case SF_CHANNEL_MAP_TOP_REAR_RIGHT: return {0.0f, kSide};
    // A centre behind or above: a surround channel split between both sides.
    case SF_CHANNEL_MAP_REAR_CENTER:
    case SF_CHANNEL_MAP_TOP_CENTER:
    case SF_CHANNEL_MAP_TOP_FRONT_CENTER:
    case SF_CHANNEL_MAP_TOP_REAR_CENTER: return {0.5f, 0.5f};
    default: return {};  // the low-frequency channel, ambisonic directions
  }
}

// channels must be in 1..kMaxWaveChannels, because gains_ and the map both hold that many entries
// and the loop writes one entry per channel.
MixDown::MixDown(SNDFILE* file, int channels) : channels_(channels) {
  auto& g = gains_;
  if (channels == 1) {
    g[0] = {1.0f, 1.0f};
  } else if (channels == 2) {
    g[0] = {1.0f, 0.0f};
    g[1] = {0.0f, 1.0f};
  } else {
    // The map is zeroed first, and libsndfile is asked for exactly `channels` ints; SF_TRUE means
    // the file names its layout.
    std::array<int, kMaxWaveChannels> map{};
    const bool named = sf_command(file, SFC_GET_CHANNEL_MAP_INFO, map.data(),
                                  static_cast<int>(sizeof(int)) * channels) == SF_TRUE;
    // A position the map leaves invalid falls back to the wave order for that slot only. For
    // example, six unnamed channels read FL, FR, FC, LFE, RL, RR and get (1,0), (0,1),
    // (0.707,0.707), (0,0), (0.707,0), (0,0.707).
    for (int c = 0; c < channels; ++c)
      g[c] = gainsFor(named && map[c] != SF_CHANNEL_MAP_INVALID ? map[c] : kWaveOrder[c]);
  }
}

// `stereo` must hold frames x outputChannels() floats; the mono path writes one float per frame.
void MixDown::mix(const float* in, long frames, float* stereo) const {
  if (channels_ == 1) {
    for (long i = 0; i < frames; ++i) stereo[i] = clippedSample(in[i]);
    return;
  }
  // Gains are summed before clipping, so loud channels can overflow. For example, front left 0.6
  // with centre 0.6 gives left 0.6 + 0.424 = 1.024, which is written as 1.0.
  for (long i = 0; i < frames; ++i) {
    const float* frame = in + i * channels_;
    float left = 0, right = 0;
    for (int c = 0; c < channels_; ++c) {
      left += gains_[c].left * frame[c];
      right += gains_[c].right * frame[c];
    }
    stereo[2 * i] = clippedSample(left);
    stereo[2 * i + 1] = clippedSample(right);
  }
}
