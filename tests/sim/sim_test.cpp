// tovarek2-sim run end to end: scripts in, JSON lines out.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "station/test_window.h"
#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

// All standard output of one run parsed as JSON lines; events carry "ev", dumps do not.
struct SimRun {
  int status = -1;
  std::vector<nlohmann::json> lines;

  // Events of one kind, in order.
  std::vector<nlohmann::json> events(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    for (const auto& j : lines)
      if (j.value("ev", "") == ev) out.push_back(j);
    return out;
  }
  std::vector<nlohmann::json> dumps() const {
    std::vector<nlohmann::json> out;
    for (const auto& j : lines)
      if (!j.contains("ev")) out.push_back(j);
    return out;
  }
  // Gives the "t" times of sound events for one voice role and operation, in output order, e.g.
  // every "start" of "arrivalSound".
  std::vector<std::string> soundsOf(const std::string& voice, const std::string& op) const {
    std::vector<std::string> at;
    for (const auto& j : events("sound"))
      if (j["voice"] == voice && j["op"] == op) at.push_back(j["t"]);
    return at;
  }
};

// Runs the simulator over `folder` with the script on standard input. Every standard output line
// must be JSON, since nlohmann::json::parse throws on anything else and fails the test. Standard
// error is not captured.
SimRun runSim(const TempFolder& folder, const std::string& options, const std::string& script) {
  const auto scriptFile = folder.path() / "script.txt";
  const auto outFile = folder.path() / "out.jsonl";
  writeFile(scriptFile, script);
  const std::string command = std::string(TOVAREK2_SIM) + " --data '" + folder.path().string() +
                              "' " + options + " < '" + scriptFile.string() + "' > '" +
                              outFile.string() + "'";
  SimRun run;
  const int raw = std::system(command.c_str());
  // WEXITSTATUS takes the exit code out of the wait status std::system returns.
  run.status = WEXITSTATUS(raw);
  std::ifstream in(outFile);
  std::string line;
  while (std::getline(in, line)) run.lines.push_back(nlohmann::json::parse(line));
  return run;
}

struct SimStation {
  TempFolder folder;
  // soundMs goes to WriteStation; AVoicePlayedOnceEndsOnVirtualTime passes 200 and expects each
  // arrival sound to end 200 ms after it starts.
  SimStation(int soundMs = 30) {
    WriteStation(folder.path(), "a.CSV", SampleRecord("南町"), {}, soundMs);
  }
};

}  // namespace

// Loading by select and the 乗車 click happens at the start time and runs one pass itself. One
// virtual second later the count is 41, so passes fall 40 a second, one every 25 ms.
TEST(Sim, TheFirstLoadStartsPassesAndTicksOnTheirGrid) {
  SimStation s;
  const SimRun run = runSim(s.folder, "--start 07:59:00",
                            "select a.CSV\nclick Miselu起動.Command1\ndump\nrun 1\ndump\n");
  EXPECT_EQ(run.status, 0);
  const auto loads = run.events("load");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0]["t"], "07:59:00.000");
  EXPECT_EQ(loads[0]["station"], "a.CSV");
  const auto dumps = run.dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["passes"], 1);  // the load runs the first pass itself
  EXPECT_EQ(dumps[0]["AcumeByoLabel"], "");
  EXPECT_EQ(dumps[0]["title"], "南町");
  EXPECT_EQ(dumps[0]["windows"]["Tovarek2"], "shown");
  EXPECT_EQ(dumps[0]["windows"]["Miselu起動"], "hidden");
  EXPECT_EQ(dumps[1]["passes"], 41);
  EXPECT_EQ(dumps[1]["t"], "07:59:01.000");
  // "now" is seconds since midnight: 7 × 3600 + 59 × 60 + 1 = 28741.
  EXPECT_EQ(dumps[1]["now"], 59 * 60 + 7 * 3600 + 1);
  EXPECT_EQ(dumps[1]["AcumeJiLabel"], "7");
  EXPECT_EQ(dumps[1]["AcumeFunLabel"], "59");
  EXPECT_EQ(dumps[1]["background"], "駅素材/morning.bmp");
  // The dump always lists 32 trains, 128 Text1 entries and 16 flaps, whether or not the station
  // uses them all.
  EXPECT_EQ(dumps[1]["trains"].size(), 32u);
  EXPECT_EQ(dumps[1]["Text1"].size(), 128u);
  EXPECT_EQ(dumps[1]["flaps"].size(), 16u);
  EXPECT_EQ(run.lines.back()["ev"], "exit");
}

