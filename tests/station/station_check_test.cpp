#include "station/station_check.h"

#include <gtest/gtest.h>

#include "platform/program_folder.h"
#include "record/station_file_writer.h"
#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

// The findings whose message contains `part`.
int countFindings(const std::vector<StationFinding>& f, const std::string& part, bool error) {
  int n = 0;
  for (const auto& x : f)
    if (x.error == error && x.message.find(part) != std::string::npos) ++n;
  return n;
}

}  // namespace

TEST(StationCheck, ATidyStationHasNoFindings) {
  TempFolder folder;
  WriteStation(folder.path(), "a.CSV", SampleRecord());
  const auto findings = CheckStation(ProgramFolder(folder.path()), "a.CSV");
  for (const auto& f : findings) ADD_FAILURE() << f.line();
  EXPECT_TRUE(StationWouldLoad(findings));
}

TEST(StationCheck, ReportsEveryMissingFileNotJustTheFirst) {
  TempFolder folder;
  WriteStation(folder.path(), "a.CSV", SampleRecord(),
               {"駅サウンド/arrive.wav", "駅素材/train1.bmp", "駅素材/night.bmp", "案内.wav"});
  const auto findings = CheckStation(ProgramFolder(folder.path()), "a.CSV");
  EXPECT_FALSE(StationWouldLoad(findings));
  EXPECT_EQ(countFindings(findings, "train 0 arrivalSound, value", true), 1);
  EXPECT_EQ(countFindings(findings, "arrivalSound", true), 32);  // every value naming it
  EXPECT_EQ(countFindings(findings, "train 1 pictureName", true), 1);
  EXPECT_EQ(countFindings(findings, "period 2 periodPicture", true), 1);
  EXPECT_EQ(countFindings(findings, "案内.wav", true), 1);
}

TEST(StationCheck, WarnsAboutValuesThatLoadButMisbehave) {
  struct Case {
    const char* what;
    void (*edit)(StationRecord&);
    const char* expected;
  };
  const Case cases[] = {
      {"past midnight", [](StationRecord& r) { r.trains[3].departureTime.hours = 24; },
       "train 3 departureTime hours"},
      {"fractional second", [](StationRecord& r) { r.trains[3].arrivalTime.seconds = 0.5; },
       "not a whole second"},
      {"fractional minute", [](StationRecord& r) { r.trains[3].entryTime.minutes += 0.01; },
       "not a whole second"},
      {"short run-in",
       [](StationRecord& r) {
         r.trains[2].entryTime = r.trains[2].arrivalTime;
         r.trains[2].entryTime.seconds -= 6;
       },
       "less than 7 seconds"},
      {"arrives before it enters",
       [](StationRecord& r) {
         r.trains[2].arrivalTime = r.trains[2].entryTime;
         r.trains[2].arrivalTime.seconds -= 10;
       },
       "the train arrives before it enters"},
      {"departs before it arrives",
       [](StationRecord& r) {
         r.trains[3].departureTime = r.trains[3].arrivalTime;
         r.trains[3].departureTime.seconds -= 5;
       },
       "the train departs before it arrives"},
      {"never sent home",
       [](StationRecord& r) {
         r.trains[7].departureTime = {23, 58, 29};
       },
       "never sent home"},
      {"odd open flag", [](StationRecord& r) { r.trains[1].hasOpenPicture = 2; },
       "hasOpenPicture is 2"},
      {"doors without picture", [](StationRecord& r) { r.trains[1].doorsOpen = 1; },
       "doors stay shut"},
      {"periods out of order", [](StationRecord& r) { r.periods[1].periodStart.hours = 4; },
       "out of order"},
      {"board out of order", [](StationRecord& r) { r.trains[9].departureTime.hours = 7; },
       "board's departures are out of order"},
      {"narrow bitmap", [](StationRecord& r) { r.trains[0].spriteWidth = 80; }, "less than twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    StationRecord r = SampleRecord();
    WriteStation(folder.path(), "a.CSV", r);  // the files of the tidy station
    c.edit(r);
    WriteStation(folder.path(), "a.CSV", r);
    const auto findings = CheckStation(ProgramFolder(folder.path()), "a.CSV");
    EXPECT_EQ(countFindings(findings, c.expected, false), 1);
    EXPECT_TRUE(StationWouldLoad(findings));
  }
}

TEST(StationCheck, AnOverflowDoesNotHideTheMissingFiles) {
  TempFolder folder;
  StationRecord r = SampleRecord();
  WriteStation(folder.path(), "a.CSV", r, {"front.bmp"});
  r.trains[4].approachOffset = 30000;
  std::string bytes = WriteStationBytes(r);
  const auto at = bytes.find("\r\n30000\r\n");
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at + 2, 5, "40000");
  writeFile(folder.path() / "駅ファイル" / "a.CSV", bytes);
  const auto findings = CheckStation(ProgramFolder(folder.path()), "a.CSV");
  std::string all;
  for (const auto& f : findings) all += f.line() + "\n";
  EXPECT_EQ(countFindings(findings, "train 4 approachOffset", true), 1) << all;
  EXPECT_EQ(countFindings(findings, "front.bmp", true), 1) << all;
}

