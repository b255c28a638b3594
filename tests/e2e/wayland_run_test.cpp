// The real tovarek2 on Wayland: a headless weston of its own, Qt's wayland platform, the
// demo-sized test station boarded, the window filling the screen, and its snapshot.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

namespace fs = std::filesystem;

pid_t spawn(const std::vector<std::string>& args, const fs::path& err,
            const std::vector<std::pair<std::string, std::string>>& env) {
  const pid_t pid = fork();
  if (pid == 0) {
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    if (!freopen(err.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// A compositor of its own, on its own socket in a private runtime folder; gone with the
// object.
class HeadlessWeston {
 public:
  HeadlessWeston(const fs::path& runtime, int width, int height) : runtime_(runtime) {
    fs::create_directories(runtime_);
    chmod(runtime_.c_str(), 0700);
    pid_ = spawn({"weston", "--backend=headless-backend.so", "--socket=" + socket(),
                  "--width=" + std::to_string(width), "--height=" + std::to_string(height),
                  "--idle-time=0", "--no-config"},
                 runtime_ / "weston.log", {{"XDG_RUNTIME_DIR", runtime_.string()}});
  }
  ~HeadlessWeston() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  HeadlessWeston(const HeadlessWeston&) = delete;
  HeadlessWeston& operator=(const HeadlessWeston&) = delete;

  std::string socket() const { return "tovarek2-test"; }
  // Whether its socket is there to connect to: polled, as weston says nothing when ready.
  bool ready() const {
    for (int i = 0; i < 200; ++i) {
      if (fs::exists(runtime_ / socket())) return true;
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  std::string log() const {
    std::ifstream in(runtime_ / "weston.log");
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }

 private:
  fs::path runtime_;
  pid_t pid_ = -1;
};

int countNear(const QImage& image, QRect rect, QColor colour, int tolerance) {
  int n = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) <= tolerance &&
          std::abs(c.green() - colour.green()) <= tolerance &&
          std::abs(c.blue() - colour.blue()) <= tolerance)
        ++n;
    }
  return n;
}

TEST(WaylandRun, FullscreenOnAHeadlessWestonShowsTheWholeStation) {
  TempFolder folder;
  StationRecord record = SampleRecord();
  WriteStation(folder.path(), "テスト駅.CSV", record, {}, 200);
  const fs::path runtime = folder.path() / "runtime";
  HeadlessWeston weston(runtime, 1280, 800);
  ASSERT_TRUE(weston.ready()) << weston.log();

  // A place remembered from another desktop: Wayland does not let a window take it.
  writeFile(folder.path() / "config/Tovarek2/tovarek2.ini",
            "[window]\ngeometry=@Rect(300 200 909 600)\n");
  const fs::path snapshot = folder.path() / "wayland.png";
  const fs::path errors = folder.path() / "tovarek2.err";
  const pid_t program =
      spawn({TOVAREK2_BINARY, "--data", folder.path().string(), "--station", "テスト駅", "--at",
             "08:00", "--fullscreen", "--snapshot", snapshot.string(), "--quit-after", "3"},
            errors,
            {{"XDG_RUNTIME_DIR", runtime.string()},
             {"WAYLAND_DISPLAY", weston.socket()},
             {"QT_QPA_PLATFORM", "wayland"},
             {"DISPLAY", ""},
             {"SDL_AUDIODRIVER", "dummy"},
             {"XDG_CONFIG_HOME", (folder.path() / "config").string()}});
  int status = 0;
  waitpid(program, &status, 0);
  std::ifstream in(errors);
  const std::string said((std::istreambuf_iterator<char>(in)), {});
  ASSERT_TRUE(WIFEXITED(status)) << said;
  ASSERT_EQ(WEXITSTATUS(status), 0) << said;

  const QImage image(QString::fromStdString(snapshot.string()));
  ASSERT_FALSE(image.isNull()) << said;
  // The whole screen's height, the picture kept in proportion.
  EXPECT_EQ(image.height(), 800);
  EXPECT_NEAR(image.width(), 800 * 909 / 573, 2);
  // Every pixel opaque: the station's pictures are not see-through on a compositor.
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  int seeThrough = 0;
  for (int y = 0; y < argb.height(); ++y)
    for (int x = 0; x < argb.width(); ++x)
      if (qAlpha(argb.pixel(x, y)) != 255) ++seeThrough;
  EXPECT_EQ(seeThrough, 0);
  // Board 0's title bar: dark grey, scaled with the rest.
  const double f = image.height() / 573.0;
  const QRect title(int(8 * f), int((219 + 8) * f), int(337 * f), int(26 * f));
  EXPECT_GT(countNear(image, title, QColor(64, 64, 64), 8), title.width() * title.height() / 3);
  if (const char* keep = std::getenv("TOVAREK2_KEEP_SCREENSHOTS"))
    fs::copy_file(snapshot, fs::path(keep) / snapshot.filename(),
                  fs::copy_options::overwrite_existing);
}

}  // namespace
