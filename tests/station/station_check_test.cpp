/*
 * Tests checkStation, which reads a station file and the pictures and sounds it names from a
 * program folder and returns findings marked as errors, warnings or unused places, together with
 * stationWouldLoad, which judges those findings. Most tests write the tidy sample station into a
 * fresh TempFolder with WriteStation, spoil one value or file, then check the count, severity,
 * text, line and column of the findings. The helpers edit the station file's bytes line by line,
 * where each value ends in CRLF, and build wave and bitmap files by hand in little-endian order.
 * Two tests also load through a TestWindow, so the load must refuse what the checker refuses.
 */
#include "station/station_check.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/bmp_writer.h"
#include "platform/program_folder.h"
#include "record/station_fields.h"
#include "record/station_file_writer.h"
#include "station/test_window.h"
#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

// The findings whose message contains `part`.
int countFindings(const std::vector<StationFinding>& f, const std::string& part, bool error) {
  // A finding counts only when both its error flag and the text match, so a warning with the
  // expected text is not counted when `error` is true.
  int n = 0;
  for (const auto& x : f)
    if (x.error == error && x.message.find(part) != std::string::npos) ++n;
  return n;
}

}  // namespace

// Each finding is reported as its own failure with its printed line, so a failing run names every
// stray finding, not just a count.
TEST(StationCheck, ATidyStationHasNoFindings) {
  TempFolder folder;
  WriteStation(folder.path(), "a.CSV", SampleRecord());
  const auto findings = checkStation(ProgramFolder(folder.path()), "a.CSV");
  for (const auto& f : findings) ADD_FAILURE() << f.line();
  EXPECT_TRUE(stationWouldLoad(findings));
}

