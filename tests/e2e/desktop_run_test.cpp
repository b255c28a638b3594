// The real tovarek2 under Xvfb on a small station: SDL's disk driver records the sound,
// --snapshot keeps the window's inside, and the run's CPU time is recorded.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

constexpr const char* kStation = "テスト駅.CSV";

void writeSilence(const std::filesystem::path& file, int milliseconds) {
  SF_INFO info{};
  info.samplerate = 22050;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr) << file;
  std::vector<short> samples(static_cast<std::size_t>(22050 * milliseconds / 1000) * 2, 0);
  sf_writef_short(f, samples.data(), static_cast<sf_count_t>(samples.size() / 2));
  sf_close(f);
}

struct ProgramRun {
  int status = -1;
  double cpuSeconds = 0;
};

// `env` is set in the program's environment over the test's own.
ProgramRun runProgram(const std::vector<std::string>& args, const std::filesystem::path& audio,
                      const std::vector<std::pair<std::string, std::string>>& env = {}) {
  ProgramRun run;
  rusage before{};
  getrusage(RUSAGE_CHILDREN, &before);
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", audio.c_str(), 1);
    // What the program remembers goes beside the run, never into the user's own folder.
    setenv("XDG_CONFIG_HOME", (audio.parent_path() / "config").c_str(), 1);
    unsetenv("QT_QPA_PLATFORM");
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  rusage after{};
  getrusage(RUSAGE_CHILDREN, &after);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  run.cpuSeconds = seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) -
                   seconds(before.ru_stime);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Pixels of `image` inside `rect` that are close to `colour`.
