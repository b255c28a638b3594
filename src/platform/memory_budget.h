#pragma once
// How much memory one station's decoded pictures and sounds may take, in bytes. A decoder
// takes its share before it allocates, once the header has told it the decoded size, so a
// small file that claims an enormous picture or sound is refused instead of exhausting
// the machine. Owned by one load (shared by its bitmap and sound caches); UI thread only.
#include <cstdint>
#include <string_view>

class MemoryBudget {
 public:
  // A station never needs a gigabyte: the track picture is under 4 MiB, and ten minutes
  // of sound at 22050 Hz stereo about 50 MiB.
  static constexpr std::uint64_t kDefaultStationBytes = std::uint64_t{1} << 30;

  explicit MemoryBudget(std::uint64_t limitBytes = kDefaultStationBytes) : limit_(limitBytes) {}

  // Takes `bytes` from what is left, or throws LoadError "<what> would take N MiB, more
  // than the M MiB a station may use" (saying what is taken already, if anything) and
  // takes nothing. `what` begins the message, e.g. "cannot read the picture P: its
  // 4096 x 2048 pixels".
  void take(std::uint64_t bytes, std::string_view what);

  // Returns bytes taken earlier, when what they paid for is dropped or was never made.
  void giveBack(std::uint64_t bytes) { taken_ -= bytes < taken_ ? bytes : taken_; }

  std::uint64_t limit() const { return limit_; }
  std::uint64_t taken() const { return taken_; }

 private:
  std::uint64_t limit_;
  std::uint64_t taken_ = 0;
};

// Bytes taken from a budget, given back on destruction unless kept: a decode that fails
// after its share was taken leaves the budget as it found it.
class BudgetShare {
 public:
  // Takes `bytes` from `budget` (which may be null: nothing is taken); throws as take().
  BudgetShare(MemoryBudget* budget, std::uint64_t bytes, std::string_view what);
  ~BudgetShare() {
    if (budget_) budget_->giveBack(bytes_);
  }
  BudgetShare(const BudgetShare&) = delete;
  BudgetShare& operator=(const BudgetShare&) = delete;

  // The decode succeeded: the bytes stay taken.
  void keep() { budget_ = nullptr; }

 private:
  MemoryBudget* budget_;
  std::uint64_t bytes_;
};
