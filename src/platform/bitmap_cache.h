#pragma once
// The bitmaps of one station load, kept by resolved path: a picture asked for again is
// shared, not decoded again. Each decoded picture's size is taken once from the load's
// memory budget, shared with its SoundCache. Owned by the load that fills it; UI thread only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>

#include "platform/memory_budget.h"
#include "platform/surface.h"

class BitmapCache {
 public:
  // A cache with a budget of its own, of MemoryBudget::kDefaultStationBytes.
  BitmapCache() : BitmapCache(std::make_shared<MemoryBudget>()) {}
  // A cache taking from `budget`, which the load may share with its sound cache.
  explicit BitmapCache(std::shared_ptr<MemoryBudget> budget) : budget_(std::move(budget)) {}

  // The decoded bitmap at `path` (a path on disk, as ProgramFolder::resolve gives it).
  // Throws LoadError naming the path when the file is missing, broken, beyond the budget
  // or beyond the memory there is; a failure is not remembered (and takes nothing from
  // the budget), so a later call tries the file again.
  std::shared_ptr<const Surface> get(const std::filesystem::path& path);

  std::size_t size() const { return bitmaps_.size(); }
  // Forgets every bitmap and gives back what they took from the budget.
  void clear();

  const MemoryBudget& budget() const { return *budget_; }

 private:
  struct Entry {
    std::shared_ptr<const Surface> bitmap;
    std::uint64_t bytes = 0;  // taken from the budget
  };
  std::shared_ptr<MemoryBudget> budget_;
  std::map<std::filesystem::path, Entry> bitmaps_;
};
