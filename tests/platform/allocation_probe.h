#pragma once
// Watches the allocations a piece of code makes through operator new on this thread: the
// largest one, and (to stand in for a machine out of memory) a size from which every
// allocation fails with std::bad_alloc. Not available under AddressSanitizer, which
// keeps operator new to itself; tests then skip.
#include <cstddef>
#include <limits>

class AllocationProbe {
 public:
  // Watches from now until destruction; allocations of `failFrom` bytes or more fail.
  explicit AllocationProbe(std::size_t failFrom = std::numeric_limits<std::size_t>::max());
  ~AllocationProbe();
  AllocationProbe(const AllocationProbe&) = delete;
  AllocationProbe& operator=(const AllocationProbe&) = delete;

  // The largest allocation asked for since the probe began, in bytes.
  std::size_t largest() const;

  static bool available();
};
