#include "platform/memory_budget.h"

#include <cstdio>
#include <string>

#include "platform/load_error.h"

namespace {

// A size as a person reads it: whole MiB for big figures, one decimal below ten, KiB below
// one MiB so that a small picture does not read as nothing.
std::string sizeText(std::uint64_t bytes) {
  constexpr std::uint64_t kKiB = 1024, kMiB = kKiB * 1024;
  char text[48];
  const auto rounded = [&](std::uint64_t unit) {
    return static_cast<unsigned long long>(bytes / unit + (bytes % unit >= unit / 2 ? 1 : 0));
  };
  if (bytes >= 10 * kMiB)
    std::snprintf(text, sizeof text, "%llu MiB", rounded(kMiB));
  else if (bytes >= kMiB)
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / kMiB);
  else
    std::snprintf(text, sizeof text, "%llu KiB", rounded(kKiB));
  return text;
}

}  // namespace

void MemoryBudget::take(std::uint64_t bytes, std::string_view what) {
  if (bytes <= limit_ && taken_ <= limit_ - bytes) {
    taken_ += bytes;
    return;
  }
  std::string message = std::string(what) + " would take " + sizeText(bytes) + ", ";
  if (taken_ > 0) message += "which with the " + sizeText(taken_) + " taken already is ";
  message += "more than the " + sizeText(limit_) + " a station may use";
  throw LoadError(message);
}

BudgetShare::BudgetShare(MemoryBudget* budget, std::uint64_t bytes, std::string_view what)
    : budget_(budget), bytes_(bytes) {
  if (budget_) budget_->take(bytes, what);
}