namespace {

// A value of a station file written one value a line, replaced by `text`.
std::string withValue(std::string bytes, int n, const std::string& text) {
  // Values are numbered from 1: the loop steps over n-1 CRLF ends, so for n = 3 `at` lands on the
  // start of the third line. n must name an existing line.
  std::size_t at = 0;
  for (int i = 1; i < n; ++i) at = bytes.find("\r\n", at) + 2;
  const std::size_t end = bytes.find("\r\n", at);
  // Only the text before the CRLF is replaced, so a `text` holding its own CRLF turns one value
  // into two.
  return bytes.replace(at, end - at, text);
}
std::string withoutValue(std::string bytes, int n) {
  std::size_t at = 0;
  for (int i = 1; i < n; ++i) at = bytes.find("\r\n", at) + 2;
  // Erases the line together with its CRLF, so every later value moves up one line.
  return bytes.erase(at, bytes.find("\r\n", at) + 2 - at);
}

// Little-endian, lowest byte first: 16 becomes the bytes 10 00 00 00.
std::string le32(std::uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
  return s;
}
// A 22050 Hz 16-bit stereo wave file with the given data chunk.
std::string waveWith(const std::string& dataChunk) {
  // The fmt chunk is 16 bytes: format 1, 2 channels, 22050 frames a second, 88200 bytes a second
  // and 4 bytes a frame (two 16-bit samples). The data chunk is appended as given, so a test can
  // declare more bytes than it supplies.
  const std::string fmt = std::string("fmt ") + le32(16) + std::string("\x01\x00\x02\x00", 4) +
                          le32(22050) + le32(22050 * 4) + std::string("\x04\x00\x10\x00", 4);
  const std::string body = "WAVE" + fmt + dataChunk;
  // The RIFF size counts everything after the size field: "WAVE", the fmt chunk and the data
  // chunk.
  return "RIFF" + le32(static_cast<std::uint32_t>(body.size())) + body;
}

// Train k's picture, 2w x h, as the tidy station draws it, with one pixel changed.
void writeTrainPicture(const std::filesystem::path& root, const std::string& name, int x, int y,
                       std::uint32_t rgb) {
  // The left 40 columns hold the picture's colour and the right 40 the mask, cleared to black
  // here. A change at (45, 3) lands in the mask, and its picture pixel is (5, 3), 40 columns to
  // the left; that is why a white mask pixel there is expected to report #3060C0 at (5, 3).
  Surface s(80, 20, 0x3060C0);
  for (int row = 0; row < 20; ++row)
    for (int col = 40; col < 80; ++col) s.row(row)[col] = 0;
  s.row(y)[x] = rgb;
  const auto bytes = writeBmp24(s);
  // Overwrites the file the tidy station wrote, so call this after WriteStation.
  writeFile(root / "駅素材" / name, std::string(bytes.begin(), bytes.end()));
}

// The station file's place below the program folder's root, where the spoiling code overwrites it.
const std::filesystem::path kStationFile = std::filesystem::path("駅ファイル") / "a.CSV";

// A broken station: the tidy one, its files written, then one thing spoilt.
struct BrokenStation {
  // The label SCOPED_TRACE shows for a failing case.
  const char* what;
  // Given an empty folder, writes the whole station, spoilt part included.
  void (*spoil)(const std::filesystem::path& root);
  int error;             // 1 an error, 0 a warning, -1 either
  int valueNumber;       // where the finding points: line valueNumber, column 1
  const char* names;     // the value's name as the finding gives it
  const char* expected;  // what the finding says
};

// The files are written for the unedited record first, so every picture and sound exists as the
// tidy station names them; only the station file is then rewritten from the edited record.
void writeTidy(const std::filesystem::path& root, void (*edit)(StationRecord&),
               const std::set<std::string>& skip = {}) {
  StationRecord r = SampleRecord();
  WriteStation(root, "a.CSV", r, skip);
  edit(r);
  writeFile(root / kStationFile, writeStationBytes(r));
}
// The unedited station file's bytes, which withValue and withoutValue splice.
std::string tidyBytes() {
  return writeStationBytes(SampleRecord());
}

// Each case must give exactly one finding; valueNumber gives the line of a field of a given train
// or period.
const BrokenStation kBrokenStations[] = {
    {"a file named by 32 values is missing",
     [](const auto& root) {
       // Train 0 and train 1 both name arrive.wav, so the single finding points at train 0's value
       // and mentions train 1.
       WriteStation(root, "a.CSV", SampleRecord(), {"駅サウンド/arrive.wav"});
     },
     1, valueNumber(TrainField::arrivalSound, 0), "train 0 arrivalSound",
     "also named by train 1 arrivalSound"},
    {"a value is missing",
     [](const auto& root) {
       WriteStation(root, "a.CSV", SampleRecord());
       // With value 7 removed the file holds 957 values; the error is expected at train 0's
       // departure seconds.
       writeFile(root / kStationFile, withoutValue(tidyBytes(), 7));
     },
     1, valueNumber(TrainField::departureSeconds, 0), "train 0 departureTime seconds",
     "ends after 957 values"},
    {"a value too many",
     [](const auto& root) {
       WriteStation(root, "a.CSV", SampleRecord());
       // Replacing value 7 with two empty values adds a line, so the file holds 959 values and the
       // warning is about text after the 958th.
       writeFile(root / kStationFile, withValue(tidyBytes(), 7, "\"\"\r\n\"\""));
     },
     0, valueNumber(TrainField::approachOffset, 0), "train 0 approachOffset",
     "text after the 958th value"},
    {"text after the last value",
     [](const auto& root) {
       WriteStation(root, "a.CSV", SampleRecord());
       writeFile(root / kStationFile, tidyBytes() + "\r\n\"extra\"\r\n");
     },
     0, 960, "", "text after the 958th value"},
    {"an MP3 under a .wav name",
     [](const auto& root) {
       WriteStation(root, "a.CSV", SampleRecord());
       // The error field is -1 for this case and the Ogg case, so either severity passes.
       writeFile(root / "駅サウンド" / "bell.wav", "ID3\x03" + std::string(400, '\x55'));
     },
     -1, valueNumber(TrainField::bellSound, 0), "train 0 bellSound", "is an MP3 sound"},
    {"an Ogg under a .wav name",
     [](const auto& root) {
       WriteStation(root, "a.CSV", SampleRecord());
       writeFile(root / "駅サウンド" / "bell.wav", "OggS" + std::string(400, '\0'));
     },
     -1, valueNumber(TrainField::bellSound, 0), "train 0 bellSound", "is an Ogg sound"},
    {"a text under a .wav name",
     [](const auto& root) {
       WriteStation(root, "a.CSV", SampleRecord());
       writeFile(root / "駅サウンド" / "bell.wav", "not a sound at all\n");
     },
     1, valueNumber(TrainField::bellSound, 0), "train 0 bellSound", "it is a text file"},
    {"a RIFF of another kind",
     [](const auto& root) {
       WriteStation(root, "a.CSV", SampleRecord());
       // The RIFF size of 4 covers only the kind "AVI ".
       writeFile(root / "駅サウンド" / "bell.wav", "RIFF" + le32(4) + "AVI ");
     },
     1, valueNumber(TrainField::bellSound, 0), "train 0 bellSound", "RIFF file of kind AVI"},
    {"an empty .wav",
     [](const auto& root) {
       WriteStation(root, "a.CSV", SampleRecord());
       writeFile(root / "駅サウンド" / "bell.wav", "");
     },
     0, valueNumber(TrainField::bellSound, 0), "train 0 bellSound", "the sound is empty"},
    {"a sound cut a frame short",
     [](const auto& root) {
       WriteStation(root, "a.CSV", SampleRecord());
       // The data chunk declares 4412 bytes, 1103 frames of 4 bytes, but holds 1102 frames; 1102 /
       // 22050 is about 0.05 s.
       writeFile(root / "駅サウンド" / "bell.wav",
                 waveWith("data" + le32(4 * 1103) + std::string(4 * 1102, '\1')));
     },
     0, valueNumber(TrainField::bellSound, 0), "train 0 bellSound",
     "declares 1103 frames but the file holds 1102 (0.05 s)"},
    {"a sound cut short",
     [](const auto& root) {
       WriteStation(root, "a.CSV", SampleRecord());
       // Declares 88200 bytes, 22050 frames or 1.00 s, and holds 2205 frames, 0.10 s.
       writeFile(root / "駅サウンド" / "bell.wav",
                 waveWith("data" + le32(4 * 22050) + std::string(4 * 2205, '\1')));
     },
     0, valueNumber(TrainField::bellSound, 0), "train 0 bellSound",
     "declares 1.00 s but the file holds 0.10 s"},
    {"a grey mask",
     [](const auto& root) {
       WriteStation(root, "a.CSV", SampleRecord());
       // A grey pixel in the mask half: the mask must be pure black and white.
       writeTrainPicture(root, "train1.bmp", 45, 3, 0x808080);
     },
     0, valueNumber(TrainField::pictureName, 1), "train 1 pictureName",
     "not pure black and white: at (45, 3) it is #808080"},
    {"a picture not black under the mask's white",
     [](const auto& root) {
       WriteStation(root, "a.CSV", SampleRecord());
       writeTrainPicture(root, "train1.bmp", 45, 3, 0xFFFFFF);
     },
     0, valueNumber(TrainField::pictureName, 1), "train 1 pictureName",
     "not black under the mask's white: at (5, 3) it is #3060C0"},
    {"a sprite taller than its picture",
     [](const auto& root) {
       // A sprite 30 pixels high against a picture 20 pixels high.
       writeTidy(root, [](StationRecord& r) { r.trains[1].spriteHeight = 30; });
     },
     0, valueNumber(TrainField::spriteHeight, 1), "train 1 spriteHeight",
     "spriteHeight 30 is taller than 駅素材/train1.bmp, which is 20 pixels high"},
    {"a sprite wider than half its picture",
     [](const auto& root) {
       // Twice 50 is 100, wider than the 80-pixel picture that writeTrainPicture models.
       writeTidy(root, [](StationRecord& r) { r.trains[1].spriteWidth = 50; });
     },
     0, valueNumber(TrainField::spriteWidth, 1), "train 1 spriteWidth", "less than twice"},
    {"topSpeed 0",
     [](const auto& root) { writeTidy(root, [](StationRecord& r) { r.trains[2].topSpeed = 0; }); },
     0, valueNumber(TrainField::topSpeed, 2), "train 2 topSpeed", "never leaves its home"},
    {"a fraction in an integer",
     [](const auto& root) {
       WriteStation(root, "a.CSV", SampleRecord());
       const int n = valueNumber(TrainField::approachOffset, 4);
       // The expected text says -10.5 reads as -10, the fraction dropped toward zero.
       writeFile(root / kStationFile, withValue(tidyBytes(), n, "-10.5"));
     },
     0, valueNumber(TrainField::approachOffset, 4), "train 4 approachOffset",
     "holds -10.5, a fraction where a whole number belongs; it reads as -10"},
    {"an integer out of range",
     [](const auto& root) {
       WriteStation(root, "a.CSV", SampleRecord());
       const int n = valueNumber(TrainField::approachOffset, 4);
       // 40000 does not fit in -32768..32767, which is an error, not a warning.
       writeFile(root / kStationFile, withValue(tidyBytes(), n, "40000"));
     },
     1, valueNumber(TrainField::approachOffset, 4), "train 4 approachOffset",
     "outside -32768..32767"},
    {"a word in a number",
     [](const auto& root) {
       WriteStation(root, "a.CSV", SampleRecord());
       const int n = valueNumber(TrainField::spriteTop, 6);
       // A word where a number belongs reads as 0 and gives only a warning.
       writeFile(root / kStationFile, withValue(tidyBytes(), n, "high"));
     },
     0, valueNumber(TrainField::spriteTop, 6), "train 6 spriteTop", "\"high\", which reads as 0"},
    {"a time printed as a clock shows it",
     [](const auto& root) {
       writeTidy(root, [](StationRecord& r) {
         r.trains[3].departureTime = r.trains[3].arrivalTime;
         // Arrival 08:29:20 minus 5 s makes departure 08:29:15; the finding points at the
         // departure's hours, the first of its three values.
         r.trains[3].departureTime.seconds -= 5;
       });
     },
     0, valueNumber(TrainField::departureHours, 3), "train 3 departureTime hours",
     "departureTime 08:29:15 is before arrivalTime 08:29:20"},
    {"a board's ring out of order",
     [](const auto& root) {
       writeTidy(root, [](StationRecord& r) {
         TrainEntry& t = r.trains[9];
         // Train 9 now departs at 07:12:00, earlier than train 8 before it in the ring at
         // 08:02:00.
         t.entryTime.hours = t.arrivalTime.hours = t.departureTime.hours = 7;
       });
     },
     0, valueNumber(TrainField::departureHours, 9), "train 9 departureTime hours",
     "train 9 departs at 07:12:00, before train 8 (08:02:00)"},
    {"a sound name leading out of the program folder",
     [](const auto& root) {
       // A relative name climbing above the program folder is an error.
       writeTidy(root, [](StationRecord& r) { r.trains[5].bellSound = "..\\..\\..\\etc\\passwd"; });
     },
     1, valueNumber(TrainField::bellSound, 5), "train 5 bellSound", "passwd"},
    {"a period picture left empty",
     [](const auto& root) {
       // An empty period picture is an error, while empty train picture names only count as unused
       // places.
       writeTidy(root, [](StationRecord& r) { r.periods[1].periodPicture = ""; });
     },
     1, valueNumber(PeriodField::periodPicture, 1), "period 1 periodPicture",
     "cannot do without this picture"},
};

}  // namespace

