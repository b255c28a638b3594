// The real tovarek2 under its own Xvfb when the session ends under it: a signal, or the X
// server gone. What the person set (the window's size and place) is saved either way.
#include <gtest/gtest.h>
#include <signal.h>

#include <QRect>
#include <QSettings>
#include <fstream>
#include <iterator>

#include "child_process.h"
#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kStation = "テスト駅.CSV";
const QRect kPlace(50, 60, 700, 480);

struct Session {
  QRect place = kPlace;  // what the settings file says at the start
  TempFolder folder;
  XServer x;
  std::filesystem::path ini = folder.path() / "config" / "Tovarek2" / "tovarek2.ini";
  std::filesystem::path output = folder.path() / "output.txt";
  std::optional<ChildProcess> program;

  // The program boards the station in a window placed where the settings file says; once it
  // has boarded, the file is taken away, so whatever is there at the end was saved then.
  void start() {
    WriteStation(folder.path(), kStation, SampleRecord(), {}, 500);
    {
      QSettings settings(QString::fromStdString(ini.string()), QSettings::IniFormat);
      settings.setValue("window/geometry", place);
    }
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    program.emplace(std::vector<std::string>{TOVAREK2_BINARY, "--data", folder.path().string(),
                                             "--station", kStation},
                    ChildProcess::Environment{{"DISPLAY", x.display()},
                                              {"QT_QPA_PLATFORM", "xcb"},
                                              {"SDL_AUDIODRIVER", "dummy"},
                                              {"XDG_CONFIG_HOME", (folder.path() / "config")}},
                    output);
    ASSERT_TRUE(pollUntil(20s, [this] { return said().find("lastStation") != std::string::npos; }))
        << "the station was never boarded: " << said(output);
    std::this_thread::sleep_for(500ms);  // the window mapped and placed; no time of day waited on
    std::filesystem::remove(ini);
  }
  std::string said(const std::filesystem::path& file) const {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  std::string said() const { return said(ini); }
  QRect savedPlace() const {
    return QSettings(QString::fromStdString(ini.string()), QSettings::IniFormat)
        .value("window/geometry")
        .toRect();
  }
};

TEST(SessionEnd, EachEndingSignalSavesTheWindowAndEndsWithZero) {
  const std::pair<const char*, int> endings[] = {
      {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}};
  for (const auto& [name, number] : endings) {
    SCOPED_TRACE(name);
    Session s;
    s.start();
    if (HasFatalFailure()) return;
    s.program->signal(number);
    EXPECT_EQ(s.program->waitFor(15s), std::optional<int>(0)) << s.said(s.output);
    EXPECT_EQ(s.savedPlace(), kPlace) << s.said();
  }
}

// A damaged settings file asks for 99999 pixels: the window opens no larger than the
// 1280 x 1024 screen, and that is what is saved.
TEST(SessionEnd, AWindowOf99999PixelsOpensNoLargerThanTheScreen) {
  Session s;
  s.place = QRect(0, 0, 99999, 99999);
  s.start();
  if (HasFatalFailure()) return;
  s.program->signal(SIGTERM);
  EXPECT_EQ(s.program->waitFor(15s), std::optional<int>(0)) << s.said(s.output);
  const QRect saved = s.savedPlace();
  EXPECT_TRUE(QRect(0, 0, 1280, 1024).contains(saved))
      << saved.x() << "," << saved.y() << " " << saved.width() << "x" << saved.height();
  EXPECT_GE(saved.width(), 640) << "still a real window";
}

TEST(SessionEnd, ALostDisplayIsNamedSavedAndEndsWithOne) {
  Session s;
  s.start();
  if (HasFatalFailure()) return;
  s.x.kill();
  EXPECT_EQ(s.program->waitFor(15s), std::optional<int>(1));
  const std::string output = s.said(s.output);
  EXPECT_NE(output.find("the display " + s.x.display() + " is gone"), std::string::npos) << output;
  EXPECT_EQ(s.savedPlace(), kPlace) << s.said();
}

}  // namespace