// Runs 64 s from 07:59:00 to dump at 08:00:04, then 12 s more to dump at 08:00:16. The board sound
// must start once at 08:00:05 and stop and rewind together at 08:00:13, five and thirteen seconds
// after the 08:00:00 departure.
TEST(Sim, ADepartureRollsTheBoardWithItsSound) {
  SimStation s;
  // Train 0 of board 0 departs at 08:00:00; its rows settle 10 to 14 s later.
  const SimRun run =
      runSim(s.folder, "--start 07:59:00 --station a.CSV", "run 64\ndump\nrun 12\ndump\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.soundsOf("boardSound", "start"), std::vector<std::string>{"08:00:05.000"});
  EXPECT_EQ(run.soundsOf("boardSound", "stop"), std::vector<std::string>{"08:00:13.000"});
  EXPECT_EQ(run.soundsOf("boardSound", "rewind"), std::vector<std::string>{"08:00:13.000"});
  const auto dumps = run.dumps();
  ASSERT_EQ(dumps.size(), 2u);
  // At +4 the board still shows train 0 first; at +16 it starts with train 1 (08:10).
  EXPECT_EQ(dumps[0]["Text1"][1], "00");
  EXPECT_EQ(dumps[1]["Text1"][0], "08");
  EXPECT_EQ(dumps[1]["Text1"][1], "10");
  EXPECT_EQ(dumps[1]["Text3"][0], "終点1");
  // Train 0 arrived at 07:59:20 by the clock tick that saw that second.
  const auto arrivals = run.events("sound");
  bool arrived = false;
  // Only train 0's arrival start is checked, and only to the second, since the tick that sees
  // 07:59:20 carries its own thousandths.
  for (const auto& e : arrivals)
    if (e["voice"] == "arrivalSound" && e["train"] == 0 && e["op"] == "start") {
      arrived = true;
      EXPECT_EQ(e["t"].get<std::string>().substr(0, 8), "07:59:20");
    }
  EXPECT_TRUE(arrived);
}

// With 200 ms sounds, starts come 300 ms apart (.100, .400, .700) and each end falls exactly 200
// ms after its start. The period's sound starts once, at the load.
TEST(Sim, AVoicePlayedOnceEndsOnVirtualTime) {
  SimStation s(200);
  const SimRun run = runSim(s.folder, "--start 07:59:00 --station a.CSV", "run 21\n");
  // Every tick within the arrival second starts the 200 ms sound again; each ends at the
  // first instant the mixer has rendered past its last frame.
  EXPECT_EQ(run.soundsOf("arrivalSound", "start"),
            (std::vector<std::string>{"07:59:20.100", "07:59:20.400", "07:59:20.700"}));
  EXPECT_EQ(run.soundsOf("arrivalSound", "end"),
            (std::vector<std::string>{"07:59:20.300", "07:59:20.600", "07:59:20.900"}));
  EXPECT_EQ(run.soundsOf("periodSound", "start"), std::vector<std::string>{"07:59:00.000"});
}

// Exit status 1 is a station that fails to load, 2 is a script or option the simulator cannot
// read, and 0 is a normal end, including a click on an element that does not exist. Every run,
// failing or not, must end with an "exit" event.
TEST(Sim, FailuresAndExitStatus) {
  struct Case {
    const char* what;
    const char* options;
    const char* script;
    int status;
    const char* lastEvent;
  };
  const Case cases[] = {
      {"a missing station ends the first load", "--start 10:00:00",
       "select none.CSV\nclick Miselu起動.Command1\nrun 1\n", 1, "exit"},
      {"a malformed line", "--start 10:00:00", "run soon\n", 2, "exit"},
      {"an unknown command", "--start 10:00:00", "jump 3\n", 2, "exit"},
      {"a click on nothing goes on", "--start 10:00:00", "click Miselu起動.Command9\nrun 1\n", 0,
       "exit"},
      {"the exit button", "--start 10:00:00", "click Miselu起動.Command2\nrun 1\n", 0, "exit"},
  };
  SimStation s;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SimRun run = runSim(s.folder, c.options, c.script);
    EXPECT_EQ(run.status, c.status);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back()["ev"], c.lastEvent);
  }
  // Without a "run" after the click, the failed load must still report exactly one error event
  // naming the missing file.
  const SimRun missing =
      runSim(s.folder, "--start 10:00:00", "select none.CSV\nclick Miselu起動.Command1\n");
  ASSERT_EQ(missing.events("error").size(), 1u);
  EXPECT_NE(missing.events("error")[0]["message"].get<std::string>().find("none.CSV"),
            std::string::npos);
  // An hour of 25 is refused as an option error, exit 2, before any script runs.
  EXPECT_EQ(runSim(s.folder, "--start 25:00:00", "").status, 2);
}

