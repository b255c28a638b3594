/*
 * Picks one path per sound when it is built. Frames pass straight to the sink when the rate is
 * already kSampleRate, go to DecimatorByTwo at exactly twice that rate, and go through a
 * libsamplerate converter otherwise. push may call the sink several times for one block. The
 * converter is owned here and freed by the destructor.
 */
#include "platform/wave_resample.h"

#include <samplerate.h>

#include <string>
#include <vector>

#include "platform/sound_output.h"

namespace {

// Frames converted at a time: the block buffer is nothing beside the sound.
constexpr long kConvertedFrames = 4096;

}  // namespace

// ratio_ is output frames over input frames; from 48000 Hz it is 22050 / 48000 = 0.459375.
Resampler::Resampler(int fromRate, int channels, const DecodeError& fail)
    : fail_(fail), ratio_(static_cast<double>(kSampleRate) / fromRate), channels_(channels) {
  if (fromRate == kSampleRate) return;
  if (fromRate == 2 * kSampleRate) {
    byTwo_ = std::make_unique<DecimatorByTwo>(channels);
    return;
  }
  int error = 0;
  converter_ = src_new(SRC_SINC_FASTEST, channels, &error);
  if (!converter_) fail(std::string("cannot convert its rate: ") + src_strerror(error));
}

Resampler::~Resampler() {
  if (converter_) src_delete(converter_);
}

void Resampler::push(const float* in, long frames, bool ended, const Sink& out) {
  if (byTwo_) {
    byTwo_->push(in, frames, ended, out);
    return;
  }
  if (!converter_) {
    out(in, frames);
    return;
  }
  converted_.resize(static_cast<std::size_t>(kConvertedFrames) * channels_);
  SRC_DATA d{};
  d.data_in = in;
  d.input_frames = frames;
  d.src_ratio = ratio_;
  d.end_of_input = ended ? 1 : 0;
  // Each pass fills at most kConvertedFrames frames and moves past the input it used. It stops
  // once the input is spent, unless the sound has ended and the converter is still emptying. It
  // also stops when a pass neither takes nor gives frames, which would otherwise loop forever.
  for (;;) {
    d.data_out = converted_.data();
    d.output_frames = kConvertedFrames;
    if (const int e = src_process(converter_, &d); e != 0)
      fail_(std::string("cannot convert its rate: ") + src_strerror(e));
    out(converted_.data(), d.output_frames_gen);
    d.data_in += d.input_frames_used * channels_;
    d.input_frames -= d.input_frames_used;
    const bool stuck = d.input_frames_used == 0 && d.output_frames_gen == 0;
    // At the end, the converter gives what it still holds until it gives nothing.
    if (stuck || (d.input_frames == 0 && !(ended && d.output_frames_gen > 0))) break;
  }
}
