#include "platform/decimator_by_two.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kReach = 72;            // taps on each side of the centre
constexpr double kKaiserBeta = 7.86;  // about 80 dB of stopband
// The cut-off, between the 9.5 kHz kept flat and the 11.025 kHz the output can hold, as a
// fraction of the input rate.
constexpr double kCutOff = (9500.0 + 11025.0) / 2 / 44100;

double besselI0(double x) {
  double sum = 1, term = 1;
  for (int k = 1; k < 50; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
  }
  return sum;
}

// The taps at distances 1 to kReach from the centre (the filter is symmetric), and the
// centre's. Normalised so that a constant passes at its level.
struct Taps {
  std::array<float, kReach> side{};
  float centre = 0;
};

const Taps& taps() {
  static const Taps t = [] {
    Taps made;
    std::array<double, kReach> side{};
    const double centre = 2 * kCutOff;
    double sum = centre;
    for (int j = 1; j <= kReach; ++j) {
      const double ideal = std::sin(2 * M_PI * kCutOff * j) / (M_PI * j);
      const double r = static_cast<double>(j) / (kReach + 1);
      const double window = besselI0(kKaiserBeta * std::sqrt(1 - r * r)) / besselI0(kKaiserBeta);
      side[j - 1] = ideal * window;
      sum += 2 * side[j - 1];
    }
    made.centre = static_cast<float>(centre / sum);
    for (int j = 0; j < kReach; ++j) made.side[j] = static_cast<float>(side[j] / sum);
    return made;
  }();
  return t;
}

}  // namespace

void DecimatorByTwo::push(const float* in, long frames, bool ended, const Sink& out) {
  const Taps& t = taps();
  held_.insert(held_.end(), in, in + static_cast<long long>(frames) * channels_);
  received_ += frames;
  const auto sample = [&](long long frame, int c) -> float {
    if (frame < heldFrom_ || frame >= received_) return 0.0f;
    return held_[static_cast<std::size_t>((frame - heldFrom_) * channels_ + c)];
  };
  // An output frame needs kReach input frames after its own, or the end of the sound.
  const long long last = ended ? (received_ + 1) / 2 : (received_ - kReach + 1) / 2;
  out_.clear();
  for (; next_ < last; ++next_) {
    const long long at = 2 * next_;
    if (at - kReach >= heldFrom_ && at + kReach < received_) {
      // The whole reach is held: straight through the frames, no edge to mind.
      const float* x = held_.data() + (at - heldFrom_) * channels_;
      for (int c = 0; c < channels_; ++c) {
        float y = t.centre * x[c];
        for (int j = 1; j <= kReach; ++j)
          y += t.side[j - 1] * (x[c - j * channels_] + x[c + j * channels_]);
        out_.push_back(y);
      }
      continue;
    }
    for (int c = 0; c < channels_; ++c) {
      float y = t.centre * sample(at, c);
      for (int j = 1; j <= kReach; ++j)
        y += t.side[j - 1] * (sample(at - j, c) + sample(at + j, c));
      out_.push_back(y);
    }
  }
  if (!out_.empty()) out(out_.data(), static_cast<long>(out_.size() / channels_));
  // Keep what the next output frame still reaches back to.
  const long long keepFrom = std::max(heldFrom_, 2 * next_ - kReach);
  if (keepFrom > heldFrom_) {
    held_.erase(held_.begin(),
                held_.begin() + static_cast<long>((keepFrom - heldFrom_) * channels_));
    heldFrom_ = keepFrom;
  }
}
