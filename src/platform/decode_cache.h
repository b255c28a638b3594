#pragma once
// The decoded files of one station load, kept by resolved path: a file asked for again is
// shared, not decoded again, and each decode's size is taken once from the load's memory
// budget (shared by its pictures and sounds). `Decoding` says how a file decodes: its
// Value, the Notes kept beside it, load(path, notes, budget), and claim(path), the size a
// decode would take as the file's header tells it. prefetch() decodes many files at once
// on every core, after checking their claims against the budget before any decode. Owned
// by the load that fills it; called from one thread (prefetch runs its own workers).
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/load_error.h"
#include "platform/memory_budget.h"

// What a file's header says its decode will take: bytes, and how the budget's refusal
// begins ("cannot read the picture P: its 4096 x 2048 pixels"). No bytes: not known.
struct DecodeClaim {
  std::uint64_t bytes = 0;
  std::string what;
};

// One file for prefetch(): its resolved path, and what the station calls it, added to a
// refusal in brackets ("value 217, train 7 arrivalSound").
struct PrefetchRequest {
  std::filesystem::path path;
  std::string what;
};

template <class Decoding>
class DecodeCache {
 public:
  using Value = typename Decoding::Value;
  using Notes = typename Decoding::Notes;

  // A cache with a budget of its own, of MemoryBudget::kDefaultStationBytes.
  DecodeCache() : DecodeCache(std::make_shared<MemoryBudget>()) {}
  // A cache taking from `budget`, which the load may share with its other caches.
  explicit DecodeCache(std::shared_ptr<MemoryBudget> budget) : budget_(std::move(budget)) {}

  // The decoded file at `path` (a path on disk, as ProgramFolder::resolve gives it), and with
  // `notes` what was noted while decoding it. Throws LoadError naming the path when the file
  // is missing, broken, beyond the budget or beyond the memory there is; a failure is not
  // remembered (and takes nothing from the budget), so a later call tries the file again.
  std::shared_ptr<const Value> get(const std::filesystem::path& path, Notes* notes = nullptr) {
    const std::filesystem::path key = path.lexically_normal();
    if (auto it = entries_.find(key); it != entries_.end()) {
      if (notes) *notes = it->second.notes;
      return it->second.value;
    }
    const std::uint64_t before = budget_->taken();
    try {
      Entry entry;
      entry.value = Decoding::load(path, &entry.notes, budget_.get());
      entry.bytes = budget_->taken() - before;
      entries_.emplace(key, entry);
      if (notes) *notes = entry.notes;
      return entry.value;
    } catch (const std::bad_alloc&) {
      // The file decoded but could not be kept: what it took goes back.
      budget_->giveBack(budget_->taken() - before);
      throw LoadError("cannot read the " + std::string(Decoding::kKind) + " " +
                      std::filesystem::absolute(path).string() + ": not enough memory to keep it");
    }
  }

  // Decodes every file of `files` not decoded yet, on as many threads as there are cores,
  // so that later get() calls find them. Their headers' claims are first taken from the
  // budget in order: a station that would not fit is refused (LoadError, the file that
  // crosses the budget and its `what`) before anything is decoded. A file that fails to
  // decode is left out, so that get() reports it where the load asks for it.
  void prefetch(const std::vector<PrefetchRequest>& files) {
    struct Job {
      std::filesystem::path path;
      std::uint64_t claimed = 0;
      Entry entry;
      bool done = false;
    };
    std::vector<Job> jobs;
    std::map<std::filesystem::path, bool> seen;
    BudgetClaims claims(*budget_);
    for (const PrefetchRequest& f : files) {
      const std::filesystem::path key = f.path.lexically_normal();
      if (entries_.count(key) || !seen.emplace(key, true).second) continue;
      const DecodeClaim claim = Decoding::claim(f.path);
      if (claim.bytes > 0) {
        try {
          claims.take(claim.bytes, claim.what);
        } catch (const LoadError& e) {
          throw LoadError(std::string(e.what()) + " (" + f.what + ")");
        }
      }
      jobs.push_back({key, claim.bytes, {}, false});
    }
    if (jobs.empty()) return;

    // Each worker decodes whole files; the budget is already paid, so they touch nothing
    // shared but the counter.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
      for (std::size_t i = next++; i < jobs.size(); i = next++) {
        try {
          jobs[i].entry.value = Decoding::load(jobs[i].path, &jobs[i].entry.notes, nullptr);
          jobs[i].done = true;
        } catch (...) {
          // Reported by get(), where the load names the value that asks for the file.
        }
      }
    };
    const std::size_t threads =
        std::min<std::size_t>(jobs.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
    for (std::thread& w : workers) w.join();

    for (Job& job : jobs) {
      if (!job.done) continue;
      const std::uint64_t bytes = Decoding::bytesOf(*job.entry.value);
      // A claim only bounds the decode: what it did not need goes back, what it needed
      // beyond the claim (a header that said nothing) is taken now.
      if (bytes > job.claimed) {
        try {
          budget_->take(bytes - job.claimed, "cannot keep " + job.path.string());
        } catch (const LoadError&) {
          continue;  // get() decodes it again and reports the budget with the value's name
        }
      }
      job.entry.bytes = bytes;
      claims.keep(job.claimed, bytes);
      entries_.emplace(job.path, std::move(job.entry));
    }
  }

  std::size_t size() const { return entries_.size(); }
  // Forgets every decoded file and gives back what they took from the budget.
  void clear() {
    for (const auto& [path, entry] : entries_) budget_->giveBack(entry.bytes);
    entries_.clear();
  }

  const MemoryBudget& budget() const { return *budget_; }

 private:
  struct Entry {
    std::shared_ptr<const Value> value;
    Notes notes{};
    std::uint64_t bytes = 0;  // taken from the budget
  };

  // The claims a prefetch has taken; whatever no kept decode paid for goes back.
  class BudgetClaims {
   public:
    explicit BudgetClaims(MemoryBudget& budget) : budget_(budget) {}
    ~BudgetClaims() { budget_.giveBack(held_); }
    void take(std::uint64_t bytes, const std::string& what) {
      budget_.take(bytes, what);
      held_ += bytes;
    }
    // A decode that claimed `claimed` is kept at `bytes` (taken beyond the claim already).
    void keep(std::uint64_t claimed, std::uint64_t bytes) {
      held_ -= claimed;
      if (bytes < claimed) budget_.giveBack(claimed - bytes);
    }

   private:
    MemoryBudget& budget_;
    std::uint64_t held_ = 0;
  };

  std::shared_ptr<MemoryBudget> budget_;
  std::map<std::filesystem::path, Entry> entries_;
};
