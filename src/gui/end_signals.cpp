#include "gui/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The one thing a signal handler may reach: where to write. It has no other way in.
std::atomic<int> gWriteEnd{-1};

extern "C" void onEndSignal(int signal) {
  const int saved = errno;
  const int fd = gWriteEnd.load();
  if (fd >= 0) {
    const unsigned char number = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal that ends the program; this one may go.
    [[maybe_unused]] const ssize_t n = ::write(fd, &number, 1);
  }
  errno = saved;
}

void setHandler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

EndSignals::EndSignals(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  readEnd_ = ends[0];
  writeEnd_ = ends[1];
  gWriteEnd.store(writeEnd_);
  notifier_ = std::make_unique<QSocketNotifier>(readEnd_, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &EndSignals::readSignals);
  for (int s : kEndSignals) setHandler(s, &onEndSignal);
}

EndSignals::~EndSignals() {
  if (writeEnd_ < 0) return;
  for (int s : kEndSignals) setHandler(s, SIG_DFL);
  gWriteEnd.store(-1);
  notifier_.reset();
  ::close(readEnd_);
  ::close(writeEnd_);
}

void EndSignals::readSignals() {
  unsigned char numbers[16];
  for (;;) {
    const ssize_t n = ::read(readEnd_, numbers, sizeof numbers);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i)
      if (onSignal_) onSignal_(numbers[i]);
  }
}
