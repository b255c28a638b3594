// A station loaded from its files and run pass by pass: the boards at a load, a departure's
// board change second by second, the ring, overlapping departures, the day periods, quiet
// passes, passes without files and a change of station.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "engine/train_replay.h"
#include "station/running_line.h"

namespace {

constexpr int kHour = 3600;
constexpr int kMinute = 60;
// Second of day of 08:00:00, the departure of train 0 in the timetable, which most cases here
// measure from.
constexpr int kEight = 8 * kHour;

// How many roll steps took a row's type cursor from `before` to `after` (0 to 3).
int rollSteps(double before, double after) {
  double c = before;
  for (int n = 0; n <= 3; ++n) {
    if (c == after) return n;
    c += 0.2;
    if (c >= 15) c = 0;
  }
  return -1;
}

// One load moment of the shared timetable and what all sixteen rows and one train must show right
// after the load.
struct LoadCase {
  const char* name;
  int at;                       // second of day of the load
  int rows[4][4];               // trains of the rows of each board
  int train;                    // a train whose placement is looked at
  const char* picture;          // what its element shows
  double departureSeconds = 0;  // train 0's departure seconds, if moved
};

// Each board cycles its own eight trains, 8b to 8b+7, and the rows show the next four. The row for
// 09:14 wraps because board 2's first train to come is 23, so the ring goes on with 16, 17 and 18.
const LoadCase kLoads[] = {
    {"small hours: every board shows its first four",
     30 * kMinute,
     {{0, 1, 2, 3}, {8, 9, 10, 11}, {16, 17, 18, 19}, {24, 25, 26, 27}},
     0,
     "駅素材/train0.bmp"},
    {"a train stands with its doors open",
     kEight - 30,
     {{0, 1, 2, 3}, {8, 9, 10, 11}, {16, 17, 18, 19}, {24, 25, 26, 27}},
     0,
     "駅素材/train0開.bmp"},
    {"the minute of the departure does not move the board",
     kEight + 59,
     {{0, 1, 2, 3}, {8, 9, 10, 11}, {16, 17, 18, 19}, {24, 25, 26, 27}},
     0,
     "駅素材/train0.bmp"},
    {"one minute after the departure the board has moved on",
     kEight + kMinute,
     {{1, 2, 3, 4}, {8, 9, 10, 11}, {16, 17, 18, 19}, {24, 25, 26, 27}},
     0,
     "駅素材/train0.bmp"},
    {"the next train's own minute still shows it",
     kEight + 10 * kMinute + 30,
     {{1, 2, 3, 4}, {9, 10, 11, 12}, {17, 18, 19, 20}, {25, 26, 27, 28}},
     1,
     "駅素材/train1.bmp"},
    {"a train running in",
     kEight + 11 * kMinute,
     {{2, 3, 4, 5}, {9, 10, 11, 12}, {17, 18, 19, 20}, {25, 26, 27, 28}},
     9,
     "駅素材/train1.bmp"},
    {"the ring wraps at a load, in a departure second",
     9 * kHour + 14 * kMinute,
     {{0, 1, 2, 3}, {8, 9, 10, 11}, {23, 16, 17, 18}, {31, 24, 25, 26}},
     23,
     "駅素材/train3.bmp"},
    {"after every board's last train the first four again",
     9 * kHour + 20 * kMinute,
     {{0, 1, 2, 3}, {8, 9, 10, 11}, {16, 17, 18, 19}, {24, 25, 26, 27}},
     31,
     "駅素材/train3.bmp"},
    {"the boards go by the minute, the trains by the pass",
     kEight + kMinute,
     {{1, 2, 3, 4}, {8, 9, 10, 11}, {16, 17, 18, 19}, {24, 25, 26, 27}},
     0,
     "駅素材/train0.bmp",
     45},
};

}  // namespace

TEST(StationRun, LoadSetsBoardsAndTrainsForTheTimeOfDay) {
  for (const LoadCase& c : kLoads) {
    SCOPED_TRACE(c.name);
    // A fresh line for each case, so no case sees another's sounds or passes.
    RunningLine s;
    StationRecord r = Timetable();
    // Every case writes train 0's seconds; all but the last write 0.
    r.trains[0].departureTime.seconds = c.departureSeconds;
    s.write("a.CSV", r);
    ASSERT_TRUE(s.loadAt("a.CSV", c.at));
    for (int b = 0; b < 4; ++b)
      for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE("board " + std::to_string(b) + " row " + std::to_string(row));
        EXPECT_TRUE(s.showsTrain(b, row, c.rows[b][row]));
      }
    // Where the day's passes before the load's moment have brought it.
    const ReplayedTrain replayed = replayTrain(r.trains[c.train], passesBefore(c.at * 1000LL));
    EXPECT_EQ(s.main->trains().motion(c.train).position, replayed.motion.position);
    EXPECT_EQ(s.main->trains().motion(c.train).speed, replayed.motion.speed);
    EXPECT_EQ(s.trainElement(c.train).picturePath, c.picture);
  }
}