// Each broken station gives exactly one finding, pointing at the value by line and column
// and naming it as the field table does.
TEST(StationCheck, OneFindingPerCauseWithItsPlaceAndName) {
  // Each case gets a fresh TempFolder, so nothing carries over between cases.
  for (const BrokenStation& c : kBrokenStations) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    c.spoil(folder.path());
    const auto findings = checkStation(ProgramFolder(folder.path()), "a.CSV");
    std::string all;
    for (const auto& f : findings) all += f.line() + "\n";
    // ASSERT stops the case here, so findings[0] below always exists.
    ASSERT_EQ(findings.size(), 1u) << all;
    const StationFinding& f = findings[0];
    // A case marked -1 skips the severity check.
    if (c.error >= 0) {
      EXPECT_EQ(f.error, c.error == 1) << all;
    }
    EXPECT_EQ(f.atLine, c.valueNumber) << all;
    EXPECT_EQ(f.atColumn, 1) << all;
    EXPECT_NE(f.message.find(c.names), std::string::npos) << all;
    EXPECT_NE(f.message.find(c.expected), std::string::npos) << all;
    // rfind at position 0 is a starts-with test: the printed line must begin "error:
    // a.CSV:<line>:1: " or the warning form.
    EXPECT_EQ(f.line().rfind(std::string(f.error ? "error" : "warning") +
                                 ": a.CSV:" + std::to_string(c.valueNumber) + ":1: ",
                             0),
              0u)
        << all;
  }
}

