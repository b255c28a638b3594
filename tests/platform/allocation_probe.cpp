#include "platform/allocation_probe.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TOVAREK2_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOVAREK2_ASAN 1
#endif
#endif

namespace {

// What the probe watches, for this thread only: other threads allocate as usual.
struct Watch {
  bool on = false;
  std::size_t failFrom = 0;
  std::size_t largest = 0;
};
thread_local Watch watch;

}  // namespace

AllocationProbe::AllocationProbe(std::size_t failFrom) {
  watch = {true, failFrom, 0};
}
AllocationProbe::~AllocationProbe() {
  watch = {};
}
std::size_t AllocationProbe::largest() const {
  return watch.largest;
}

#ifdef TOVAREK2_ASAN

bool AllocationProbe::available() {
  return false;
}

#else

bool AllocationProbe::available() {
  return true;
}

// The test binary's own operator new: malloc, watched. The other forms of new and delete
// come back here or to free().
void* operator new(std::size_t bytes) {
  if (watch.on) {
    if (bytes >= watch.failFrom) throw std::bad_alloc();
    if (bytes > watch.largest) watch.largest = bytes;
  }
  if (void* p = std::malloc(bytes ? bytes : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t bytes) {
  return operator new(bytes);
}
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  try {
    return operator new(bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
  return operator new(bytes, std::nothrow);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

#endif
