#pragma once
// The station's loop, whichever front end drives it: passes of the main loop fall on a
// grid of 25 ms, one at most in each slot and none before its slot, so forty a second as
// long as the front end wakes the runner within a slot of its deadline (a slot missed
// altogether is not made up); the clock ticks every 300 ms beside the
// passes, no pass runs while the settings window is open (the tick goes on), the first
// load of a station starts the loop, and a handler that fails is caught here, once: the
// error is shown and the running station goes on. Times are the clock's monotonic tick
// in milliseconds. The desktop program wakes the runner at its next deadline; the
// simulator moves its virtual clock to each deadline in turn. UI thread only.
#include <cstdint>
#include <exception>
#include <optional>

#include "engine/train_replay.h"
#include "platform/clock.h"
#include "station/tovarek2.h"

class Runner {
 public:
  static constexpr int kPassIntervalMs = 25;
  static constexpr int kTickIntervalMs = 300;
  // A station set up for a time of day is placed as if these passes had run since midnight.
  static_assert(kPassIntervalMs == kReplayPassIntervalMs);

  // `tickClock` gives the monotonic tick the loop is paced by.
  Runner(Tovarek2& station, const Clock& tickClock) : station_(station), clock_(tickClock) {}

  // Runs a front end's input (a click, a typed text, a chosen file) under the one error
  // policy. Call startIfLoaded() once what the input did has been reported.
  template <class Input>
  void handle(Input&& input) {
    guarded(input);
    wakeForInput();
  }
  // The first load of a station starts the loop: its first pass begins at once.
  void startIfLoaded();

  // The tick at which the next pass or clock tick is due; none before the loop starts or
  // after the program has ended.
  std::optional<std::int64_t> nextDeadline() const;
  // Everything due at the clock's tick now: the clock tick first, then a pass.
  void runDue();

  // While the screen sleeps the loop rests: a pass runs only with each clock tick, so the
  // boards and the ambient sound still follow the time while the program wakes three
  // times a second rather than forty.
  void setResting(bool resting) { resting_ = resting; }
  bool resting() const { return resting_; }

  // The desktop program sleeps through passes that would change nothing: after a pass that
  // changed nothing, the next runs at the first slot of the grid in the station clock's
  // next second, since every rule reads the whole second; an input brings the next pass
  // back to the next slot. A pass that runs leaves the station as every pass would have.
  void setSkipQuietPasses(bool skip) {
    skipQuiet_ = skip;
    station_.noticeQuietPasses(skip);
  }

  // The desktop program runs the clock tick at the first pass slot at or after it is due
  // while passes run in every slot, so the two share one wake-up, as a tick waiting for
  // the loop to yield between passes would: at most one slot late, still every 300 ms.
  void setTicksOnPassGrid(bool onGrid) { ticksOnGrid_ = onGrid; }

  bool running() const { return running_; }
  // The tick at which the last pass began (the behaviour's lastPassTick).
  std::int32_t lastPassTick() const { return lastPassTick_; }

 private:
  template <class Handler>
  void guarded(Handler& handler) {
    try {
      handler();
    } catch (const std::exception& e) {
      // Nothing a handler does may take the station down without a word.
      station_.showError(ErrorKind::Unexpected, e.what());
    }
  }
  void pass(std::int64_t now);
  void wakeForInput();

  Tovarek2& station_;
  const Clock& clock_;
  bool running_ = false;
  bool resting_ = false;
  bool skipQuiet_ = false;
  bool skipping_ = false;  // the next pass was put off to the next second
  bool ticksOnGrid_ = false;
  std::int64_t nextPass_ = 0;
  std::int64_t nextTick_ = 0;
  std::int32_t lastPassTick_ = 0;
};