namespace {

// A departure whose board is watched from two seconds before it until fifteen seconds after.
struct DepartureCase {
  const char* name;
  int train;
  int rows[4];  // trains the rows settle on
};
// Trains 23 and 29 check the wrap: after 23, its board's last train, the rows restart at 16; after
// 29 they run 30, 31 and then wrap to 24, 25.
const DepartureCase kDepartures[] = {
    {"board 0, whose top row flickers the other way", 0, {1, 2, 3, 4}},
    {"board 1 in the middle of its ring", 10, {11, 12, 13, 14}},
    {"the ring wraps after a board's last train", 23, {16, 17, 18, 19}},
    {"the ring wraps part way round", 29, {30, 31, 24, 25}},
};

}  // namespace

TEST(StationRun, ADeparturesBoardChangeSecondBySecond) {
  for (const DepartureCase& c : kDepartures) {
    SCOPED_TRACE(c.name);
    RunningLine s;
    s.write("a.CSV", Timetable());
    // t3 is the departure's second of day; all times in the loop are offsets from it.
    const int t3 = static_cast<int>(secondsOfDay(Timetable().trains[c.train].departureTime));
    ASSERT_TRUE(s.loadAt("a.CSV", t3 - 2));
    const Boards& m = s.boards();
    const int b = boardOf(c.train);
    const VoiceId board = s.boardSound();
    std::string before[4];
    for (int r = 0; r < 4; ++r) before[r] = m.firstCell(b, r).text;
    // Sum of the other boards' row revisions; it must be the same at the end, so one departure
    // redraws no board but its own.
    std::uint64_t others = 0;
    for (int ob = 0; ob < 4; ++ob)
      if (ob != b)
        for (int r = 0; r < 4; ++r) others += s.rowRevision(ob, r);
    bool stripShown[4] = {};
    int starts = 0;

    while (s.now() < t3 + 15) {
      double cursor[4];
      for (int r = 0; r < 4; ++r) cursor[r] = m.flaps(4 * b + r).typeCursor;
      const bool wasPlaying = s.playing(board);
      // Cleared before each pass so that callsOf holds this pass's requests alone.
      s.sound.calls.clear();
      s.pass();
      const int a = s.now() - t3;
      SCOPED_TRACE("second +" + std::to_string(a));
      for (int r = 0; r < 4; ++r) {
        // Row r rolls in seconds +5+r to +10+r, one step each pass, so the rows start one second
        // apart; row 0 rolls from +5 to +10.
        const bool rolls = 5 + r <= a && a < 11 + r;
        ASSERT_EQ(rollSteps(cursor[r], m.flaps(4 * b + r).typeCursor), rolls ? 1 : 0) << r;
        // Checked before the rolling branch: in its last rolling second, +10+r, a row already
        // shows its new train with the cover strips hidden.
        if (a >= 10 + r) {
          ASSERT_TRUE(s.showsTrain(b, r, c.rows[r])) << r;
          ASSERT_TRUE(s.stripsHidden(b, r)) << r;
        } else if (rolls) {
          ASSERT_NE(m.firstCell(b, r).text, before[r]);  // a roll number, not a train
          // Some strip of the ten must be seen in at least one rolling pass, or the row never
          // flickered.
          for (int i = 0; i < 10; ++i) stripShown[r] |= m.coverStrip(b, r, i).visible;
        } else {
          ASSERT_EQ(m.firstCell(b, r).text, before[r]) << r;
        }
      }
      // The board sound plays from +5, is stopped and rewound in the second +13.
      ASSERT_EQ(s.playing(board), 5 <= a && a < 13);
      if (!wasPlaying && s.playing(board)) ++starts;
      if (5 <= a && a < 11) {
        // play1 is asked for again in every pass from +5 to +10, yet starts must end at 1: repeat
        // requests do not restart a playing sound.
        ASSERT_EQ(s.callsOf(board), std::vector<std::string>{"play1"});
      } else if (a == 13) {
        ASSERT_EQ(s.callsOf(board), (std::vector<std::string>{"stop", "rewind"}));
      } else {
        ASSERT_TRUE(s.callsOf(board).empty());
      }
    }
    EXPECT_EQ(starts, 1);
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(stripShown[r]) << "row " << r << " never flickered";
    std::uint64_t othersAfter = 0;
    for (int ob = 0; ob < 4; ++ob)
      if (ob != b)
        for (int r = 0; r < 4; ++r) othersAfter += s.rowRevision(ob, r);
    EXPECT_EQ(othersAfter, others);
  }
}