// The start is written as the desktop program's --at is: minutes alone, or to the
// thousandth.
TEST(Sim, TheStartTakesEveryFormOfATimeOfDay) {
  // "8:00" means minutes with no seconds; "8:00:00.250" keeps the thousandths. Every form is shown
  // back zero-padded as HH:MM:SS.mmm.
  SimStation s;
  const struct {
    const char* start;
    const char* t;
  } cases[] = {
      {"8:00", "08:00:00.000"}, {"08:00:00", "08:00:00.000"}, {"8:00:00.250", "08:00:00.250"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    const SimRun run = runSim(s.folder, std::string("--start ") + c.start, "dump\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(run.dumps().empty());
    EXPECT_EQ(run.dumps()[0]["t"], c.t);
  }
}

// --wav writes what the mixer rendered: 2 virtual seconds at 22050 Hz stereo are 2 × 22050 = 44100
// frames. The snapshot is a BMP whose width is read at byte 18 and height at byte 22 of its
// header.
TEST(Sim, WritesWhatTheMixerRenderedAndTheTrackPicture) {
  SimStation s;
  const auto wav = s.folder.path() / "out.wav";
  const auto bmp = s.folder.path() / "view.bmp";
  const SimRun run =
      runSim(s.folder, "--start 07:59:00 --station a.CSV --wav '" + wav.string() + "'",
             "run 2\nsnapshot " + bmp.string() + "\n");
  EXPECT_EQ(run.status, 0);
  SF_INFO info{};
  SNDFILE* f = sf_open(wav.c_str(), SFM_READ, &info);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(info.samplerate, 22050);
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.frames, 44100);
  sf_close(f);
  std::ifstream in(bmp, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  // Builds a little-endian 32-bit value from four bytes; each byte goes through unsigned char
  // first so high bytes do not sign-extend.
  const auto le32 = [&](int at) {
    return static_cast<int>(static_cast<unsigned char>(bytes[at]) |
                            static_cast<unsigned char>(bytes[at + 1]) << 8 |
                            static_cast<unsigned char>(bytes[at + 2]) << 16 |
                            static_cast<unsigned char>(bytes[at + 3]) << 24);
  };
  EXPECT_EQ(le32(18), 1600);
  EXPECT_EQ(le32(22), 573);  // positive height: bottom-up
}

namespace {

// Runs tovarek2-sim with these arguments and no script; its standard output and status.
std::pair<int, std::string> runPlain(const TempFolder& folder, const std::string& args) {
  // Standard input is /dev/null and standard error is thrown away, so only the exit status and
  // standard output come back.
  const auto outFile = folder.path() / "plain.txt";
  const std::string command = std::string(TOVAREK2_SIM) + " " + args + " < /dev/null > '" +
                              outFile.string() + "' 2>/dev/null";
  const int raw = std::system(command.c_str());
  std::ifstream in(outFile);
  return {WEXITSTATUS(raw), std::string((std::istreambuf_iterator<char>(in)), {})};
}

}  // namespace

// The names a section of the help lists: "    WINDOW.ELEMENT  caption" lines.
std::set<std::string> listedNames(const std::string& section) {
  // Keeps only lines indented by four spaces and takes the text from column 4 to the next double
  // space. For example, "    W.E  caption" gives "W.E"; a line with no double space keeps the rest
  // of the line.
  std::set<std::string> names;
  std::istringstream in(section);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("    ", 0) != 0) continue;
    names.insert(line.substr(4, line.find("  ", 4) - 4));
  }
  return names;
}

