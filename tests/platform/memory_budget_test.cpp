/*
 * Exercises MemoryBudget, which counts bytes taken against a limit and throws LoadError for a take
 * that would pass it while leaving the count as it was, and BudgetShare, which takes its bytes
 * when built and gives them back when destroyed unless keep() was called.
 */
#include "platform/memory_budget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/load_error.h"

namespace {

TEST(MemoryBudget, TakesUpToItsLimitAndSaysWhatWouldPassIt) {
  constexpr std::uint64_t kMiB = 1 << 20;
  struct TakeCase {
    const char* name;
    std::uint64_t limit, takenBefore, asked;
    const char* says;  // nullptr: taken
  };
  const std::vector<TakeCase> cases = {
      {"exactly what is left", 10 * kMiB, 4 * kMiB, 6 * kMiB, nullptr},
      {"a byte more than is left", 10 * kMiB, 4 * kMiB, 6 * kMiB + 1,
       "x would take 6.0 MiB, which with the 4.0 MiB taken already is more than the 10 MiB a "
       "station may use"},
      {"more than the whole limit at once", std::uint64_t{1} << 30, 0, std::uint64_t{1} << 32,
       "x would take 4096 MiB, more than the 1024 MiB a station may use"},
      {"small figures in KiB", 64 * 1024, 0, 88200,
       "x would take 86 KiB, more than the 64 KiB a station may use"},
      {"a size near the top of the range", 10, 5, ~std::uint64_t{0} - 2,
       "x would take 17592186044416 MiB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryBudget budget(c.limit);
    budget.take(c.takenBefore, "before");
    if (!c.says) {
      budget.take(c.asked, "x");
      EXPECT_EQ(budget.taken(), c.takenBefore + c.asked);
      continue;
    }
    try {
      budget.take(c.asked, "x");
      ADD_FAILURE() << "took it";
    } catch (const LoadError& e) {
      // Only the start of the message is compared. In the near-top case, 2^64 - 3 bytes is shown
      // as 17592186044416 MiB, and adding the 5 already taken must not wrap round to a small sum
      // that would pass.
      EXPECT_EQ(std::string(e.what()).rfind(c.says, 0), 0u) << e.what();
    }
    EXPECT_EQ(budget.taken(), c.takenBefore);
  }
}

TEST(MemoryBudget, AShareGoesBackUnlessKept) {
  MemoryBudget budget(100);
  {
    BudgetShare kept(&budget, 30, "kept");
    kept.keep();
  }
  { BudgetShare dropped(&budget, 50, "dropped"); }
  EXPECT_EQ(budget.taken(), 30u);
  // 30 kept plus 71 is one byte past the limit of 100, so building the share throws and takes
  // nothing.
  EXPECT_THROW(BudgetShare(&budget, 71, "too much"), LoadError);
  EXPECT_EQ(budget.taken(), 30u);
  // A share with no budget takes nothing, however large it is.
  BudgetShare nothing(nullptr, 1000, "no budget");
  budget.giveBack(1000);  // never below nothing
  EXPECT_EQ(budget.taken(), 0u);
  EXPECT_EQ(MemoryBudget().limit(), MemoryBudget::kDefaultStationBytes);
}

}  // namespace
