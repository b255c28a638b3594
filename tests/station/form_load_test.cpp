/*
 * Writes sample stations into a temporary folder, chooses one through the startup window's 選択
 * handler and runs Form_Load, then checks the voices, pictures, boards, title and window state
 * that result. LoadedStation extends TestWindow with helpers to write a station file, leaving out
 * chosen asset files, to load it, and to read back the voices the sound output recorded. The other
 * tests cover a failing first load, which must report one error naming the file or field and end
 * the program with status 1. They also cover a failed reload that must leave the running station
 * as it was, a reload that silences the old station, and an empty .wav.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "station/test_window.h"
#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

// One voice of the running station: the id the sound output gave it and whose it is.
struct MadeVoice {
  VoiceId voice;
  VoiceOwner owner;
};

struct LoadedStation : TestWindow {
  void write(const std::string& name, const StationRecord& r,
             const std::set<std::string>& skip = {}) {
    // Files named in `skip` are left unwritten, so a load fails on exactly those assets.
    WriteStation(folder.path(), name, r, skip);
  }
  bool load(const std::string& name) {
    // Form_Load reads the name chosen here, so a choice must come before each load.
    Tovarek2Testing::startupWindow(*main).選択_Click(name);
    return main->Form_Load();
  }
  int liveVoices() const {
    // Counts the voices the sound output still holds; voices the station has removed drop out.
    return static_cast<int>(std::count_if(sound.voices.begin(), sound.voices.end(),
                                          [](const auto& v) { return !v.removed; }));
  }
  // The running station's voices in the order the load made them.
  std::vector<MadeVoice> madeVoices() const {
    std::vector<MadeVoice> out;
    // Ids are dense from 0 in creation order, so walking them in order gives the load's order; ids
    // the station no longer owns are skipped.
    for (std::size_t id = 0; id < sound.voices.size(); ++id) {
      const VoiceId voice = static_cast<VoiceId>(id);
      if (const VoiceOwner* owner = main->voices().ownerOf(voice)) out.push_back({voice, *owner});
    }
    return out;
  }
  VoiceId voice(int k, VoiceRole role) const { return main->voices().train(k, role); }
  const PictureElement& Picture1(int e) const { return main->view().Picture1(e); }
};

}  // namespace

TEST(FormLoad, LoadsEverySoundAndPictureAndShowsTheWindow) {
  LoadedStation s;
  s.write("a.CSV", SampleRecord("南町"));
  s.clock.set(7, 0, 0);
  ASSERT_TRUE(s.load("a.CSV"));
  const Tovarek2& m = *s.main;
  EXPECT_EQ(m.title(), "南町");
  EXPECT_EQ(m.windowState(WindowId::Tovarek2), WindowState::Shown);
  // 164 voices: arrival and pre-departure for trains 0 to 15 (32), their approach sounds (16), the
  // same 48 for trains 16 to 31, three periods, the board, then 64 bell voices, two per train.
  EXPECT_EQ(s.liveVoices(), 164);
  const std::vector<MadeVoice> made = s.madeVoices();
  ASSERT_EQ(made.size(), 164u);
  // Voices are made arrival, pre-departure per train of boards 0 and 1, then their
  // approach sounds, then the same for boards 2 and 3, the periods, the board, the bells.
  EXPECT_STREQ(voiceRoleName(made[0].owner.role), "arrivalSound");
  EXPECT_STREQ(voiceRoleName(made[1].owner.role), "preDepartureSound");
  EXPECT_EQ(made[32].owner.train, 0);
  EXPECT_STREQ(voiceRoleName(made[32].owner.role), "approachSound");
  // Index 48 is the first voice of boards 2 and 3: 32 plus 16 voices come before it.
  EXPECT_EQ(made[48].owner.train, 16);
  EXPECT_EQ(made[96].owner.period, 0);
  EXPECT_STREQ(voiceRoleName(made[99].owner.role), "boardSound");
  EXPECT_STREQ(voiceRoleName(made[163].owner.role), "bellStopSound");
  EXPECT_EQ(made[163].owner.train, 31);
  // One file, one decoding: every arrival voice shares its samples.
  EXPECT_EQ(s.sound.voices[s.voice(0, VoiceRole::arrivalSound)].sound,
            s.sound.voices[s.voice(31, VoiceRole::arrivalSound)].sound);
  // A different file decodes into samples of its own.
  EXPECT_NE(s.sound.voices[s.voice(0, VoiceRole::arrivalSound)].sound,
            s.sound.voices[s.voice(0, VoiceRole::preDepartureSound)].sound);
  // Pictures: front, period 0 whatever the time, closed trains, rows, door paths.
  EXPECT_EQ(s.Picture1(1).picturePath, "front.bmp");
  // The clock stands at 07:00, yet period 0's picture is the one loaded.
  EXPECT_EQ(s.Picture1(2).picturePath, "駅素材/morning.bmp");
  EXPECT_EQ(s.Picture1(8).picturePath, "駅素材/overlay0.bmp");
  EXPECT_EQ(s.Picture1(7).picturePath, "駅素材/overlay4.bmp");
  EXPECT_EQ(s.Picture1(9).sizedWidth, 1600);
  EXPECT_EQ(m.boards().Picture5()[2].picturePath, "駅素材/type2.bmp");
  EXPECT_EQ(m.boards().Picture7()[0].picturePath, "駅素材/type1.bmp");  // train 16
  EXPECT_EQ(m.record().trains[0].openPicture, "駅素材/train0開.bmp");
  EXPECT_EQ(m.record().trains[1].openPicture, "");
  EXPECT_EQ(m.record().trains[1].closedPicture, "駅素材/train1.bmp");
  // Before any departure the boards show their first four trains.
  EXPECT_EQ(m.boards().Text2()[1].text, "2番線");
  EXPECT_EQ(m.boards().Text1()[0].text, "08");
  EXPECT_EQ(m.boards().Text1()[1].text, "00");
  EXPECT_EQ(m.boards().Text3()[0].text, "終点0");
  EXPECT_TRUE(s.windows.errors().empty());
}

TEST(FormLoad, FailuresNameTheFileAndTheValue) {
  struct Case {
    const char* what;
    std::set<std::string> skip;
    void (*edit)(StationRecord&);
    const char* expected;  // part of the message
  };
  const Case cases[] = {
      {"missing arrival sound", {"駅サウンド/arrive.wav"}, nullptr, "train 0 arrivalSound"},
      {"missing board sound", {"案内.wav"}, nullptr, "案内.wav"},
      {"missing open picture", {"駅素材/train2開.bmp"}, nullptr, "train 2 pictureName"},
      {"missing night picture", {"駅素材/night.bmp"}, nullptr, "period 2 periodPicture"},
      {"missing type picture", {"駅素材/type1.bmp"}, nullptr, "train 1 rowPictureName"},
      {"name leaving the folder",
       {},
       [](StationRecord& r) { r.trains[5].bellSound = "..\\..\\..\\etc\\passwd"; },
       "train 5 bellSound"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadedStation s;
    StationRecord r = SampleRecord();
    if (c.edit) c.edit(r);
    s.write("a.CSV", r, c.skip);
    // The whole record is written; only the skipped file or the edited field makes the load fail.
    EXPECT_FALSE(s.load("a.CSV"));
    ASSERT_EQ(s.windows.errors().size(), 1u);
    // The message must contain the train index and field name, or the file name for assets outside
    // the train list.
    EXPECT_NE(s.windows.errors()[0].find(c.expected), std::string::npos) << s.windows.errors()[0];
    // A first load that fails ends the program before the window is shown.
    EXPECT_EQ(s.windows.endStatus(), std::vector<int>{1});
    EXPECT_EQ(s.main->windowState(WindowId::Tovarek2), WindowState::Unloaded);
    // No voice made before the failure is left live.
    EXPECT_EQ(s.liveVoices(), 0);
  }
}

TEST(FormLoad, NoFileChosenFailsTheLoad) {
  LoadedStation s;
  EXPECT_FALSE(s.main->Form_Load());
  ASSERT_EQ(s.windows.errors().size(), 1u);
  EXPECT_EQ(s.windows.endStatus(), std::vector<int>{1});
}

TEST(FormLoad, AFailedReloadLeavesTheRunningStationUntouched) {
  LoadedStation s;
  s.write("a.CSV", SampleRecord("一番駅"));
  StationRecord b = SampleRecord("二番駅");
  // Train 3's picture points at a file the write below leaves out.
  b.trains[3].pictureName = "gone";
  s.write("b.CSV", b, {"駅素材/gone.bmp"});
  ASSERT_TRUE(s.load("a.CSV"));
  const auto voices = s.madeVoices().size();
  // The count and the first id are kept to show that the old voices are the same ones, not remade.
  const auto firstVoice = s.madeVoices()[0].voice;
  EXPECT_FALSE(s.load("b.CSV"));
  EXPECT_EQ(s.main->title(), "一番駅");
  EXPECT_EQ(s.main->record().windowTitle, "一番駅");
  EXPECT_EQ(s.madeVoices().size(), voices);
  EXPECT_EQ(s.madeVoices()[0].voice, firstVoice);
  EXPECT_EQ(s.liveVoices(), 164);
  EXPECT_TRUE(s.windows.endStatus().empty());
  EXPECT_EQ(s.main->loadedStation(), "a.CSV");
}

TEST(FormLoad, AReloadSilencesTheOldStationAndTakesTheNewOne) {
  LoadedStation s;
  StationRecord a = SampleRecord("一番駅");
  a.trains[4].hasOpenPicture = 1;
  StationRecord b = SampleRecord("二番駅");
  b.trains[4].hasOpenPicture = 2;  // neither 0 nor 1: no open picture, not the old one
  b.boardTitle[0] = "5番線";
  s.write("a.CSV", a);
  s.write("b.CSV", b);
  ASSERT_TRUE(s.load("a.CSV"));
  EXPECT_EQ(s.main->record().trains[4].openPicture, "駅素材/train0開.bmp");
  const VoiceId oldPeriod = s.main->voices().period(0);
  // The old station's period sound is set looping and the record cleared, so the first call after
  // the reload is whatever the reload does to it.
  s.sound.play(oldPeriod, kPlayLooping);
  s.sound.calls.clear();
  ASSERT_TRUE(s.load("b.CSV"));
  EXPECT_EQ(s.main->title(), "二番駅");
  EXPECT_EQ(s.main->boards().Text2()[0].text, "5番線");
  EXPECT_EQ(s.main->record().trains[4].openPicture, "");
  EXPECT_EQ(s.main->record().trains[4].closedPicture, "駅素材/train0.bmp");
  EXPECT_FALSE(s.sound.isPlaying(oldPeriod));
  EXPECT_EQ(s.liveVoices(), 164);
  ASSERT_FALSE(s.sound.calls.empty());
  // The old period is stopped before any other sound call is made.
  EXPECT_EQ(s.sound.calls[0].op, "stop");
  EXPECT_EQ(s.sound.calls[0].voice, oldPeriod);
}

// A .wav file of no bytes at all is an empty sound: the station loads and it plays silence.
TEST(FormLoad, AnEmptySoundFileLoadsAsSilence) {
  LoadedStation s;
  s.write("a.CSV", SampleRecord());
  // Overwrites the bell sound the station write produced with a file of no bytes.
  writeFile(s.folder.path() / "駅サウンド" / "bell.wav", "");
  ASSERT_TRUE(s.load("a.CSV")) << (s.windows.errors().empty() ? "" : s.windows.errors().back());
  const VoiceId bell = s.voice(3, VoiceRole::bellSound);
  ASSERT_NE(bell, kNoVoice);
  EXPECT_EQ(s.sound.voices[bell].sound->frames(), 0u);
}