int countNear(const QImage& image, QRect rect, QColor colour, int tolerance = 8) {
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

TEST(DesktopRun, ShowsTheBoardsATrainAndPlaysTheAnnouncement) {
  TempFolder folder;
  StationRecord record = SampleRecord();
  for (TrainEntry& t : record.trains) {
    t.spriteTop = 40;  // in the view, above the spare cells and the lower panel
    t.topSpeed = 4;
    t.approachOffset = 3;
  }
  record.frontTop = 400;  // behind the lower panel
  WriteStation(folder.path(), kStation, record, {}, 500);
  // Silent ambience and board sound, so only the announcement is heard.
  for (const char* quiet : {"駅サウンド/ambient_morning.wav", "駅サウンド/ambient_day.wav",
                            "駅サウンド/ambient_night.wav", "案内.wav"})
    writeSilence(folder.path() / quiet, 100);

  const auto snapshot = folder.path() / "snapshot.png";
  const auto audio = folder.path() / "audio.raw";
  const double runSeconds = 5;
  // Train 0 enters at 07:58:40; its approach announcement is due three seconds later.
  const ProgramRun run =
      runProgram({"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", TOVAREK2_BINARY, "--data",
                  folder.path().string(), "--station", kStation, "--at", "07:58:40", "--snapshot",
                  snapshot.string(), "--quit-after", "5"},
                 audio);
  ASSERT_EQ(run.status, 0);
  RecordProperty("cpu_seconds", std::to_string(run.cpuSeconds));
  std::cout << "CPU over a " << runSeconds << " s run, X server included: " << run.cpuSeconds
            << " s\n";

  QImage image(QString::fromStdString(snapshot.string()));
  ASSERT_FALSE(image.isNull());
  ASSERT_EQ(image.size(), QSize(909, 573));
  const int panelTop = 219;
  // Board 0's title: white text on dark grey.
  const QRect title(8, panelTop + 8, 337, 26);
  EXPECT_GT(countNear(image, title, QColor(64, 64, 64)), title.width() * title.height() / 3);
  EXPECT_GT(countNear(image, title, QColor(255, 255, 255), 40), 20);
  // Board 0's first row: the hour cell holds digits.
  const QRect hour(8 + 127, panelTop + 32 + 8, 27, 26);
  EXPECT_GT(countNear(image, hour, QColor(255, 255, 255), 40), 5);
  // Train 0 runs in over the period's background: under its black mask its picture shows
  // as it is, 0x3060C0.
  const QRect view(0, 40, 909, 20);
  EXPECT_GT(countNear(image, view, QColor(0x30, 0x60, 0xC0), 4), 100);

  std::ifstream in(audio, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  const auto* samples = reinterpret_cast<const std::int16_t*>(bytes.data());
  const std::size_t frames = bytes.size() / 4;
  ASSERT_GT(frames, 22050u * 3) << "the device ran for the whole run";
  auto loudest = [&](double from, double to) {
    int peak = 0;
    for (std::size_t f = static_cast<std::size_t>(from * 22050);
         f < std::min(frames, static_cast<std::size_t>(to * 22050)); ++f)
      peak = std::max(peak, std::abs(static_cast<int>(samples[2 * f])));
    return peak;
  };
  EXPECT_EQ(loudest(0, 0.5), 0) << "nothing is due in the first half second";
  EXPECT_GT(loudest(1.5, 4.5), 1000) << "the approach announcement";
}

// A station small enough to start at once, with its trains in the open view.
void writeSmallStation(const std::filesystem::path& folder) {
  StationRecord record = SampleRecord();
  for (TrainEntry& t : record.trains) {
    t.spriteTop = 40;
    t.topSpeed = 4;
    t.approachOffset = 3;
  }
  WriteStation(folder, kStation, record, {}, 500);
}

// The window shown at twice its size on a screen of twice the pixels: the snapshot is the
// whole picture at twice its size, boards and all, and is kept to be looked at.
TEST(DesktopRun, TwiceTheScaleShowsTheWholePictureLarger) {
  TempFolder folder;
  writeSmallStation(folder.path());
  const auto snapshot = folder.path() / "snapshot-2x.png";
  const ProgramRun run =
      runProgram({"xvfb-run", "-a", "-s", "-screen 0 2400x1600x24", TOVAREK2_BINARY, "--data",
                  folder.path().string(), "--station", kStation, "--at", "07:58:40", "--snapshot",
                  snapshot.string(), "--quit-after", "3"},
                 folder.path() / "audio.raw", {{"QT_SCALE_FACTOR", "2"}});
  ASSERT_EQ(run.status, 0);
  QImage image(QString::fromStdString(snapshot.string()));
  ASSERT_FALSE(image.isNull());
  ASSERT_EQ(image.size(), QSize(1818, 1146));
  const int panelTop = 2 * 219;
  const QRect title(2 * 8, panelTop + 2 * 8, 2 * 337, 2 * 26);
  EXPECT_GT(countNear(image, title, QColor(64, 64, 64)), title.width() * title.height() / 3);
  EXPECT_GT(countNear(image, title, QColor(255, 255, 255), 40), 80);
  const QRect hour(2 * (8 + 127), panelTop + 2 * (32 + 8), 2 * 27, 2 * 26);
  EXPECT_GT(countNear(image, hour, QColor(255, 255, 255), 40), 20);
  if (const char* keep = std::getenv("TOVAREK2_KEEP_SCREENSHOTS"))
    std::filesystem::copy_file(snapshot, std::filesystem::path(keep) / snapshot.filename(),
                               std::filesystem::copy_options::overwrite_existing);
}

// Filling a 16:10 screen, the 909 x 573 picture stands as high as the screen, in proportion.
TEST(DesktopRun, FullscreenFillsTheScreenInProportion) {
  TempFolder folder;
  writeSmallStation(folder.path());
  const auto snapshot = folder.path() / "snapshot-fullscreen.png";
  const ProgramRun run =
      runProgram({"xvfb-run", "-a", "-s", "-screen 0 1920x1200x24", TOVAREK2_BINARY, "--data",
                  folder.path().string(), "--station", kStation, "--at", "07:58:40", "--fullscreen",
                  "--snapshot", snapshot.string(), "--quit-after", "3"},
                 folder.path() / "audio.raw");
  ASSERT_EQ(run.status, 0);
  QImage image(QString::fromStdString(snapshot.string()));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(1904, 1200));
  if (const char* keep = std::getenv("TOVAREK2_KEEP_SCREENSHOTS"))
    std::filesystem::copy_file(snapshot, std::filesystem::path(keep) / snapshot.filename(),
                               std::filesystem::copy_options::overwrite_existing);
}

// The remembered settings a run starts with, where the program looks for them.
void writeSettings(const std::filesystem::path& folder, const std::string& ini) {
  std::filesystem::create_directories(folder / "config" / "Tovarek2");
  std::ofstream(folder / "config" / "Tovarek2" / "tovarek2.ini") << ini;
}

// Every sound of the station is the same 440 Hz tone at 8000; the board's sound is silent.
// Train 0's approach announcement is due three seconds into the run, while the ambient
// sound of the morning plays from the first pass. Each kind is heard at its own volume,
// measured in what the sound card was given.
TEST(DesktopRun, EachKindOfSoundPlaysAtItsOwnVolume) {
  struct Case {
    const char* name;
    const char* ini;
    int ambientPeak;       // in the first half second: the ambient sound alone
    int announcementPeak;  // from 1.5 s: the announcement over the ambient sound
  };
  const Case cases[] = {
      {"the ambient sound at 0 %, announcements at full", "[sound]\nambientVolume=0\n", 0, 8000},
      {"announcements muted, the ambient sound at full", "[sound]\nannouncementMuted=true\n", 8000,
       8000},
      {"announcements at half, no ambient sound",
       "[sound]\nannouncementVolume=50\nambientVolume=0\n", 0, 4000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    writeSmallStation(folder.path());
    writeSilence(folder.path() / "案内.wav", 100);
    writeSettings(folder.path(), c.ini);
    const auto audio = folder.path() / "audio.raw";
    const ProgramRun run = runProgram(
        {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", TOVAREK2_BINARY, "--data",
         folder.path().string(), "--station", kStation, "--at", "07:58:40", "--quit-after", "5"},
        audio);
    ASSERT_EQ(run.status, 0);
    std::ifstream in(audio, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    const auto* samples = reinterpret_cast<const std::int16_t*>(bytes.data());
    const std::size_t frames = bytes.size() / 4;
    ASSERT_GT(frames, 22050u * 3) << "the device ran for the whole run";
    auto loudest = [&](double from, double to) {
      int peak = 0;
      for (std::size_t f = static_cast<std::size_t>(from * 22050);
           f < std::min(frames, static_cast<std::size_t>(to * 22050)); ++f)
        peak = std::max(peak, std::abs(static_cast<int>(samples[2 * f])));
      return peak;
    };
    // The device starts a little before the first pass; the ambient sound is heard from it.
    EXPECT_NEAR(loudest(0, 0.8), c.ambientPeak, 2);
    EXPECT_NEAR(loudest(1.5, 4.5), c.announcementPeak, 2);
  }
}

// In its hours off the screen is black where the picture stands, and the program, with
// nothing to draw, is as good as idle.
TEST(DesktopRun, TheScreenIsBlackInItsHoursOff) {
  TempFolder folder;
  writeSmallStation(folder.path());
  writeSettings(folder.path(),
                "[night]\nscreenSleep=hours\nscreenOffFrom=07:00\nscreenOffTo=09:00\n");
  const auto snapshot = folder.path() / "snapshot-asleep.png";
  const ProgramRun run =
      runProgram({"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", TOVAREK2_BINARY, "--data",
                  folder.path().string(), "--station", kStation, "--at", "07:58:40", "--snapshot",
                  snapshot.string(), "--quit-after", "3"},
                 folder.path() / "audio.raw");
  ASSERT_EQ(run.status, 0);
  std::cout << "CPU over a 3 s run with the screen off, X server included: " << run.cpuSeconds
            << " s\n";
  QImage image(QString::fromStdString(snapshot.string()));
  ASSERT_EQ(image.size(), QSize(909, 573));
  EXPECT_EQ(countNear(image, image.rect(), QColor(0, 0, 0), 0), 909 * 573);
}

// No sound device to be had: the run goes on silent to its end and says why.
TEST(DesktopRun, WithoutASoundDeviceTheStationRunsSilent) {
  TempFolder folder;
  writeSmallStation(folder.path());
  const auto snapshot = folder.path() / "snapshot.png";
  const auto errors = folder.path() / "stderr.txt";
  const ProgramRun run = runProgram(
      {"sh", "-c", "exec \"$0\" \"$@\" 2>" + errors.string(), "xvfb-run", "-a", "-s",
       "-screen 0 1280x1024x24", TOVAREK2_BINARY, "--data", folder.path().string(), "--station",
       kStation, "--at", "07:58:40", "--snapshot", snapshot.string(), "--quit-after", "2"},
      folder.path() / "audio.raw", {{"SDL_AUDIODRIVER", "no-such-driver"}});
  EXPECT_EQ(run.status, 0);
  EXPECT_FALSE(QImage(QString::fromStdString(snapshot.string())).isNull());
  std::ifstream in(errors);
  const std::string said((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(said.find("音が出せません"), std::string::npos) << said;
}

}  // namespace