// The help is made from the element table, so it lists exactly the elements a script may
// click and the boxes it may type into, named as the script names them.
TEST(Sim, HelpListsTheScriptCommandsAndEveryElementTheyName) {
  // TestWindow supplies the element table the help is built from. Clickable names are elements
  // whose command is not None, box names are TextBox elements, and each help section must list
  // exactly those sets.
  TestWindow w;
  const auto [status, help] = runPlain(w.folder, "--help");
  EXPECT_EQ(status, 0);
  for (const char* command : {"run SECONDS", "select FILE", "click WINDOW.ELEMENT", "close WINDOW",
                              "type WINDOW.BOX TEXT", "dump", "snapshot FILE", "step SECONDS",
                              "--check NAME", "--explain NAME"})
    EXPECT_NE(help.find(command), std::string::npos) << command;
  const auto clickAt = help.find("Elements click accepts");
  const auto typeAt = help.find("Text boxes type accepts");
  ASSERT_NE(clickAt, std::string::npos);
  ASSERT_NE(typeAt, std::string::npos);
  std::set<std::string> clickable, boxes;
  for (const ElementEntry& e : w.main->elements().entries()) {
    const std::string name = std::string(ElementTable::window(e.window).name) + "." + e.name;
    if (e.command != Command::None) clickable.insert(name);
    if (e.kind == ElementKind::TextBox) boxes.insert(name);
  }
  EXPECT_FALSE(clickable.empty());
  // The click section runs from its heading up to the text-box heading, so the box list is not
  // counted as clickable.
  EXPECT_EQ(listedNames(help.substr(clickAt, typeAt - clickAt)), clickable);
  EXPECT_EQ(listedNames(help.substr(typeAt)), boxes);
}

TEST(Sim, AStationIsNamedWithOrWithoutItsCsvEnding) {
  SimStation s;
  // The ending is optional and matched without regard to case, so "a", "a.CSV" and "A.csv" all
  // find a.CSV.
  for (const char* name : {"a.CSV", "a", "A.csv"}) {
    SCOPED_TRACE(name);
    const auto [status, out] =
        runPlain(s.folder, "--data '" + s.folder.path().string() + "' --check " + name);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find(": the station loads"), std::string::npos) << out;
  }
  const auto [status, out] =
      runPlain(s.folder, "--data '" + s.folder.path().string() + "' --check a");
  // Named without its ending, the station is still reported by its file name a.CSV, both by
  // --check and in the load event.
  EXPECT_NE(out.find("a.CSV: the station loads"), std::string::npos) << out;
  const SimRun run = runSim(s.folder, "--start 07:59:00 --station a", "run 1\n");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.events("load").size(), 1u);
  EXPECT_EQ(run.events("load")[0]["station"], "a.CSV");
}

