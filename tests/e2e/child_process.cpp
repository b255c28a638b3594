/*
 * Runs programs for end-to-end tests: ChildProcess forks, puts the child in its own process group,
 * sets the given environment, optionally sends its output to a file and execs the arguments.
 * running() reaps without blocking and keeps the status, which waitFor polls for and the
 * destructor checks before SIGKILL. XServer starts Xvfb with -displayfd on a pipe and reads back
 * the display number, giving up after 10 seconds.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

ChildProcess::ChildProcess(const std::vector<std::string>& args, const Environment& env,
                           const std::filesystem::path& output) {
  pid_ = fork();
  if (pid_ == 0) {
    // Its own process group, so a signal for it never reaches the test.
    setpgid(0, 0);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    if (!output.empty()) {
      const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
        close(fd);
      }
    }
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // 127 when exec fails; _exit skips the parent's exit handlers in the forked copy.
    _exit(127);
  }
}

ChildProcess::~ChildProcess() {
  // Once status_ is set the process is reaped, so its pid is not signalled again.
  if (pid_ > 0 && !status_) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}

void ChildProcess::signal(int number) const {
  if (pid_ > 0) ::kill(pid_, number);
}

bool ChildProcess::running() {
  if (status_ || pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    // A death by signal is stored negated, SIGKILL as -9.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return false;
  }
  return true;
}

std::optional<int> ChildProcess::waitFor(std::chrono::milliseconds deadline) {
  pollUntil(deadline, [this] { return !running(); });
  return status_;
}

XServer::XServer(const std::string& screen) {
  int ends[2];
  if (pipe(ends) != 0) return;
  // Xvfb writes the number of the display it found free to this descriptor.
  const int fd = ends[1];
  server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fd), "-screen", "0",
                                           screen, "-nolisten", "tcp", "-noreset"},
                  ChildProcess::Environment{}, "/dev/null");
  // Closing the parent's write end lets the read end see end of file if Xvfb exits without
  // writing.
  close(ends[1]);
  pollfd p{ends[0], POLLIN, 0};
  std::string number;
  if (poll(&p, 1, 10000) > 0) {
    char buffer[32];
    const ssize_t n = read(ends[0], buffer, sizeof buffer);
    for (ssize_t i = 0; i < n && buffer[i] >= '0' && buffer[i] <= '9'; ++i) number += buffer[i];
  }
  close(ends[0]);
  if (!number.empty()) display_ = ":" + number;
}

XServer::~XServer() {
  kill();
}

void XServer::kill() {
  if (!server_) return;
  server_->signal(SIGTERM);
  // If the server outlives five seconds, resetting server_ runs ChildProcess's destructor, which
  // sends SIGKILL.
  server_->waitFor(std::chrono::seconds(5));
  server_.reset();
}
