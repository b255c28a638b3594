// A station that leaves places unused: an empty name draws no picture and plays no sound,
// and the load asks for no file for it.
#include <gtest/gtest.h>

#include <algorithm>

#include "station/test_window.h"
#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

// The files an empty name would have stood for, were it read as a name.
const std::set<std::string> kEmptyNames = {"駅素材/.bmp", "駅素材/開.bmp", "駅サウンド/.wav"};

struct SmallStation : TestWindow {
  bool load(const std::string& name) {
    Tovarek2Testing::startupWindow(*main).選択_Click(name);
    return main->Form_Load();
  }
  int liveVoices() const {
    return static_cast<int>(std::count_if(sound.voices.begin(), sound.voices.end(),
                                          [](const auto& v) { return !v.removed; }));
  }
};

}  // namespace

TEST(UnusedPlaces, EightTrainsOnOneBoardAndThreeEmptyBoardsLoad) {
  SmallStation s;
  WriteStation(s.folder.path(), "full.CSV", SampleRecord());
  WriteStation(s.folder.path(), "small.CSV", SmallStationRecord(), kEmptyNames);
  s.clock.set(8, 5, 0);
  // After a full station, so that what it showed must go.
  ASSERT_TRUE(s.load("full.CSV"));
  ASSERT_TRUE(s.load("small.CSV")) << (s.windows.errors().empty() ? "" : s.windows.errors().back());
  const Tovarek2& m = *s.main;
  EXPECT_EQ(m.title(), "小駅");
  // Five voices for each of board 0's trains, the three periods and the board sound.
  EXPECT_EQ(s.liveVoices(), 8 * 5 + 3 + 1);
  EXPECT_EQ(m.voices().train(8, VoiceRole::arrivalSound), kNoVoice);
  EXPECT_NE(m.voices().train(7, VoiceRole::arrivalSound), kNoVoice);
  for (int k : {8, 20, 31}) {
    SCOPED_TRACE(k);
    const PictureElement& train = m.view().Picture1(k + 7);
    EXPECT_FALSE(train.surface);
    EXPECT_EQ(train.picturePath, "");
  }
  EXPECT_TRUE(m.view().Picture1(3).surface);  // train 0 is there
  for (int e : {7, 8, 9, 10, 39, 40}) {
    SCOPED_TRACE(e);
    EXPECT_FALSE(m.view().Picture1(e).surface);  // no overlay
  }
  EXPECT_TRUE(m.boards().Picture5()[0].picture);
  EXPECT_FALSE(m.boards().Picture5()[8].picture);  // board 1's first row
  EXPECT_FALSE(m.boards().Picture7()[0].picture);  // board 2's first row
  EXPECT_EQ(m.boards().Text2()[1].text, "");
}
