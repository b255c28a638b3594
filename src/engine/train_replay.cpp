// The day replayed train by train. A train's rules change only where the second crosses
// one of its eight times (entry, end of running in, braking, arrival, doors open, doors
// close, departure, sent home); between two such seconds every pass is the same function
// of the train's position and speed, so a stretch runs pass by pass only until its speed
// settles, and then its constant moves are added up at once.
#include "engine/train_replay.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>

namespace {

constexpr std::int64_t kPassesPerSecond = 1000 / kReplayPassIntervalMs;

bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The exponent of the lowest set bit of a finite, non-zero x: x is a whole multiple of 2^it.
int lowestBit(double x) {
  int exponent = 0;
  const double fraction = std::frexp(x, &exponent);
  const auto mantissa = static_cast<std::int64_t>(std::ldexp(fraction, 53));
  const auto magnitude = static_cast<std::uint64_t>(mantissa < 0 ? -mantissa : mantissa);
  return exponent - 53 + std::countr_zero(magnitude);
}

// |x| < 2^topBit(x) for a finite x.
int topBit(double x) {
  int exponent = 0;
  std::frexp(x, &exponent);
  return exponent;
}

// When position and speed are whole multiples of one power of two and every sum on the way
// stays within the 53 bits of a double, each addition is exact, and so is their total.
std::optional<double> exactSum(double position, double speed, std::int64_t count) {
  const int unit =
      position == 0 ? lowestBit(speed) : std::min(lowestBit(position), lowestBit(speed));
  if (unit > 1023 - 54) return std::nullopt;
  if (topBit(speed) - unit > 53 || (position != 0 && topBit(position) - unit > 53))
    return std::nullopt;
  const double p = std::ldexp(position, -unit);
  const double v = std::ldexp(speed, -unit);
  if (std::abs(v) * static_cast<double>(count) > 0x1p60) return std::nullopt;
  const std::int64_t total = static_cast<std::int64_t>(p) + count * static_cast<std::int64_t>(v);
  constexpr std::int64_t kLargestWhole = std::int64_t{1} << 53;
  if (total > kLargestWhole || total < -kLargestWhole) return std::nullopt;
  return std::ldexp(static_cast<double>(total), unit);
}

// While a position and each sum stay within one binade [2^(e-1), 2^e) of magnitudes, every
// sum rounds onto the same grid of 2^(e-53): adding the speed then moves the position by
// the speed rounded to that grid, the same stride each time (except when the speed lies
// exactly half way between two grid points, where the rounding goes by the last bit).
// Takes as many passes as surely stay in the binade, at once; returns how many (0: the
// caller adds one pass itself), or -1 when the stride is zero for good.
std::int64_t strideWithinBinade(double& position, double speed, std::int64_t count) {
  if (!std::isnormal(position) || std::abs(position) < 0x1p-900) return 0;
  const double sign = position > 0 ? 1 : -1;
  const double magnitude = position * sign;
  const double towards = speed * sign;  // change of the magnitude, before rounding
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  const double low = std::ldexp(1.0, exponent - 1);
  const double high = std::ldexp(1.0, exponent);
  const double grid = std::ldexp(1.0, exponent - 53);
  const double units = towards / grid;
  if (units - std::floor(units) == 0.5) return 0;
  const double stride = std::nearbyint(units) * grid;
  const double firstSum = magnitude + towards;  // rounded, but only tested against the bounds
  if (firstSum < low || firstSum >= high) return 0;
  if (stride == 0) return -1;
  // Passes j = 0, 1, ... keep their sums within the binade while j stays below `room`;
  // two are kept back against the rounding of this estimate.
  const double room =
      stride > 0 ? (high - magnitude - towards) / stride : (magnitude + towards - low) / -stride;
  const double safe = std::floor(room * (1 - 0x1p-40)) - 2;
  if (!(safe >= 1)) return 0;
  const std::int64_t taken = static_cast<std::int64_t>(std::min(safe, static_cast<double>(count)));
  position = (magnitude + static_cast<double>(taken) * stride) * sign;
  return taken;
}

// `passes` passes at second `s`: the rules are the same for all of them.
void repeatPass(const TrainEntry& train, const TrainTimes& times, double s, std::int64_t passes,
                ReplayedTrain& r) {
  // A train sent home is home at rest after every pass of the stretch.
  const bool sentHome = s > times.departure + kHomeDelaySeconds;
  for (std::int64_t i = 0; i < passes; ++i) {
    const double speedBefore = r.motion.speed;
    const DoorPicture picture = trainPass(train, times, s, r.motion);
    if (picture != DoorPicture::Unchanged) r.picture = picture;
    if (sentHome) return;
    // The speed is a function of the speed alone here: once it holds, it holds.
    if (sameBits(r.motion.speed, speedBefore)) {
      r.motion.position = addRepeatedly(r.motion.position, r.motion.speed, passes - i - 1);
      return;
    }
  }
}

}  // namespace

double addRepeatedly(double position, double speed, std::int64_t count) {
  // Adding zero, or adding to or with an infinity, changes nothing after the first time.
  if (count <= 0 || speed == 0 || !std::isfinite(position) || !std::isfinite(speed))
    return position;
  if (const auto exact = exactSum(position, speed, count)) return *exact;
  while (count > 0) {
    const std::int64_t taken = strideWithinBinade(position, speed, count);
    if (taken < 0) return position;  // every further sum rounds back to the same position
    if (taken == 0) {
      position = position + speed;
      --count;
    } else {
      count -= taken;
    }
  }
  return position;
}

ReplayedTrain replayTrain(const TrainEntry& train, std::int64_t passes) {
  ReplayedTrain r;
  r.motion.position = -train.startOffset;
  if (passes <= 0) return r;
  const TrainTimes times = trainTimes(train);
  const std::int64_t seconds = (passes + kPassesPerSecond - 1) / kPassesPerSecond;

  // The seconds at which a rule may start or stop holding: a test "X <= s" turns at
  // ceil(X), "s <= X" at floor(X) + 1, "s == X" holds only in floor(X).
  const double turns[] = {
      times.entry,     times.arrival - kRunInEndSeconds,   times.arrival - kBrakingLeadSeconds,
      times.arrival,   times.arrival + kDoorDelaySeconds,  times.departure - kDoorDelaySeconds,
      times.departure, times.departure + kHomeDelaySeconds};
  std::array<std::int64_t, 2 * std::size(turns) + 2> cuts{};
  std::size_t n = 0;
  cuts[n++] = 0;
  cuts[n++] = seconds;
  const double last = static_cast<double>(seconds);
  for (const double x : turns) {
    if (std::isnan(x)) continue;  // a test against NaN never holds
    const double whole = std::clamp(std::floor(x), 0.0, last);
    cuts[n++] = static_cast<std::int64_t>(whole);
    cuts[n++] = static_cast<std::int64_t>(std::min(whole + 1, last));
  }
  std::sort(cuts.begin(), cuts.begin() + static_cast<std::ptrdiff_t>(n));
  const auto end = std::unique(cuts.begin(), cuts.begin() + static_cast<std::ptrdiff_t>(n));

  for (auto cut = cuts.begin(); cut + 1 < end; ++cut) {
    const std::int64_t firstPass = cut[0] * kPassesPerSecond;
    const std::int64_t endPass = std::min(cut[1] * kPassesPerSecond, passes);
    if (firstPass >= endPass) break;
    repeatPass(train, times, static_cast<double>(cut[0]), endPass - firstPass, r);
  }
  return r;
}
