// The real tovarek2 under Xvfb with its wall clock moved by libfaketime while it runs (a
// night's sleep, daylight saving time starting and ending): two seconds after the step its
// window is, pixel for pixel, what a program started at the new time shows, the digital
// clock's digits aside. The monotonic clock is left alone, as a real step leaves it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

constexpr const char* kStation = "テスト駅.CSV";
constexpr const char* kFakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1";

// The program's wall clock reads its offset from `offsetFile` on every reading.
int runProgram(const std::vector<std::string>& args, const std::filesystem::path& folder,
               const std::filesystem::path* offsetFile) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    unsetenv("QT_QPA_PLATFORM");
    std::vector<std::string> all = args;
    if (offsetFile) {
      // Only the program runs on the faked clock, not the X server.
      const std::vector<std::string> faked = {"env", std::string("LD_PRELOAD=") + kFakeTime,
                                              "FAKETIME_TIMESTAMP_FILE=" + offsetFile->string(),
                                              "FAKETIME_NO_CACHE=1",
                                              "FAKETIME_DONT_FAKE_MONOTONIC=1"};
      all.insert(all.begin() + 4, faked.begin(), faked.end());
    }
    std::vector<char*> argv;
    for (const auto& a : all) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> program(const std::filesystem::path& folder, const std::string& at,
                                 const std::filesystem::path& snapshot, int seconds) {
  return {"xvfb-run",
          "-a",
          "-s",
          "-screen 0 1280x1024x24",
          TOVAREK2_BINARY,
          "--data",
          folder.string(),
          "--station",
          kStation,
          "--at",
          at,
          "--snapshot",
          snapshot.string(),
          "--quit-after",
          std::to_string(seconds)};
}

// Pixels that differ outside the digital clock panel.
int differences(const QImage& a, const QImage& b) {
  const QRect clock(6120 / 15 - 4, 5160 / 15 - 4, 1425 / 15 + 8, 690 / 15 + 8);
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!clock.contains(x, y) && a.pixel(x, y) != b.pixel(x, y)) ++n;
  return n;
}

}  // namespace

TEST(ClockStepRun, TwoSecondsAfterAStepTheWindowIsAFreshStartsAtTheNewTime) {
  if (!std::filesystem::exists(kFakeTime)) GTEST_SKIP() << "libfaketime is not installed";
  // The sample station stands quiet from 08:07:30 to 08:08:40: every train at home, no
  // board rolling; the boards show what the morning's departures left.
  const struct {
    const char* name;
    const char* startAt;
    const char* offset;
  } cases[] = {
      {"daylight saving starts: an hour forward", "07:07:40", "+3600"},
      {"a night's sleep: eight hours forward", "00:07:40", "+28800"},
      {"daylight saving ends: an hour back", "09:07:40", "-3600"},
  };
  TempFolder folder;
  StationRecord record = SampleRecord();
  for (TrainEntry& t : record.trains) t.spriteTop = 40;
  WriteStation(folder.path(), kStation, record, {}, 100);
  const auto offsetFile = folder.path() / "offset";
  const auto fresh = folder.path() / "fresh.png";
  ASSERT_EQ(runProgram(program(folder.path(), "08:07:50", fresh, 2), folder.path(), nullptr), 0);
  const QImage expected(QString::fromStdString(fresh.string()));
  ASSERT_FALSE(expected.isNull());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(offsetFile) << "+0\n";
    const auto stepped = folder.path() / "stepped.png";
    // The clock steps while the program runs; it ends two seconds and more after.
    const pid_t stepper = fork();
    if (stepper == 0) {
      sleep(3);
      std::ofstream(offsetFile) << c.offset << "\n";
      _exit(0);
    }
    const int status =
        runProgram(program(folder.path(), c.startAt, stepped, 6), folder.path(), &offsetFile);
    waitpid(stepper, nullptr, 0);
    ASSERT_EQ(status, 0);
    const QImage image(QString::fromStdString(stepped.string()));
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), expected.size());
    EXPECT_EQ(differences(image, expected), 0);
    if (const char* keep = std::getenv("TOVAREK2_KEEP_SCREENSHOTS"))
      std::filesystem::copy_file(stepped, std::filesystem::path(keep) / "clock-step.png",
                                 std::filesystem::copy_options::overwrite_existing);
  }
}
