#include "station/runner.h"

#include <algorithm>

std::optional<std::int64_t> Runner::nextDeadline() const {
  if (!running_ || station_.ended()) return std::nullopt;
  if (resting_) return nextTick_;
  // The next pass is at most a slot away: the tick waits for it.
  if (ticksOnGrid_ && !skipping_) return nextPass_;
  return std::min(nextPass_, nextTick_);
}

void Runner::startIfLoaded() {
  if (running_ || station_.ended() || !station_.stationRunning()) return;
  // The first pass begins as soon as the first load has ended.
  running_ = true;
  const std::int64_t now = clock_.tickMs();
  nextTick_ = now + kTickIntervalMs;
  nextPass_ = now;
  pass(now);
}

void Runner::pass(std::int64_t now) {
  lastPassTick_ = static_cast<std::int32_t>(now);
  auto mainLoopPass = [this] { station_.mainLoopPass(); };
  guarded(mainLoopPass);
  // Passes keep to their 25 ms grid, so a wake-up a little late does not slow the trains
  // (they move by the pass): forty passes a second. One late by a whole interval or more
  // (a machine waking from sleep, a long load) is not made up by a burst of passes.
  nextPass_ += kPassIntervalMs;
  if (nextPass_ <= now) nextPass_ = now + kPassIntervalMs;
  skipping_ = false;
  if (skipQuiet_ && station_.lastPassChangedNothing()) {
    // The first slot at or after the station clock's next whole second.
    const std::int64_t nextSecond = now + (1000 - station_.stationTime().millisecond);
    if (nextSecond > nextPass_) {
      nextPass_ +=
          (nextSecond - nextPass_ + kPassIntervalMs - 1) / kPassIntervalMs * kPassIntervalMs;
      skipping_ = true;
    }
  }
}

void Runner::wakeForInput() {
  if (!skipping_) return;
  // What the input did may give the next pass something to do: it runs at the next slot.
  const std::int64_t now = clock_.tickMs();
  const std::int64_t slots = (nextPass_ - now) / kPassIntervalMs;
  nextPass_ -= slots * kPassIntervalMs;
  skipping_ = false;
}

void Runner::runDue() {
  if (!running_) return;
  const std::int64_t now = clock_.tickMs();
  bool ticked = false;
  if (nextTick_ <= now) {
    ticked = true;
    auto tick = [this] { station_.TMC_Timer(); };
    guarded(tick);
    // A tick that is late by a whole interval or more (a machine waking from sleep) is
    // not made up: the clock shows the time, not every second it missed.
    nextTick_ += kTickIntervalMs;
    if (nextTick_ <= now) nextTick_ = now + kTickIntervalMs;
  }
  if (station_.ended() || nextPass_ > now || (resting_ && !ticked)) return;
  if (station_.passesHeld()) {
    // The loop waits in the settings window's event delivery; its time goes on.
    nextPass_ += kPassIntervalMs;
    if (nextPass_ <= now) nextPass_ = now + kPassIntervalMs;
    return;
  }
  pass(now);
}
