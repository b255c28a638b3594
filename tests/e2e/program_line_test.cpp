// The real tovarek2 from the command line, without Xvfb: --version and --help need no
// display, no display is one line and status 1, and a snapshot run draws offscreen.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

// status is the child's exit code, or -1 when it did not exit normally, for example when a signal
// ended it.
struct Finished {
  int status = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as an empty string.
std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The program with no display variables at all, then `env` set over that.
Finished runWithout(const TempFolder& folder, const std::vector<std::string>& args,
                    const std::vector<std::pair<std::string, std::string>>& env = {}) {
  const auto out = folder.path() / "stdout.txt";
  const auto err = folder.path() / "stderr.txt";
  // Output goes to files in the test's folder, so every call in one test overwrites the previous
  // run's stdout.txt and stderr.txt.
  const pid_t pid = fork();
  if (pid == 0) {
    // Unsetting every display variable is what makes the program find no display; SDL's dummy
    // driver means no sound device is needed either.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(name);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_CONFIG_HOME", (folder.path() / "config").c_str(), 1);
    // `env` is applied after the unsets, so a test can put DISPLAY back, as the unopenable-display
    // test does.
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    // 126 and 127 mark a failed redirect or exec, kept apart from the program's own statuses 0 and
    // 1.
    if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(126);
    // execv does not search PATH, so argv[0] must be the binary's full path.
    std::vector<char*> argv{const_cast<char*>(TOVAREK2_BINARY)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // The files are read only after waitpid, when the child has written and closed them.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(out), readAll(err)};
}

// Counts newline characters, so a last line without a trailing newline is not counted.
int lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(ProgramLine, VersionAndHelpNeedNoDisplay) {
  TempFolder folder;
  const Finished version = runWithout(folder, {"--version"});
  EXPECT_EQ(version.status, 0);
  // The whole of stdout must be exactly this one line.
  EXPECT_EQ(version.out, std::string("tovarek2 ") + TOVAREK2_VERSION_EXPECTED + "\n");

  const Finished help = runWithout(folder, {"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* named : {"--data DIR", "~/.local/share/Tovarek２", "../share/Tovarek２",
                            "~/.config/Tovarek2/tovarek2.ini", "F11", "Ctrl+Q", "--version"})
    EXPECT_NE(help.out.find(named), std::string::npos) << named;
}

TEST(ProgramLine, WithoutADisplayItSaysSoInOneLine) {
  TempFolder folder;
  WriteStation(folder.path(), "テスト駅.CSV", SampleRecord(), {}, 100);
  const Finished run = runWithout(folder, {"--data", folder.path().string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(lines(run.err), 1) << run.err;
  // rfind from position 0 returns 0 only when stderr starts with this prefix.
  EXPECT_EQ(run.err.rfind("tovarek2: no display", 0), 0u) << run.err;
}

// A display named but not there: Qt's own complaint, then the program's line, and status 1
// rather than an abort.
TEST(ProgramLine, ADisplayThatCannotBeOpenedEndsWithStatusOne) {
  TempFolder folder;
  const Finished run =
      runWithout(folder, {"--data", folder.path().string()}, {{"DISPLAY", ":8765"}});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("tovarek2: the display could not be opened"), std::string::npos)
      << run.err;
}

TEST(ProgramLine, ASnapshotWithoutADisplayIsDrawnOffscreen) {
  TempFolder folder;
  WriteStation(folder.path(), "テスト駅.CSV", SampleRecord(), {}, 100);
  const auto snapshot = folder.path() / "offscreen.png";
  const Finished run =
      runWithout(folder, {"--data", folder.path().string(), "--station", "テスト駅", "--at",
                          "08:00", "--snapshot", snapshot.string(), "--quit-after", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  const QImage image(QString::fromStdString(snapshot.string()));
  ASSERT_FALSE(image.isNull());
  // The same size as the snapshot taken under Xvfb.
  EXPECT_EQ(image.size(), QSize(909, 573));
}

}  // namespace