TEST(StationCheck, TextInANumberPositionAndAShortFile) {
  TempFolder folder;
  WriteStation(folder.path(), "a.CSV", SampleRecord());
  writeFile(folder.path() / "駅ファイル" / "short.CSV", "\"x\",\"y\",abc,1,2\r\n");
  const auto findings = CheckStation(ProgramFolder(folder.path()), "short.CSV");
  EXPECT_FALSE(StationWouldLoad(findings));
  EXPECT_EQ(countFindings(findings, "5 values", true), 1);
  EXPECT_EQ(CheckStation(ProgramFolder(folder.path()), "gone.CSV").size(), 1u);
}

// A sound that loads but will not sound as meant is named with its file and every value
// that names it; the station still loads.
TEST(StationCheck, EmptyAndCutSoundsAreWarnedAbout) {
  struct Case {
    const char* name;
    std::string dataChunk;  // "data", its declared size, the bytes that are there
    const char* expected;
  };
  const auto le32 = [](std::uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
    return s;
  };
  const Case cases[] = {
      {"empty", "data" + le32(0), "the sound is empty"},
      {"cut", "data" + le32(4 * 2205) + std::string(4 * 100, '\1'), "the sound is cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteStation(folder.path(), "a.CSV", SampleRecord());
    const std::string fmt = std::string("fmt ") + le32(16) + std::string("\x01\x00\x02\x00", 4) +
                            le32(22050) + le32(22050 * 4) + std::string("\x04\x00\x10\x00", 4);
    const std::string body = "WAVE" + fmt + c.dataChunk;
    writeFile(folder.path() / "駅サウンド" / "arrive.wav", "RIFF" + le32(body.size()) + body);
    const auto findings = CheckStation(ProgramFolder(folder.path()), "a.CSV");
    EXPECT_TRUE(StationWouldLoad(findings));
    EXPECT_EQ(countFindings(findings, c.expected, false), 32);  // every train names it
    EXPECT_EQ(countFindings(findings, "arrive.wav: ", false), 32);
    EXPECT_EQ(countFindings(findings, "train 5 arrivalSound, value", false), 1);
  }
}

// A tiny bitmap that claims 16384 x 16384 pixels: the checker and the load both refuse it
// before anything is allocated, naming the file, its size and the value that names it.
TEST(StationCheck, AHugePictureIsRefusedNamingTheFileAndTheValue) {
  const auto le = [](std::uint32_t v, int bytes) {
    std::string s(bytes, '\0');
    for (int i = 0; i < bytes; ++i) s[i] = static_cast<char>(v >> (8 * i));
    return s;
  };
  std::string info = le(40, 4) + le(16384, 4) + le(16384, 4) + le(1, 2) + le(8, 2) +
                     le(1 /* RLE8 */, 4) + le(4, 4) + le(0, 4) + le(0, 4) + le(2, 4) + le(0, 4);
  const std::string palette = le(0, 4) + le(0xFFFFFF, 4);
  const std::string pixels = std::string("\0\1", 2);  // end of bitmap
  const std::uint32_t offset = 14 + 40 + 8;
  const std::string bmp =
      "BM" + le(offset + 2, 4) + le(0, 4) + le(offset, 4) + info + palette + pixels;
  TempFolder folder;
  WriteStation(folder.path(), "a.CSV", SampleRecord());
  writeFile(folder.path() / "駅素材" / "train1.bmp", bmp);

  const auto findings = CheckStation(ProgramFolder(folder.path()), "a.CSV");
  EXPECT_FALSE(StationWouldLoad(findings));
  int named = 0;
  for (const auto& f : findings)
    if (f.error && f.message.find("train 1 pictureName") != std::string::npos) {
      ++named;
      EXPECT_NE(f.message.find("train1.bmp"), std::string::npos) << f.message;
      EXPECT_NE(f.message.find("16384"), std::string::npos) << f.message;
    }
  EXPECT_EQ(named, 1);

  TestWindow w;
  WriteStation(w.folder.path(), "a.CSV", SampleRecord());
  writeFile(w.folder.path() / "駅素材" / "train1.bmp", bmp);
  const auto error = w.main->loadStation("a.CSV");
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("train1.bmp"), std::string::npos) << *error;
  EXPECT_NE(error->find("16384"), std::string::npos) << *error;
  EXPECT_NE(error->find("pictureName, value"), std::string::npos) << *error;
}