TEST(StationCheck, WarnsAboutTimesThatLoadButMisbehave) {
  struct Case {
    const char* what;
    void (*edit)(StationRecord&);
    const char* expected;
  };
  // Each edit is expected to give exactly one warning with the expected text, and the station must
  // still load.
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
         // Entry 6 s before arrival, one second under the 7-second run-in the message names.
         r.trains[2].entryTime.seconds -= 6;
       },
       "less than 7 seconds"},
      {"arrives before it enters",
       [](StationRecord& r) {
         r.trains[2].arrivalTime = r.trains[2].entryTime;
         // Arrival set 10 s before entry.
         r.trains[2].arrivalTime.seconds -= 10;
       },
       "the train arrives before it enters"},
      {"never sent home",
       [](StationRecord& r) {
         // A departure this close to the end of the day is expected to draw the "never sent home"
         // warning.
         r.trains[7].departureTime = {23, 58, 29};
       },
       "never sent home"},
      {"odd open flag", [](StationRecord& r) { r.trains[1].hasOpenPicture = 2; },
       "hasOpenPicture is 2"},
      {"doors without picture", [](StationRecord& r) { r.trains[1].doorsOpen = 1; },
       "doors stay shut"},
      {"periods out of order", [](StationRecord& r) { r.periods[1].periodStart.hours = 4; },
       "out of order"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    writeTidy(folder.path(), c.edit);
    const auto findings = checkStation(ProgramFolder(folder.path()), "a.CSV");
    EXPECT_EQ(countFindings(findings, c.expected, false), 1);
    EXPECT_TRUE(stationWouldLoad(findings));
  }
}