TEST(StationRun, DeparturesOfOneBoardInOneSecondLetTheHigherTrainWriteLast) {
  RunningLine s;
  StationRecord r = Timetable();
  // Trains 0 and 1 share board 0, so both roll the same rows in the same passes.
  r.trains[1].departureTime = r.trains[0].departureTime;  // both at 08:00:00
  s.write("a.CSV", r);
  ASSERT_TRUE(s.loadAt("a.CSV", kEight - 1));
  while (s.now() < kEight + 15) {
    double cursor[4];
    for (int row = 0; row < 4; ++row) cursor[row] = s.flaps(row).typeCursor;
    s.pass();
    const int a = s.now() - kEight;
    SCOPED_TRACE("second +" + std::to_string(a));
    for (int row = 0; row < 4; ++row) {
      // Each row rolls once per departing train in every pass.
      const bool rolls = 5 + row <= a && a < 11 + row;
      // Two steps per pass, one for each train; the rows settle on 2 to 5, the board after both
      // trains have gone.
      ASSERT_EQ(rollSteps(cursor[row], s.flaps(row).typeCursor), rolls ? 2 : 0);
      if (a >= 10 + row) {
        ASSERT_TRUE(s.showsTrain(0, row, 2 + row)) << row;
      }
    }
  }
}

TEST(StationRun, DeparturesFourSecondsApartRollRowsTwice) {
  RunningLine s;
  StationRecord r = Timetable();
  // Train 1 leaves at 08:00:04, so its roll window is train 0's shifted by four seconds.
  r.trains[1].departureTime = {8, 0, 4};
  s.write("a.CSV", r);
  ASSERT_TRUE(s.loadAt("a.CSV", kEight - 1));
  bool sawTrainOneInRowZero = false;
  while (s.now() < kEight + 19) {
    const double cursor = s.flaps(0).typeCursor;
    s.pass();
    const int a0 = s.now() - kEight, a1 = a0 - 4;
    SCOPED_TRACE("second +" + std::to_string(a0));
    // Counts the departures whose +5 to +10 window holds this second; in +9 and +10 both roll row
    // 0 and it takes two steps.
    const int steps = (5 <= a0 && a0 < 11) + (5 <= a1 && a1 < 11);
    ASSERT_EQ(rollSteps(cursor, s.flaps(0).typeCursor), steps);
    // At +10 row 0 settles after train 0, so it must show train 1 for at least one pass before
    // train 1's own roll moves it on.
    if (a0 == 10) sawTrainOneInRowZero |= s.showsTrain(0, 0, 1);
    // The earlier train stops the shared board sound while the later one still rolls; the
    // next pass starts it again.
    if (a0 == 13) {
      EXPECT_FALSE(s.playing(s.boardSound()));
    }
    if (a0 == 14) {
      EXPECT_TRUE(s.playing(s.boardSound()));
    }
  }
  EXPECT_TRUE(sawTrainOneInRowZero);
  for (int row = 0; row < 4; ++row) EXPECT_TRUE(s.showsTrain(0, row, 2 + row)) << row;
}

