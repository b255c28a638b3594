// One pass of the main loop, after its pacing: the trains move, the boards roll over as
// trains leave, the day period picks its picture and ambient sound, the view is drawn.
#include <cstdint>
#include <cstring>

#include "engine/seconds_of_day.h"
#include "station/tovarek2.h"

std::uint64_t Tovarek2::passFingerprint() const {
  // FNV-1a, a word at a time, over everything a pass may write.
  std::uint64_t h = 14695981039346656037ull;
  const auto mix = [&h](const auto& value) {
    static_assert(sizeof value <= sizeof(std::uint64_t));
    std::uint64_t word = 0;
    std::memcpy(&word, &value, sizeof value);
    h = (h ^ word) * 1099511628211ull;
  };
  for (int k = 0; k < kTrainCount; ++k) {
    const TrainMotion& m = trains_.motion(k);
    mix(m.position);
    mix(m.speed);
  }
  std::uint64_t revisions = elements_.changes();
  for (int k = 0; k < kTrainCount; ++k) revisions += trains_.picture(k).revision;
  mix(revisions);
  // A looping sound's place moves on the sound thread; only whether it plays, and where a
  // stopped one stands, is the pass's doing.
  const auto voice = [&](VoiceId v) {
    if (v == kNoVoice) return;
    const bool playing = sound_.isPlaying(v);
    const std::size_t at = playing ? 0 : sound_.position(v);
    mix(playing);
    mix(at);
  };
  voice(voices_.board());
  for (int p = 0; p < kPeriodCount; ++p) voice(voices_.period(p));
  return h;
}

void Tovarek2::mainLoopPass() {
  ++passes_;
  // A train that comes into a pass moving leaves it moved or stopped, so the pass is not
  // quiet; only a station at a standstill is worth the look over every element.
  bool look = noticeQuiet_;
  for (int k = 0; k < kTrainCount && look; ++k) look = trains_.motion(k).speed == 0;
  const std::uint64_t before = look ? passFingerprint() : 0;
  // A clock that stepped since the last pass (or while the settings window held the
  // passes) sets the station up for its new time before this pass moves anything.
  const LocalTime time = stationTime();
  const std::int64_t tick = clock_.time().tickMs();
  if (clockSteps_.stepped(time, tick)) {
    constexpr std::int64_t kDayMs = 86'400'000;
    const std::int64_t to = time.msOfDay();
    const std::int64_t from = ((to - clockSteps_.driftMs(time, tick)) % kDayMs + kDayMs) % kDayMs;
    outbox_.post(ClockStepped{from, to});
    setUpForTime(time, SetUpFor::NewTime);
  }
  clockSteps_.settle(time, tick);

  const double now = time.secondOfDay();
  trains_.MoveTrainsFirstHalf();
  trains_.MoveTrainsSecondHalf();
  boards_.rollAfterDepartures(now, sound_, voices_.board());
  dayPeriod_.follow(now);
  if (drawView_) view_.ComposeTrackPicture();
  if (!look) {
    lastPassQuiet_ = false;
    return;
  }
  // A board rolls a little further on every pass of its roll, whatever the elements show.
  bool rolling = false;
  for (int k = 0; k < kTrainCount && !rolling; ++k) {
    const double age = now - trainTimes(record_.trains[k]).departure;
    rolling = age >= 5 && age < 14;
  }
  lastPassQuiet_ = !rolling && passFingerprint() == before;
}