// A board's ring may start in the middle of the day and turn over midnight once.
TEST(StationCheck, ARingThatStartsInTheEveningIsInOrder) {
  TempFolder folder;
  writeTidy(folder.path(), [](StationRecord& r) {
    for (int j = 0; j < 8; ++j) {
      // fmod wraps 24 to 0, so trains 8 to 15 depart at 21:30, 22:30, 23:30, 00:30 and so on to
      // 04:30, crossing midnight once.
      const double hour = std::fmod(21 + j, 24);  // 21:30 to 04:30
      r.trains[8 + j].departureTime = {hour, 30, 0};
      r.trains[8 + j].arrivalTime = {hour, 29, 20};
      r.trains[8 + j].entryTime = {hour, 28, 40};
    }
  });
  const auto findings = checkStation(ProgramFolder(folder.path()), "a.CSV");
  // Any finding at all fails the test, unused ones included.
  for (const auto& f : findings) ADD_FAILURE() << f.line();
}

// A small station leaves places unused: nothing is wrong, and the checker says what is
// unused, one line for each kind of place.
TEST(StationCheck, ListsTheUnusedPlaces) {
  TempFolder folder;
  // The three skipped paths are left unwritten.
  WriteStation(folder.path(), "a.CSV", SmallStationRecord(),
               {"駅素材/.bmp", "駅素材/開.bmp", "駅サウンド/.wav"});
  const auto findings = checkStation(ProgramFolder(folder.path()), "a.CSV");
  EXPECT_TRUE(stationWouldLoad(findings));
  std::string all;
  for (const auto& f : findings) all += f.line() + "\n";
  // Every finding must be of the unused kind, neither an error nor a warning.
  for (const auto& f : findings) EXPECT_TRUE(f.unused) << all;
  EXPECT_EQ(findings.size(), 8u) << all;  // five sounds, train and type pictures, overlays
  EXPECT_NE(all.find("unused: a.CSV:251:1: pictureName of trains 8-31 is empty: no picture is "
                     "drawn there"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("overlayPicture of overlays 0-5"), std::string::npos) << all;
}

TEST(StationCheck, AMissingStationFileIsOneError) {
  TempFolder folder;
  // Without the station file, the checker is expected to give one error and nothing else.
  const auto findings = checkStation(ProgramFolder(folder.path()), "gone.CSV");
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_TRUE(findings[0].error);
}

// A tiny bitmap that claims 16384 x 16384 pixels: the checker and the load both refuse it
// before anything is allocated, naming the file, its size and the value that names it.
TEST(StationCheck, AHugePictureIsRefusedNamingTheFileAndTheValue) {
  // The same little-endian writer as le32, with a chosen width of 2 or 4 bytes.
  const auto le = [](std::uint32_t v, int bytes) {
    std::string s(bytes, '\0');
    for (int i = 0; i < bytes; ++i) s[i] = static_cast<char>(v >> (8 * i));
    return s;
  };
  // The 40-byte info header: 16384 x 16384, 1 plane, 8 bits, compression 1, 4 bytes of pixel data
  // and 2 palette colours.
  std::string info = le(40, 4) + le(16384, 4) + le(16384, 4) + le(1, 2) + le(8, 2) +
                     le(1 /* RLE8 */, 4) + le(4, 4) + le(0, 4) + le(0, 4) + le(2, 4) + le(0, 4);
  const std::string palette = le(0, 4) + le(0xFFFFFF, 4);
  const std::string pixels = std::string("\0\1", 2);  // end of bitmap
  // 14-byte file header, 40-byte info header and two 4-byte palette entries.
  const std::uint32_t offset = 14 + 40 + 8;
  // The file size field is the pixel offset plus the 2 pixel bytes: 64 bytes in all.
  const std::string bmp =
      "BM" + le(offset + 2, 4) + le(0, 4) + le(offset, 4) + info + palette + pixels;
  TempFolder folder;
  WriteStation(folder.path(), "a.CSV", SampleRecord());
  writeFile(folder.path() / "駅素材" / "train1.bmp", bmp);

  const auto findings = checkStation(ProgramFolder(folder.path()), "a.CSV");
  // The refusal is an error, so the station would not load.
  EXPECT_FALSE(stationWouldLoad(findings));
  int named = 0;
  for (const auto& f : findings)
    if (f.error && f.message.find("train 1 pictureName") != std::string::npos) {
      ++named;
      EXPECT_NE(f.message.find("train1.bmp"), std::string::npos) << f.message;
      EXPECT_NE(f.message.find("16384"), std::string::npos) << f.message;
    }
  // Exactly one error names train 1's picture value, even though train 1 is named in both checks
  // below.
  EXPECT_EQ(named, 1);

  TestWindow w;
  WriteStation(w.folder.path(), "a.CSV", SampleRecord());
  writeFile(w.folder.path() / "駅素材" / "train1.bmp", bmp);
  // The load returns an error text instead of findings; it must name the same file, size and
  // value.
  const auto error = w.main->loadStation("a.CSV");
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("train1.bmp"), std::string::npos) << *error;
  EXPECT_NE(error->find("16384"), std::string::npos) << *error;
  EXPECT_NE(error->find("pictureName, value"), std::string::npos) << *error;
}