// The chooser opens with the first station chosen: 乗車 boards it without a select. With
// no station to choose it says so, and the program goes on until 終了.
TEST(Sim, 乗車WithoutSelectingBoardsTheFirstStation) {
  SimStation s;
  // A second station, b.CSV, makes a choice; boarding with no select must load a.CSV.
  WriteStation(s.folder.path(), "b.CSV", SampleRecord("北町"));
  const SimRun boards = runSim(s.folder, "--start 07:59:00", "click Miselu起動.Command1\nrun 1\n");
  EXPECT_EQ(boards.status, 0);
  ASSERT_EQ(boards.events("load").size(), 1u);
  EXPECT_EQ(boards.events("load")[0]["station"], "a.CSV");

  TempFolder empty;
  // An empty 駅ファイル folder: the chooser has nothing to choose, 乗車 gives one error, and the chooser
  // window stays shown. 終了 (Command2) then exits at 07:59:01 after run 1.
  std::filesystem::create_directories(empty.path() / "駅ファイル");
  const SimRun none =
      runSim(empty, "--start 07:59:00",
             "click Miselu起動.Command1\nrun 1\ndump\nclick Miselu起動.Command2\nrun 1\n");
  EXPECT_EQ(none.status, 0);
  ASSERT_EQ(none.events("error").size(), 1u);
  EXPECT_EQ(none.events("error")[0]["message"],
            "No station file is chosen: choose one in the station list first.");
  ASSERT_EQ(none.dumps().size(), 1u);
  EXPECT_EQ(none.dumps()[0]["windows"]["Miselu起動"], "shown");
  EXPECT_EQ(none.lines.back()["ev"], "exit");
  EXPECT_EQ(none.lines.back()["t"], "07:59:01.000");
}

// The computer's clock steps under the running station: from the first pass after the step
// the station shows what one started at the new time shows (the flaps' roll positions
// aside, which a station keeps all day); a step of under two seconds is only a step.
TEST(Sim, AClockStepSetsTheStationUpForTheNewTime) {
  // landing = start + runBefore + step + 0.025, the first pass after the step. For example,
  // 08:20:05 + 3.5 − 3600 is 07:20:08.5, plus 0.025 gives 07:20:08.525. The stepped run must then
  // match a fresh run started at the landing time.
  const struct {
    const char* name;
    const char* start;
    const char* runBefore;
    const char* step;
    const char* landing;  // the time of the first pass after the step
  } cases[] = {
      {"a night's sleep", "23:59:00", "5", "28800", "07:59:05.025"},
      {"daylight saving starts", "06:59:50", "5", "3600", "07:59:55.025"},
      {"daylight saving ends", "09:00:20", "2", "-3600", "08:00:22.025"},
      {"back during a board roll", "08:20:05", "3.5", "-3600", "07:20:08.525"},
      {"a fraction forward", "07:59:00", "1", "2.5", "07:59:03.525"},
  };
  // The dump keys that must match between the stepped and the fresh run; "flaps" is left out.
  const char* const kSame[] = {"trains", "Text1",    "Text2",    "Text3",  "Text4",
                               "Text5",  "Picture5", "Picture7", "strips", "background"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimStation s;
    const std::string board = "select a.CSV\nclick Miselu起動.Command1\n";
    // Runs before the step, steps, then runs one pass to dump at the landing time and dumps again
    // two seconds later. Both dumps are compared key by key with the fresh run's pair.
    const SimRun stepped = runSim(
        s.folder, std::string("--start ") + c.start,
        board + "run " + c.runBefore + "\nstep " + c.step + "\nrun 0.025\ndump\nrun 2\ndump\n");
    const SimRun fresh =
        runSim(s.folder, std::string("--start ") + c.landing, board + "dump\nrun 2\ndump\n");
    ASSERT_EQ(stepped.status, 0);
    const auto a = stepped.dumps(), b = fresh.dumps();
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(a[0]["t"], c.landing);
    for (std::size_t i = 0; i < 2; ++i)
      for (const char* key : kSame) EXPECT_EQ(a[i][key], b[i][key]) << key << " in dump " << i;
  }
}