namespace {

// Day-period starts, a load moment and a pass count, with the period picture, sounds and voice
// requests expected after the last pass.
struct PeriodCase {
  const char* name;
  int starts[3];
  int loadAt;
  int passes;
  int background;        // period whose picture shows; the load shows period 0's
  bool playing[3];       // period sounds after the last pass
  const char* lastPass;  // period voice requests of the last pass, "p<period> op" joined
};
// The cases show that 40 passes after a load reach the next second and 39 do not. Out of order
// starts show that more than one period can switch in one pass, the later switch being the one
// that remains.
const PeriodCase kPeriods[] = {
    {"the small hours belong to the last period",
     {5 * kHour, 10 * kHour, 18 * kHour},
     4 * kHour,
     1,
     2,
     {false, false, true},
     "p2 play1,p1 stop,p1 rewind"},
    {"the morning begins",
     {5 * kHour, 10 * kHour, 18 * kHour},
     5 * kHour - 1,
     40,
     0,
     {true, false, false},
     "p0 play1,p2 stop,p2 rewind"},
    {"the day begins",
     {5 * kHour, 10 * kHour, 18 * kHour},
     10 * kHour - 1,
     40,
     1,
     {false, true, false},
     "p1 play1,p0 stop,p0 rewind"},
    {"the evening begins",
     {5 * kHour, 10 * kHour, 18 * kHour},
     18 * kHour - 1,
     40,
     2,
     {false, false, true},
     "p2 play1,p1 stop,p1 rewind"},
    {"the day's last second changes nothing",
     {5 * kHour, 10 * kHour, 18 * kHour},
     86398,
     40,
     2,
     {false, false, true},
     ""},
    {"loaded in the day's last second the load's picture stays",
     {5 * kHour, 10 * kHour, 18 * kHour},
     86399,
     39,
     0,
     {false, false, false},
     ""},
    {"after midnight the last period again",
     {5 * kHour, 10 * kHour, 18 * kHour},
     86399,
     40,
     2,
     {false, false, true},
     "p2 play1,p1 stop,p1 rewind"},
    {"periods out of order: the last test wins and a sound plays and stops in one pass",
     {10 * kHour, 5 * kHour, 18 * kHour},
     7 * kHour,
     1,
     2,
     {false, false, true},
     "p1 play1,p0 stop,p0 rewind,p2 play1,p1 stop,p1 rewind"},
    {"periods out of order, in the middle period only",
     {10 * kHour, 5 * kHour, 18 * kHour},
     12 * kHour,
     1,
     1,
     {false, true, false},
     "p1 play1,p0 stop,p0 rewind"},
};

}  // namespace

TEST(StationRun, TheDayPeriodPicksPictureAndAmbientSound) {
  for (const PeriodCase& c : kPeriods) {
    SCOPED_TRACE(c.name);
    RunningLine s;
    StationRecord r = Timetable();
    // The whole start goes in the seconds field, hours and minutes left at 0.
    for (int p = 0; p < 3; ++p) r.periods[p].periodStart = {0, 0, static_cast<double>(c.starts[p])};
    s.write("a.CSV", r);
    ASSERT_TRUE(s.loadAt("a.CSV", c.loadAt));
    const Tovarek2& m = *s.main;
    // All passes but the last run first, and the calls are cleared, so requests hold only the last
    // pass's.
    s.passes(c.passes - 1);
    s.sound.calls.clear();
    s.pass();
    EXPECT_EQ(s.Picture1(2).picture, Tovarek2Testing::periodBitmap(m, c.background));
    EXPECT_EQ(s.Picture1(2).picturePath, Tovarek2Testing::periodPath(m, c.background));
    std::string requests;
    for (const auto& call : s.sound.calls)
      for (int p = 0; p < 3; ++p)
        if (call.voice == s.periodVoice(p))
          requests += (requests.empty() ? "" : ",") + ("p" + std::to_string(p)) + " " + call.op;
    EXPECT_EQ(requests, c.lastPass);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(s.playing(s.periodVoice(p)), c.playing[p]) << p;
  }
}