// Pictures whose headers claim more than a station may take together: the checker says so
// from the headers alone, once, naming the file that crosses the budget, and decodes
// nothing (these files hold no pixel at all, which a decode would report).
TEST(StationCheck, AStationBeyondItsBudgetIsToldFromTheHeadersBeforeAnyDecode) {
  const auto le = [](std::uint32_t v, int bytes) {
    std::string s(bytes, '\0');
    for (int i = 0; i < bytes; ++i) s[i] = static_cast<char>(v >> (8 * i));
    return s;
  };
  // 4096 x 2048 pixels at 24 bits: 32 MiB decoded, in a file of 54 bytes.
  const std::string headerOnly = "BM" + le(54, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(4096, 4) +
                                 le(2048, 4) + le(1, 2) + le(24, 2) + le(0, 4) + le(0, 4) +
                                 le(0, 4) + le(0, 4) + le(0, 4) + le(0, 4);
  TempFolder folder;
  StationRecord r = SampleRecord();
  // Each train names its own file, so the claimed sizes add up train by train until one file
  // crosses the budget.
  for (int k = 0; k < kTrainCount; ++k) r.trains[k].pictureName = "huge" + std::to_string(k);
  WriteStation(folder.path(), "a.CSV", r);
  for (int k = 0; k < kTrainCount; ++k)
    writeFile(folder.path() / "駅素材" / ("huge" + std::to_string(k) + ".bmp"), headerOnly);

  const auto findings = checkStation(ProgramFolder(folder.path()), "a.CSV");
  EXPECT_FALSE(stationWouldLoad(findings));
  // The budget is reported once, not once for every file past it.
  EXPECT_EQ(countFindings(findings, "a station may use", true), 1);
  // No "past the end" error shows that no file was decoded, since a decode would find no pixels.
  EXPECT_EQ(countFindings(findings, "past the end", true), 0);
  for (const auto& f : findings)
    if (f.message.find("a station may use") != std::string::npos)
      EXPECT_NE(f.message.find("4096 x 2048 pixels"), std::string::npos) << f.message;
}
