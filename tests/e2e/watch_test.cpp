// The real tovarek2 under Xvfb watching the station an author edits: a save through a
// temporary file and a rename reloads it with its new title and trains; a save that
// breaks it keeps the running station and shows what is wrong, at its line and column.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "record/station_fields.h"
#include "record/station_file_writer.h"
#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

using Steady = std::chrono::steady_clock;
constexpr const char* kStation = "テスト駅.CSV";

// The program in the background, its standard error kept in a file the test reads.
class RunningProgram {
 public:
  RunningProgram(const std::vector<std::string>& args, const std::filesystem::path& folder)
      : said_(folder / "stderr.txt") {
    pid_ = fork();
    if (pid_ == 0) {
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
      unsetenv("QT_QPA_PLATFORM");
      const int fd = open(said_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fd, 2);
      std::vector<char*> argv;
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
  }
  ~RunningProgram() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  std::string said() const {
    std::ifstream in(said_);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  // Polls what the program said until `text` appears after `from`; the time it appeared.
  std::optional<Steady::time_point> waitFor(const std::string& text, std::size_t from,
                                            std::chrono::milliseconds deadline) const {
    const auto until = Steady::now() + deadline;
    while (Steady::now() < until) {
      if (said().find(text, from) != std::string::npos) return Steady::now();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
  }
  int wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return *status_;
  }

 private:
  std::filesystem::path said_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// As an editor saves: the whole file written beside, then renamed over the old one.
void saveThroughRename(const std::filesystem::path& folder, const StationRecord& record) {
  const auto file = folder / "駅ファイル" / kStation;
  const auto temporary = folder / "駅ファイル" / ".テスト駅.CSV.swp";
  writeFile(temporary, writeStationBytes(record));
  std::filesystem::rename(temporary, file);
}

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

TEST(WatchedStation, ASaveReloadsItAndABrokenSaveKeepsItWithTheFindingShown) {
  TempFolder folder;
  StationRecord record = SampleRecord();
  // Train 0 stands at x 420, in the open view, from 07:59:20 to 08:00:00.
  for (TrainEntry& t : record.trains) {
    t.spriteTop = 40;
    t.topSpeed = 1;
    t.startOffset = 700;
  }
  record.frontTop = 400;
  WriteStation(folder.path(), kStation, record, {}, 100);

  const auto snapshot = folder.path() / "snapshot.png";
  RunningProgram program(
      {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", TOVAREK2_BINARY, "--data",
       folder.path().string(), "--station", kStation, "--at", "07:59:25", "--watch", "--snapshot",
       snapshot.string(), "--quit-after", "20"},
      folder.path());
  ASSERT_TRUE(program.waitFor("watching " + std::string(kStation), 0, std::chrono::seconds(10)))
      << program.said();

  // A new title, and the trains run 30 pixels lower.
  StationRecord moved = record;
  moved.windowTitle = "新しい駅";
  for (TrainEntry& t : moved.trains) t.spriteTop = 70;
  std::size_t from = program.said().size();
  const auto saved = Steady::now();
  saveThroughRename(folder.path(), moved);
  const auto reloaded = program.waitFor("reloaded: \"新しい駅\"", from, std::chrono::seconds(5));
  ASSERT_TRUE(reloaded) << program.said();
  // How soon is a matter of the machine's load, so it is reported, not asserted: on a quiet
  // machine the reload shows about half a second after the save (300 ms of it the wait for
  // the save to settle).
  const auto latency = std::chrono::duration_cast<std::chrono::milliseconds>(*reloaded - saved);
  RecordProperty("reload_ms", std::to_string(latency.count()));
  std::cout << "reloaded " << latency.count() << " ms after the save\n";
  EXPECT_EQ(program.said().find("reloaded", program.said().find("reloaded", from) + 1),
            std::string::npos)
      << "one save, one reload";

  // Train 3's picture is named wrong: the load is refused at that value.
  StationRecord broken = moved;
  broken.windowTitle = "壊れた駅";
  broken.trains[3].pictureName = "ない絵";
  from = program.said().size();
  saveThroughRename(folder.path(), broken);
  const int value = valueNumber(TrainField::pictureName, 3);
  // The writer puts one value on each line.
  const std::string place =
      "駅ファイル/" + std::string(kStation) + ":" + std::to_string(value) + ":1: error:";
  ASSERT_TRUE(program.waitFor(place, from, std::chrono::seconds(5))) << program.said();
  EXPECT_NE(program.said().find("not reloaded", from), std::string::npos);

  ASSERT_EQ(program.wait(), 0) << program.said();
  QImage image(QString::fromStdString(snapshot.string()));
  ASSERT_FALSE(image.isNull());
  ASSERT_EQ(image.size(), QSize(909, 573));
  // The findings panel stands over the view below the trains; they run where they were
  // moved to.
  EXPECT_GT(countNear(image, QRect(0, 100, 909, 100), QColor(96, 16, 16), 6), 2000);
  const QColor sky = image.pixelColor(4, 80);
  const int lowered = countNear(image, QRect(0, 70, 909, 20), sky, 24);
  const int raised = countNear(image, QRect(0, 40, 909, 20), sky, 24);
  EXPECT_LE(lowered, 909 * 20 - 600) << "train 0 stands at its new height";
  EXPECT_EQ(raised, 909 * 20) << "and no longer where it stood";
  if (const char* keep = std::getenv("TOVAREK2_KEEP_SCREENSHOTS"))
    std::filesystem::copy_file(snapshot, std::filesystem::path(keep) / "snapshot-watch.png",
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