TEST(StationRun, APassWithoutRollingTrainsTouchesNoBoard) {
  struct Case {
    const char* name;
    int second;  // the second whose passes are looked at
  };
  const Case cases[] = {
      {"between departures", kEight + 30 * kMinute + 30},
      {"four seconds after a departure", kEight + 30 * kMinute + 4},
      {"fourteen seconds after a departure", kEight + 30 * kMinute + 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunningLine s;
    s.write("a.CSV", Timetable());
    // Loaded two seconds early, the loop runs until the first pass of the watched second.
    ASSERT_TRUE(s.loadAt("a.CSV", c.second - 2));
    while (s.now() < c.second) s.pass();
    const std::uint64_t boards = s.boardsRevision();
    std::array<RowFlapState, 16> flaps;
    for (int i = 0; i < 16; ++i) flaps[i] = s.flaps(i);
    s.sound.calls.clear();
    // 39 more passes stay inside the watched second, as the assertion on now checks.
    s.passes(39);  // the rest of the second
    ASSERT_EQ(s.now(), c.second);
    EXPECT_EQ(s.boardsRevision(), boards);
    EXPECT_TRUE(s.callsOf(s.boardSound()).empty());
    // Quiet means no board revision, no board sound request and no cursor step, even four seconds
    // after a departure (before its roll at +5) and fourteen after (after every row has settled at
    // +13).
    for (int i = 0; i < 16; ++i) EXPECT_EQ(s.flaps(i).typeCursor, flaps[i].typeCursor) << i;
  }
}

TEST(StationRun, PassesReadNoFile) {
  RunningLine s;
  s.write("a.CSV", Timetable());
  // Loaded forty-one seconds before 08:00, so train 0 is still on its way in.
  ASSERT_TRUE(s.loadAt("a.CSV", kEight - 40 - 1));  // a second before train 0 stands
  const Tovarek2& m = *s.main;
  // Every file in the program folder is removed after the load; from here on each picture and
  // sound must come from what the load kept.
  for (const auto& entry : std::filesystem::directory_iterator(s.folder.path()))
    std::filesystem::remove_all(entry.path());

  // Train 0 stops, opens its doors, closes them, leaves, and its board rolls over.
  while (s.now() < kEight - 15) s.pass();
  EXPECT_EQ(s.trainElement(0).picture, m.trains().openBitmap(0));
  // The clock jumps to five seconds before the departure rather than running every pass of the
  // wait.
  s.clock.set(7, 59, 55);
  while (s.now() < kEight + 15) s.pass();
  EXPECT_EQ(s.trainElement(0).picture, m.trains().closedBitmap(0));
  for (int row = 0; row < 4; ++row) EXPECT_TRUE(s.showsTrain(0, row, 1 + row)) << row;
  // The day period changes.
  s.clock.set(9, 59, 59);
  while (s.now() != 10 * kHour + 1) s.pass();
  EXPECT_EQ(s.Picture1(2).picture, Tovarek2Testing::periodBitmap(m, 1));
  // The day period's picture must be a real bitmap, not an empty one.
  EXPECT_TRUE(s.Picture1(2).picture);
  EXPECT_TRUE(s.windows.errors().empty());
  EXPECT_TRUE(s.windows.endStatus().empty());
}

TEST(StationRun, AChangeOfStationSilencesTheOldVoicesAndKeepsTheRowsRolling) {
  RunningLine s;
  // Station a's timetable under one name; b's has another name and destinations 行先0 and on.
  s.write("a.CSV", Timetable("一番駅"));
  StationRecord other = Timetable("二番駅");
  for (int k = 0; k < kTrainCount; ++k) other.trains[k].destination = "行先" + std::to_string(k);
  s.write("b.CSV", other);
  // Loaded six seconds after train 0 leaves, so 20 passes put board 0 mid-roll with the morning
  // sound playing.
  ASSERT_TRUE(s.loadAt("a.CSV", kEight + 6));
  const Tovarek2& m = *s.main;
  s.passes(20);  // board 0 rolls, the morning plays
  const VoiceId oldBoard = s.boardSound(), oldMorning = s.periodVoice(0);
  ASSERT_TRUE(s.playing(oldBoard));
  ASSERT_TRUE(s.playing(oldMorning));
  std::array<RowFlapState, 16> flaps;
  for (int i = 0; i < 16; ++i) flaps[i] = s.flaps(i);
  // The pass count, which must carry on across the change rather than restart.
  const auto passes = m.passes();

  s.sound.calls.clear();
  ASSERT_TRUE(s.load("b.CSV"));
  std::vector<std::string> stops;
  for (const auto& c : s.sound.calls)
    if (c.op == "stop") stops.push_back(std::to_string(c.voice));
  // Stopped in the order the load made them: the periods before the board sound.
  EXPECT_EQ(stops,
            (std::vector<std::string>{std::to_string(oldMorning), std::to_string(oldBoard)}));
  EXPECT_FALSE(s.playing(oldBoard));
  EXPECT_FALSE(s.playing(oldMorning));
  // The old board voice is removed, not only stopped, and the new station makes a voice of its
  // own.
  EXPECT_TRUE(s.sound.voices[oldBoard].removed);
  EXPECT_NE(s.boardSound(), oldBoard);
  for (int i = 0; i < 16; ++i) {
    // Each row's cursor, hour roll and blink phase stay as they were across the change.
    EXPECT_EQ(s.flaps(i).typeCursor, flaps[i].typeCursor) << i;
    EXPECT_EQ(s.flaps(i).hourRoll, flaps[i].hourRoll) << i;
    EXPECT_EQ(s.flaps(i).blinkPhase, flaps[i].blinkPhase) << i;
  }

  // The new station's board rolls on from where the old one stood.
  s.pass();
  EXPECT_EQ(m.passes(), passes + 1);
  // One step on from the old cursor: the roll goes on with its old state, now under the new board
  // sound.
  EXPECT_EQ(rollSteps(flaps[0].typeCursor, s.flaps(0).typeCursor), 1);
  EXPECT_TRUE(s.playing(s.boardSound()));
  EXPECT_TRUE(s.playing(s.periodVoice(0)));
  while (s.now() < kEight + 14) s.pass();
  // Row 0 settles on train 1 with the new station's destination, so the roll finishes with the new
  // timetable's text.
  EXPECT_EQ(s.boards().destinationCell(0, 0).text, "行先1");
  EXPECT_TRUE(s.showsTrain(0, 3, 4));
}
