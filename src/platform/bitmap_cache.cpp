/*
 * Caches decoded bitmaps by normalised path and charges each one to a shared memory budget: get
 * decodes on a miss and records how far the budget's taken total rose, and clear gives every
 * recorded amount back before emptying the map.
 */
#include "platform/bitmap_cache.h"

#include <new>

#include "platform/bmp_reader.h"
#include "platform/load_error.h"

std::shared_ptr<const Surface> BitmapCache::get(const std::filesystem::path& path) {
  // Normalising lets "a/./b.bmp" and "a/b.bmp" share one entry.
  const std::filesystem::path key = path.lexically_normal();
  if (auto it = bitmaps_.find(key); it != bitmaps_.end()) return it->second.bitmap;
  const std::uint64_t before = budget_->taken();
  try {
    auto bitmap = std::make_shared<const Surface>(loadBmp(path, budget_.get()));
    bitmaps_.emplace(key, Entry{bitmap, budget_->taken() - before});
    return bitmap;
  } catch (const std::bad_alloc&) {
    // The picture decoded but could not be kept: what it took goes back.
    budget_->giveBack(budget_->taken() - before);
    throw LoadError("cannot read the picture " + std::filesystem::absolute(path).string() +
                    ": not enough memory to keep it");
  }
}

void BitmapCache::clear() {
  for (const auto& [path, entry] : bitmaps_) budget_->giveBack(entry.bytes);
  bitmaps_.clear();
}
