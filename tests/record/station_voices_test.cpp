// The running station's voices by role: each found by its train, period or the board, each
// owner found by its voice, and the old station silenced voice by voice in the order its
// voices were made.
#include "record/station_voices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/fixtures.h"

namespace {

// voiceRoleName gives, for each VoiceRole, the record field name that voice plays, so messages and
// dumps can name a voice as the station file names its sound.
TEST(VoiceRoleName, NamesTheRecordFieldTheVoicePlays) {
  struct Case {
    VoiceRole role;
    const char* name;
  };
  const Case cases[] = {
      {VoiceRole::arrivalSound, "arrivalSound"},
      {VoiceRole::preDepartureSound, "preDepartureSound"},
      {VoiceRole::approachSound, "approachSound"},
      {VoiceRole::bellSound, "bellSound"},
      {VoiceRole::bellStopSound, "bellStopSound"},
      {VoiceRole::periodSound, "periodSound"},
      {VoiceRole::boardSound, "boardSound"},
  };
  for (const auto& c : cases) EXPECT_STREQ(voiceRoleName(c.role), c.name);
}

struct OwnerCase {
  const char* name;
  VoiceOwner owner;
};
// A train owner has period -1, a period owner has train -1, and the board has both -1. The order
// is relied on below, where made[1] is train 0's bell and made[5] is period 0's sound.
const OwnerCase kOwners[] = {
    {"train 0's arrival", {VoiceRole::arrivalSound, 0, -1}},
    {"train 0's bell", {VoiceRole::bellSound, 0, -1}},
    {"train 31's bell stop", {VoiceRole::bellStopSound, 31, -1}},
    {"train 17's approach", {VoiceRole::approachSound, 17, -1}},
    {"period 2", {VoiceRole::periodSound, -1, 2}},
    {"period 0", {VoiceRole::periodSound, -1, 0}},
    {"the board", {VoiceRole::boardSound, -1, -1}},
};

// Each owner gets its own voice from RecordingSound, registered with add. Every voice must then be
// found by its train and role, its period, or as the board, and ownerOf must give back the same
// owner.
TEST(StationVoices, EachVoiceIsFoundByItsRoleAndEachOwnerByItsVoice) {
  RecordingSound sound;
  StationVoices voices;
  auto samples = std::make_shared<const SampleData>();
  std::vector<VoiceId> made;
  for (const auto& c : kOwners) {
    made.push_back(sound.createVoice(samples));
    voices.add(c.owner, made.back());
  }
  for (std::size_t i = 0; i < std::size(kOwners); ++i) {
    const auto& c = kOwners[i];
    SCOPED_TRACE(c.name);
    const VoiceOwner& o = c.owner;
    // The train index is tested first, then the period, and the board is the owner with neither.
    const VoiceId found = o.train >= 0    ? voices.train(o.train, o.role)
                          : o.period >= 0 ? voices.period(o.period)
                                          : voices.board();
    EXPECT_EQ(found, made[i]);
    const VoiceOwner* owner = voices.ownerOf(made[i]);
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->role, o.role);
    EXPECT_EQ(owner->train, o.train);
    EXPECT_EQ(owner->period, o.period);
  }
  // Voices nobody made, and roles a train has not.
  EXPECT_EQ(voices.ownerOf(made.back() + 1), nullptr);
  // Train 1 was given no voice, periodSound is not a train role, -1 and kTrainCount are outside
  // the trains, and period 1 has none. Each gives kNoVoice rather than failing.
  EXPECT_EQ(voices.train(1, VoiceRole::arrivalSound), kNoVoice);
  EXPECT_EQ(voices.train(0, VoiceRole::periodSound), kNoVoice);
  EXPECT_EQ(voices.train(-1, VoiceRole::arrivalSound), kNoVoice);
  EXPECT_EQ(voices.train(kTrainCount, VoiceRole::arrivalSound), kNoVoice);
  EXPECT_EQ(voices.period(1), kNoVoice);
}

// Starts two voices, then checks that removeAll stops only the playing ones and then removes every
// voice. Stops come in the order the voices were made (made[1] before made[5]), not the order they
// started. Removes cover all voices in creation order, played or not. Afterwards ownerOf finds no
// owner for any of them.
TEST(StationVoices, TheOldStationFallsSilentVoiceByVoiceInTheOrderItsVoicesWereMade) {
  RecordingSound sound;
  StationVoices voices;
  auto samples = std::make_shared<const SampleData>();
  std::vector<VoiceId> made;
  for (const auto& c : kOwners) {
    made.push_back(sound.createVoice(samples));
    voices.add(c.owner, made.back());
  }
  sound.play(made[5], kPlayLooping);  // period 0's ambient sound
  sound.play(made[1], kPlayOnce);     // train 0's bell
  // Drops the calls made so far, so only the calls removeAll makes are compared.
  sound.calls.clear();

  voices.removeAll(sound);
  const std::vector<std::string> calls = sound.takeCalls();
  std::vector<std::string> expected = {"stop " + std::to_string(made[1]),
                                       "stop " + std::to_string(made[5])};
  for (VoiceId v : made) expected.push_back("remove " + std::to_string(v));
  EXPECT_EQ(calls, expected);
  for (VoiceId v : made) EXPECT_EQ(voices.ownerOf(v), nullptr) << v;
}

}  // namespace
