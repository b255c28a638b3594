// The real tovarek2 under its own Xvfb playing into a private PulseAudio server with a null
// sink, recorded from the sink's monitor with parec: the server is killed and started
// again, or starts only after the program, and the station is heard again within five
// seconds each time, with no window put over the boards.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

#include "child_process.h"
#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kStation = "テスト駅.CSV";
constexpr auto kSoundBackWithin = 5s;

bool found(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Everything the sound server and its clients share: one private folder, one socket, no
// autospawn of a server of the user's own.
struct SoundServerPlace {
  TempFolder folder;
  std::filesystem::path socket = folder.path() / "native";
  std::filesystem::path clientConfig = folder.path() / "client.conf";

  SoundServerPlace() { writeFile(clientConfig, "autospawn = no\n"); }
  ChildProcess::Environment clientEnvironment() const {
    return {{"PULSE_SERVER", "unix:" + socket.string()},
            {"PULSE_CLIENTCONFIG", clientConfig.string()}};
  }
};

class SoundServer {
 public:
  explicit SoundServer(const SoundServerPlace& place) : place_(place) {
    std::filesystem::remove(place.socket);
    ChildProcess::Environment env = place.clientEnvironment();
    env.push_back({"HOME", place.folder.path().string()});
    env.push_back({"XDG_RUNTIME_DIR", place.folder.path().string()});
    server_.emplace(
        std::vector<std::string>{
            "pulseaudio", "-n", "--daemonize=no", "--system=false", "--exit-idle-time=-1",
            "--use-pid-file=false", "--disable-shm=yes", "-L", "module-null-sink sink_name=station",
            "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + place.socket.string()},
        env, place.folder.path() / "server.log");
  }
  ~SoundServer() { kill(); }
  // The server answers a client.
  bool ready() const {
    std::string command;
    for (const auto& [name, value] : place_.clientEnvironment())
      command += name + "='" + value + "' ";
    return std::system((command + "timeout 5 pactl info >/dev/null 2>&1").c_str()) == 0;
  }
  void kill() {
    if (!server_) return;
    server_->signal(SIGKILL);  // as a crash does: no goodbye to the clients
    server_->waitFor(5s);
    server_.reset();
  }

 private:
  const SoundServerPlace& place_;
  std::optional<ChildProcess> server_;
};

// parec on the null sink's monitor, raw 16-bit stereo at 22050 Hz into a file.
class Recording {
 public:
  Recording(const SoundServerPlace& place, const std::filesystem::path& file) : file_(file) {
    recorder_.emplace(
        std::vector<std::string>{"parec", "--raw", "--device=station.monitor", "--format=s16le",
                                 "--rate=22050", "--channels=2", file.string()},
        place.clientEnvironment(), file.string() + ".log");
  }
  // Something louder than a whisper has been recorded.
  bool heard() const {
    std::ifstream in(file_, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    const auto* samples = reinterpret_cast<const std::int16_t*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size() / 2; ++i)
      if (std::abs(static_cast<int>(samples[i])) > 500) return true;
    return false;
  }

 private:
  std::filesystem::path file_;
  std::optional<ChildProcess> recorder_;
};

// How many windows of the display are mapped: the main window alone, when nothing covers it.
int mappedWindows(const std::string& display) {
  const std::string command =
      "for w in $(DISPLAY=" + display +
      " xwininfo -root -children | awk '/^ +0x/{print $1}'); do DISPLAY=" + display +
      " xwininfo -id $w | grep -c IsViewable; done | grep -c '^1$'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return -1;
  int n = -1;
  if (std::fscanf(pipe.get(), "%d", &n) != 1) return -1;
  return n;
}

struct SoundRun : ::testing::Test {
  SoundServerPlace place;
  TempFolder station;
  XServer x;
  std::filesystem::path output = station.path() / "output.txt";
  std::optional<ChildProcess> program;

  void SetUp() override {
    for (const char* p : {"pulseaudio", "parec", "pactl", "xwininfo"})
      if (!found(p)) GTEST_SKIP() << p << " is not installed (scripts/install-deps installs it)";
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    // The sample station's ambient sound of the morning plays all the time from 07:58.
    WriteStation(station.path(), kStation, SampleRecord(), {}, 500);
  }
  void startProgram() {
    ChildProcess::Environment env = place.clientEnvironment();
    env.push_back({"DISPLAY", x.display()});
    env.push_back({"QT_QPA_PLATFORM", "xcb"});
    env.push_back({"SDL_AUDIODRIVER", "pulseaudio"});
    env.push_back({"XDG_CONFIG_HOME", (station.path() / "config").string()});
    program.emplace(std::vector<std::string>{TOVAREK2_BINARY, "--data", station.path().string(),
                                             "--station", kStation, "--at", "07:58:40"},
                    env, output);
  }
  // How long the station took to be heard once the server answered.
  static void report(const char* server, std::chrono::steady_clock::time_point ready) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - ready).count();
    RecordProperty(
        std::string("heard_after_server_") + (server[0] == 'r' ? "restart" : "late_start"),
        std::to_string(seconds));
    std::cout << "heard " << seconds << " s after the " << server << " server answered\n";
  }
  std::string said() const {
    std::ifstream in(output);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
};

TEST_F(SoundRun, AfterTheServerIsKilledAndStartedAgainTheStationIsHeardWithinFiveSeconds) {
  auto server = std::make_unique<SoundServer>(place);
  ASSERT_TRUE(pollUntil(10s, [&] { return server->ready(); }));
  startProgram();
  {
    Recording before(place, station.path() / "before.raw");
    ASSERT_TRUE(pollUntil(15s, [&] { return before.heard(); })) << "never heard: " << said();
    server->kill();
  }
  ASSERT_TRUE(pollUntil(5s, [&] { return said().find("lost") != std::string::npos; })) << said();
  server = std::make_unique<SoundServer>(place);
  ASSERT_TRUE(pollUntil(10s, [&] { return server->ready(); }));
  Recording after(place, station.path() / "after.raw");
  const auto ready = std::chrono::steady_clock::now();
  EXPECT_TRUE(pollUntil(kSoundBackWithin, [&] { return after.heard(); })) << said();
  report("restarted", ready);
  EXPECT_TRUE(program->running()) << said();
  EXPECT_EQ(mappedWindows(x.display()), 1) << "a window over the boards";
}

TEST_F(SoundRun, AServerThatStartsAfterTheProgramIsHeardWithinFiveSeconds) {
  startProgram();
  ASSERT_TRUE(pollUntil(20s, [&] { return said().find("音が出せません") != std::string::npos; }))
      << said();
  SoundServer server(place);
  ASSERT_TRUE(pollUntil(10s, [&] { return server.ready(); }));
  Recording recording(place, station.path() / "late.raw");
  const auto ready = std::chrono::steady_clock::now();
  EXPECT_TRUE(pollUntil(kSoundBackWithin, [&] { return recording.heard(); })) << said();
  report("late", ready);
  EXPECT_TRUE(program->running()) << said();
  EXPECT_EQ(mappedWindows(x.display()), 1) << "a window over the boards";
}

}  // namespace
