#pragma once
// Programs a test starts and must never leave behind: a child process with its own
// environment, waited for with a deadline and killed when the test is done with it, and
// a private Xvfb server found by the display number it prints. Test thread only.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ChildProcess {
 public:
  using Environment = std::vector<std::pair<std::string, std::string>>;
  // Starts `args` with `env` set over the test's own; its standard output and error go to
  // `output` when one is given.
  ChildProcess(const std::vector<std::string>& args, const Environment& env,
               const std::filesystem::path& output = {});
  ~ChildProcess();  // SIGKILL and reaped, if still running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  void signal(int number) const;
  // The exit status (-signal when killed by one); nothing if it still runs at the deadline.
  std::optional<int> waitFor(std::chrono::milliseconds deadline);
  bool running();

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

class XServer {
 public:
  explicit XServer(const std::string& screen = "1280x1024x24");
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // ":N", or empty when the server did not start.
  const std::string& display() const { return display_; }
  // Ends the server as a crash or a closed session would.
  void kill();

 private:
  std::optional<ChildProcess> server_;
  std::string display_;
};

// Polls `ready` every 50 ms until it holds or `deadline` passes.
template <class Ready>
bool pollUntil(std::chrono::milliseconds deadline, Ready ready);

#include <thread>

template <class Ready>
bool pollUntil(std::chrono::milliseconds deadline, Ready ready) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    if (ready()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}
