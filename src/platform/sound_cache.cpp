/*
 * Keeps each decoded sound once per lexically normalised path, so later requests get the same
 * shared samples and the notes from its first load. Each entry records what its load took from the
 * budget, so clear returns exactly that.
 */
#include "platform/sound_cache.h"

#include <new>

#include "platform/load_error.h"

std::shared_ptr<const SampleData> SoundCache::get(const std::filesystem::path& path,
                                                  WaveNotes* notes) {
  const std::filesystem::path key = path.lexically_normal();
  if (auto it = sounds_.find(key); it != sounds_.end()) {
    if (notes) *notes = it->second.notes;
    return it->second.sound;
  }
  const std::uint64_t before = budget_->taken();
  try {
    Entry entry;
    entry.sound = loadWave(path, &entry.notes, budget_.get());
    // The entry's cost is how much the budget grew during this one load: taken 1000 before and
    // 1400 after gives 400 bytes.
    entry.bytes = budget_->taken() - before;
    sounds_.emplace(key, entry);
    if (notes) *notes = entry.notes;
    return entry.sound;
  } catch (const std::bad_alloc&) {
    // The sound decoded but could not be kept: what it took goes back.
    budget_->giveBack(budget_->taken() - before);
    throw LoadError("cannot read the sound " + std::filesystem::absolute(path).string() +
                    ": not enough memory to keep it");
  }
}

void SoundCache::clear() {
  for (const auto& [path, entry] : sounds_) budget_->giveBack(entry.bytes);
  sounds_.clear();
}