TEST(Sim, AStepOfUnderTwoSecondsChangesNothingAndAMalformedStepEnds) {
  SimStation s;
  const std::string board = "select a.CSV\nclick Miselu起動.Command1\nrun 1\n";
  // Boards at 07:59:00, runs to 07:59:01 and steps 1.5 s to 07:59:02.5; one pass lands at
  // 07:59:02.525.
  const SimRun small =
      runSim(s.folder, "--start 07:59:00", board + "dump\nstep 1.5\nrun 0.025\ndump\n");
  ASSERT_EQ(small.status, 0);
  const auto d = small.dumps();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[1]["t"], "07:59:02.525");
  // The running-in train goes on from where it was, one pass further.
  EXPECT_EQ(d[1]["trains"][0]["position"].get<double>(),
            d[0]["trains"][0]["position"].get<double>() + d[1]["trains"][0]["speed"].get<double>());
  EXPECT_TRUE(small.soundsOf("periodSound", "stop").empty());

  // A step with no amount, a word, a doubled minus or exponent notation is a script error, exit 2.
  for (const char* bad : {"step", "step soon", "step --1", "step 1e3"}) {
    SCOPED_TRACE(bad);
    const SimRun run = runSim(s.folder, "--start 10:00:00", std::string(bad) + "\n");
    EXPECT_EQ(run.status, 2);
  }
}

// A small station: eight trains on board 0, three empty boards, no overlays. It loads, runs
// through its departures silent where it names no sound, and the checker lists what it
// leaves unused and where its trains stand.
TEST(Sim, ASmallStationWithEmptyBoardsLoadsAndRuns) {
  TempFolder folder;
  WriteStation(folder.path(), "small.CSV", SmallStationRecord(),
               {"駅素材/.bmp", "駅素材/開.bmp", "駅サウンド/.wav"});
  // From 07:58:00, 200 s runs past the small station's departures; the run must load once and end
  // normally.
  const SimRun run = runSim(folder, "--start 07:58:00 --station small", "run 200\ndump\n");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.events("load").size(), 1u);
  int trainSounds = 0;
  // Every sound event tied to a train must come from trains 0 to 7, the only ones with pictures,
  // and there must be at least one.
  for (const auto& e : run.events("sound"))
    if (e.contains("train")) {
      EXPECT_LT(e["train"].get<int>(), 8) << e;
      ++trainSounds;
    }
  EXPECT_GT(trainSounds, 0);  // board 0's announcements
  ASSERT_EQ(run.dumps().size(), 1u);

  const auto [status, out] =
      runPlain(folder, "--data '" + folder.path().string() + "' --check small");
  EXPECT_EQ(status, 0) << out;
  // The checker reports empty pictureName fields as "unused" at one place for the whole run of
  // trains 8-31, in file:line:column form, not once per train.
  EXPECT_NE(out.find("unused: small.CSV:251:1: pictureName of trains 8-31 is empty"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("warning"), std::string::npos) << out;
  EXPECT_NE(out.find("where each train stands"), std::string::npos) << out;
  // The "where each train stands" table has a row for train 7 on board 0 and none for train 8,
  // whose entry is empty.
  EXPECT_NE(out.find("\n      7      0  "), std::string::npos) << out;  // train 7's row
  EXPECT_EQ(out.find("\n      8      0  "), std::string::npos) << out;  // no row for 8
}

TEST(Sim, ExplainNamesEveryValueWithItsPlace) {
  SimStation s;
  const auto [status, out] =
      runPlain(s.folder, "--data '" + s.folder.path().string() + "' --explain a");
  EXPECT_EQ(status, 0) << out;
  for (const char* part : {"header\n  1  1:1  windowTitle = \"南町\"  -- the main window's title\n",
                           "\ntrain 31 (board 3)\n", "\nperiod 2\n", "\noverlay 5\n",
                           "  958  958:1  overlayHeight = 10  -- "})
    EXPECT_NE(out.find(part), std::string::npos) << part;
  // Explaining a station that is not there must exit with a nonzero status.
  EXPECT_NE(runPlain(s.folder, "--data '" + s.folder.path().string() + "' --explain none").first,
            0);
}
