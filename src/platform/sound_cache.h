#pragma once
// The sounds of one station load, kept by resolved path: each distinct file is decoded
// once and its read-only samples shared by every voice made from it (a file named twice
// still gives two voices, each with its own position). Each decoded sound's size is taken
// once from the load's memory budget, shared with its BitmapCache. Owned by the load; UI
// thread only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>

#include "platform/memory_budget.h"
#include "platform/sound_output.h"
#include "platform/wave_loader.h"

class SoundCache {
 public:
  // A cache with a budget of its own, of MemoryBudget::kDefaultStationBytes.
  SoundCache() : SoundCache(std::make_shared<MemoryBudget>()) {}
  // A cache taking from `budget`, which the load may share with its bitmap cache.
  explicit SoundCache(std::shared_ptr<MemoryBudget> budget) : budget_(std::move(budget)) {}

  // The decoded sound at `path` (a path on disk, as ProgramFolder::resolve gives it), and
  // with `notes` whether the file was empty or cut (remembered with the sound). Throws
  // LoadError naming the path; a failure is not remembered and takes nothing from the budget.
  std::shared_ptr<const SampleData> get(const std::filesystem::path& path,
                                        WaveNotes* notes = nullptr);

  std::size_t size() const { return sounds_.size(); }
  // Forgets every sound and gives back what they took from the budget.
  void clear();

  const MemoryBudget& budget() const { return *budget_; }

 private:
  struct Entry {
    std::shared_ptr<const SampleData> sound;
    WaveNotes notes;
    std::uint64_t bytes = 0;  // taken from the budget
  };
  std::shared_ptr<MemoryBudget> budget_;
  std::map<std::filesystem::path, Entry> sounds_;
};
