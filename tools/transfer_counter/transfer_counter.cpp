// Counts the picture transfers a program makes to its X server, for scripts/measure-cpu:
// loaded with LD_PRELOAD, it passes every put of an image and every copy of an area on to
// libxcb and counts those made from TRANSFER_COUNT_AFTER seconds after start to the end,
// then writes "transfers seconds" to TRANSFER_COUNT_FILE. Any thread may put.
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

struct Count {
  Clock::time_point from;
  std::atomic<std::uint64_t> transfers{0};
  std::atomic<Clock::rep> begunAt{0};  // ticks of the steady clock; 0 before the first

  Count() {
    const char* after = std::getenv("TRANSFER_COUNT_AFTER");
    from = Clock::now() + std::chrono::milliseconds(after ? std::atoll(after) * 1000 : 0);
  }
  ~Count() {
    const char* file = std::getenv("TRANSFER_COUNT_FILE");
    if (!file) return;
    if (std::FILE* out = std::fopen(file, "w")) {
      const Clock::rep begun = begunAt.load();
      const double seconds = begun ? std::chrono::duration<double>(Clock::now().time_since_epoch() -
                                                                   Clock::duration(begun))
                                         .count()
                                   : 0;
      std::fprintf(out, "%llu %.3f\n", static_cast<unsigned long long>(transfers.load()), seconds);
      std::fclose(out);
    }
  }
  void one() {
    const Clock::time_point now = Clock::now();
    if (now < from) return;
    Clock::rep none = 0;
    begunAt.compare_exchange_strong(none, now.time_since_epoch().count());
    ++transfers;
  }
};

Count& count() {
  static Count c;
  return c;
}

// The real call, from the library that defines it: Qt's platform plugin is opened after
// this one and locally, so the library is asked by name.
template <class F>
F next(const char* library, const char* name) {
  if (void* own = dlopen(library, RTLD_NOW | RTLD_NOLOAD))
    if (void* f = dlsym(own, name)) return reinterpret_cast<F>(f);
  if (void* own = dlopen(library, RTLD_NOW)) return reinterpret_cast<F>(dlsym(own, name));
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// libxcb's own types, as far as these calls need them.
struct xcb_void_cookie_t {
  unsigned int sequence;
};
struct xcb_connection_t;
struct xcb_image_t;

extern "C" {

__attribute__((constructor)) static void startCounting() {
  count();
}

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, std::uint32_t drawable, std::uint32_t gc,
                                    std::uint16_t totalWidth, std::uint16_t totalHeight,
                                    std::uint16_t srcX, std::uint16_t srcY, std::uint16_t srcWidth,
                                    std::uint16_t srcHeight, std::int16_t dstX, std::int16_t dstY,
                                    std::uint8_t depth, std::uint8_t format, std::uint8_t sendEvent,
                                    std::uint32_t shmseg, std::uint32_t offset) {
  using Put = xcb_void_cookie_t (*)(xcb_connection_t*, std::uint32_t, std::uint32_t, std::uint16_t,
                                    std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t,
                                    std::uint16_t, std::int16_t, std::int16_t, std::uint8_t,
                                    std::uint8_t, std::uint8_t, std::uint32_t, std::uint32_t);
  static const Put put = next<Put>("libxcb-shm.so.0", "xcb_shm_put_image");
  count().one();
  return put(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX, dstY,
             depth, format, sendEvent, shmseg, offset);
}

xcb_void_cookie_t xcb_image_put(xcb_connection_t* c, std::uint32_t drawable, std::uint32_t gc,
                                xcb_image_t* image, std::int16_t x, std::int16_t y,
                                std::uint8_t leftPad) {
  using Put = xcb_void_cookie_t (*)(xcb_connection_t*, std::uint32_t, std::uint32_t, xcb_image_t*,
                                    std::int16_t, std::int16_t, std::uint8_t);
  static const Put put = next<Put>("libxcb-image.so.0", "xcb_image_put");
  count().one();
  return put(c, drawable, gc, image, x, y, leftPad);
}

xcb_void_cookie_t xcb_copy_area(xcb_connection_t* c, std::uint32_t from, std::uint32_t to,
                                std::uint32_t gc, std::int16_t srcX, std::int16_t srcY,
                                std::int16_t dstX, std::int16_t dstY, std::uint16_t width,
                                std::uint16_t height) {
  using Copy = xcb_void_cookie_t (*)(xcb_connection_t*, std::uint32_t, std::uint32_t, std::uint32_t,
                                     std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                                     std::uint16_t, std::uint16_t);
  static const Copy copy = next<Copy>("libxcb.so.1", "xcb_copy_area");
  count().one();
  return copy(c, from, to, gc, srcX, srcY, dstX, dstY, width, height);
}
}
