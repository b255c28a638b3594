#include "gui/sound_device_keeper.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace std::chrono_literals;

// A sound device that is missing until the test lets it be opened (SDL's dummy driver
// then), on a clock the test moves.
struct Bench {
  std::chrono::steady_clock::time_point now{};
  bool available = false;
  int tries = 0;
  std::int64_t framesRendered = 0;
  std::vector<std::string> news;
  SoundDeviceKeeper keeper{[this](std::int16_t*, int frames) { framesRendered += frames; },
                           [this](const std::string& n) { news.push_back(n); },
                           [this](std::string* error) -> std::unique_ptr<SdlAudioDevice> {
                             ++tries;
                             if (!available) {
                               *error = "no sound: the server is not there";
                               return nullptr;
                             }
                             ::setenv("SDL_AUDIODRIVER", "dummy", 1);
                             auto device = SdlAudioDevice::open([](std::int16_t*, int) {}, error);
                             ::unsetenv("SDL_AUDIODRIVER");
                             return device;
                           },
                           [this] { return now; }};
};

TEST(SoundDeviceKeeper, WithoutADeviceTheMixerRunsOnSilentlyAndTheDeviceIsTriedAgain) {
  Bench b;
  EXPECT_FALSE(b.keeper.start());
  EXPECT_EQ(b.keeper.problem(), "no sound: the server is not there");
  EXPECT_EQ(b.tries, 1);
  // Each check makes up the time gone by, to the frame, and tries once more.
  b.now += 1000ms;
  b.keeper.check();
  EXPECT_EQ(b.framesRendered, 22050);
  b.now += 2500ms;
  b.keeper.check();
  EXPECT_EQ(b.framesRendered, 22050 + 55125);
  EXPECT_EQ(b.tries, 3);
  EXPECT_FALSE(b.keeper.playing());
  EXPECT_TRUE(b.news.empty()) << "the first failure is the program's to say, once";
  // The device is back: it plays, and the mixer is left to it.
  b.available = true;
  b.now += 1000ms;
  b.keeper.check();
  EXPECT_TRUE(b.keeper.playing());
  EXPECT_TRUE(b.keeper.problem().empty());
  ASSERT_EQ(b.news.size(), 1u);
  EXPECT_EQ(b.news[0], "the sound is back (dummy)");
  const std::int64_t rendered = b.framesRendered;
  const int tries = b.tries;
  b.now += 1000ms;
  b.keeper.check();
  EXPECT_EQ(b.tries, tries) << "a device that plays is left alone";
  // Only the device's own thread renders now, never the keeper.
  EXPECT_LE(b.framesRendered - rendered, 22050 * 2);
}

TEST(SoundDeviceKeeper, ALongSilenceIsNotMadeUpForInFull) {
  Bench b;
  b.keeper.start();
  b.now += 8h;  // a night's sleep
  b.keeper.check();
  EXPECT_EQ(b.framesRendered, std::int64_t{60} * 22050);
  b.now += 1000ms;
  b.keeper.check();
  EXPECT_EQ(b.framesRendered, std::int64_t{61} * 22050);
}

}  // namespace
