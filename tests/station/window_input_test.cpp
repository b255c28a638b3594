// A front end's input by the element table's names: what each window takes while it is on
// screen, and what is refused, and why, while it is not or while the settings window
// holds the main window. A refused input changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "station/test_window.h"
#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

// How far each InputStation drives the program before its input is tried; every stage past
// Starting also goes through the steps of the one before it.
enum class Stage {
  Starting,      // the start-up window is shown, nothing is loaded
  Running,       // a station runs; the start-up window is hidden
  SettingsOpen,  // a station runs and the settings window is open
};

struct InputStation : TestWindow {
  // Steps run in a fixed order. The station file must exist before start() lists it. The file must
  // be selected before Command1 on the start-up window boards it. Settings can only open from a
  // running main window, through IDMSet2.
  explicit InputStation(Stage stage) {
    WriteStation(folder.path(), "a.CSV", SampleRecord());
    clock.set(9, 0, 0);
    main->start();
    // Stopping here leaves the start-up window shown and the main window unloaded, which the
    // Starting cases below rely on.
    if (stage == Stage::Starting) return;
    main->select("a.CSV");
    main->click(WindowId::Miselu起動, "Command1");
    if (stage == Stage::SettingsOpen) main->click(WindowId::Tovarek2, "IDMSet2");
  }
};

// One input that must be refused: the stage it is tried in, the input itself as a call on the
// station, and the refusal it must return.
struct RefusalCase {
  const char* name;
  Stage stage;
  std::function<InputOutcome(Tovarek2&)> input;
  InputRefusal refusal;
};

// Each entry gets a fresh InputStation, so no case sees state left by another. WindowNotShown
// covers windows hidden, unloaded or not yet loaded. SettingsOpen covers main-window input while
// settings holds it. NoSuchElement covers names the window lacks or elements that take no such
// input, such as typing into a button.
const RefusalCase kRefusals[] = {
    {"a click on the main window before it is loaded", Stage::Starting,
     [](Tovarek2& m) { return m.click(WindowId::Tovarek2, "IDMExit"); },
     InputRefusal::WindowNotShown},
    {"a click on the hidden start-up window", Stage::Running,
     [](Tovarek2& m) { return m.click(WindowId::Miselu起動, "Command2"); },
     InputRefusal::WindowNotShown},
    {"a click on the settings window before it opens", Stage::Running,
     [](Tovarek2& m) { return m.click(WindowId::設定, "Command1"); }, InputRefusal::WindowNotShown},
    {"a bell button while the settings window is open", Stage::SettingsOpen,
     [](Tovarek2& m) { return m.click(WindowId::Tovarek2, "Command1"); },
     InputRefusal::SettingsOpen},
    {"a menu entry while the settings window is open", Stage::SettingsOpen,
     [](Tovarek2& m) { return m.click(WindowId::Tovarek2, "IDMExit"); },
     InputRefusal::SettingsOpen},
    {"the main window's close box while the settings window is open", Stage::SettingsOpen,
     [](Tovarek2& m) { return m.closeBox(WindowId::Tovarek2); }, InputRefusal::SettingsOpen},
    {"a board cell, which takes no click", Stage::Running,
     [](Tovarek2& m) { return m.click(WindowId::Tovarek2, "Text1(0)"); },
     InputRefusal::NoSuchElement},
    {"the clock panel, which takes no click", Stage::Running,
     [](Tovarek2& m) { return m.click(WindowId::Tovarek2, "Picture38"); },
     InputRefusal::NoSuchElement},
    {"the start-up window's picture", Stage::Starting,
     [](Tovarek2& m) { return m.click(WindowId::Miselu起動, "Picture1"); },
     InputRefusal::NoSuchElement},
    {"an element the window does not have", Stage::Running,
     [](Tovarek2& m) { return m.click(WindowId::Tovarek2, "Command9"); },
     InputRefusal::NoSuchElement},
    {"text typed into a button", Stage::SettingsOpen,
     [](Tovarek2& m) { return m.type(WindowId::設定, "Command1", "12"); },
     InputRefusal::NoSuchElement},
    {"text typed into the closed settings window", Stage::Running,
     [](Tovarek2& m) { return m.type(WindowId::設定, "Text1(0)", "12"); },
     InputRefusal::WindowNotShown},
    {"the close box of a window not on screen", Stage::Running,
     [](Tovarek2& m) { return m.closeBox(WindowId::設定); }, InputRefusal::WindowNotShown},
    {"a file chosen in the hidden start-up window", Stage::Running,
     [](Tovarek2& m) { return m.select("a.CSV"); }, InputRefusal::WindowNotShown},
    {"a file double-clicked in the hidden start-up window", Stage::Running,
     [](Tovarek2& m) { return m.doubleClick("a.CSV"); }, InputRefusal::WindowNotShown},
    {"a drive chosen in the hidden start-up window", Stage::Running,
     [](Tovarek2& m) { return m.chooseDrive("/"); }, InputRefusal::WindowNotShown},
    {"a folder chosen in the hidden start-up window", Stage::Running,
     [](Tovarek2& m) { return m.chooseFolder("/"); }, InputRefusal::WindowNotShown},
};

// What a refused input could have changed.
struct Seen {
  // Window states, choice, title and loaded station are compared by value. Sound calls, window
  // changes and errors are compared by count only, so any new call or message shows as a larger
  // size.
  WindowState startup, main, settings;
  std::string chosen, title;
  std::string loaded;
  // Empty until the program has ended; then it holds the end status.
  std::optional<int> ended;
  std::size_t soundCalls, windowChanges, errors;

  // Takes the whole InputStation rather than the Tovarek2 alone, since the sound and window
  // recorders live beside it.
  static Seen of(InputStation& s) {
    const Tovarek2& m = *s.main;
    return {m.windowState(WindowId::Miselu起動),
            m.windowState(WindowId::Tovarek2),
            m.windowState(WindowId::設定),
            m.startupWindow().chosen(),
            m.title(),
            m.loadedStation(),
            m.endStatus(),
            s.sound.calls.size(),
            s.windows.changes().size(),
            s.windows.errors().size()};
  }
  // The defaulted comparison checks every field in turn, so a change in any one of them fails the
  // test.
  bool operator==(const Seen&) const = default;
};

// The snapshot is taken after the stage is reached, so only the refused input itself can make the
// two differ.
TEST(WindowInput, RefusedInputSaysWhyAndChangesNothing) {
  for (const auto& c : kRefusals) {
    SCOPED_TRACE(c.name);
    InputStation s(c.stage);
    const Seen before = Seen::of(s);
    EXPECT_EQ(c.input(*s.main), c.refusal);
    EXPECT_TRUE(Seen::of(s) == before);
  }
}

// Menu titles are accepted, not refused, yet leave every field of Seen as it was; kOutcomes below
// shows they raise OpenMenu.
TEST(WindowInput, AMenuTitleOnlyOpensItsMenu) {
  InputStation s(Stage::Running);
  const Seen before = Seen::of(s);
  EXPECT_EQ(s.main->click(WindowId::Tovarek2, "IDMFille"), InputRefusal::None);
  EXPECT_EQ(s.main->click(WindowId::Tovarek2, "IDMSet"), InputRefusal::None);
  EXPECT_TRUE(Seen::of(s) == before);
}

// Each accepted input runs the command the element table gives it.
TEST(WindowInput, AcceptedInputRunsItsCommand) {
  // The steps depend on each other. Typing and ticking need the settings window open from IDMSet2.
  // IDMExit comes only after the close box has unloaded settings, because while settings is open a
  // main-window menu entry is refused with SettingsOpen.
  InputStation s(Stage::Running);
  EXPECT_EQ(s.main->click(WindowId::Tovarek2, "IDMNew"), InputRefusal::None);
  EXPECT_EQ(s.main->windowState(WindowId::Miselu起動), WindowState::Shown);
  EXPECT_EQ(s.main->click(WindowId::Tovarek2, "IDMSet2"), InputRefusal::None);
  EXPECT_EQ(s.main->windowState(WindowId::設定), WindowState::Shown);
  EXPECT_EQ(s.main->type(WindowId::設定, "Text1(2)", "30"), InputRefusal::None);
  EXPECT_EQ(s.main->settingsWindow().Text1(2).text, "30");
  EXPECT_EQ(s.main->click(WindowId::設定, "デジタル時計"), InputRefusal::None);
  // One click on the unticked box leaves its value at 1.
  EXPECT_EQ(s.main->settingsWindow().デジタル時計().value, 1);
  EXPECT_EQ(s.main->closeBox(WindowId::設定), InputRefusal::None);
  EXPECT_EQ(s.main->windowState(WindowId::設定), WindowState::Unloaded);
  EXPECT_EQ(s.main->click(WindowId::Tovarek2, "IDMExit"), InputRefusal::None);
  EXPECT_EQ(s.main->endStatus(), 0);
}

// One input and what its InputOutcome must report: the kind of effect and the command it raised,
// None where it raised none.
struct OutcomeCase {
  const char* name;
  std::function<InputOutcome(Tovarek2&)> input;
  InputOutcome::Did did;
  Command command;
};

// All run at Stage::Running. The close box of the main window reports Closed with no command. The
// start-up window is hidden and settings is unloaded, so both of the last inputs report Nothing.
const OutcomeCase kOutcomes[] = {
    {"a bell button raises its click",
     [](Tovarek2& m) { return m.click(WindowId::Tovarek2, "Command3"); }, InputOutcome::Did::Raised,
     Command::Command3_Click},
    {"a menu title only opens its menu",
     [](Tovarek2& m) { return m.click(WindowId::Tovarek2, "IDMSet"); }, InputOutcome::Did::Raised,
     Command::OpenMenu},
    {"the close box of the main window", [](Tovarek2& m) { return m.closeBox(WindowId::Tovarek2); },
     InputOutcome::Did::Closed, Command::None},
    {"a refused click did nothing",
     [](Tovarek2& m) { return m.click(WindowId::Miselu起動, "Command1"); },
     InputOutcome::Did::Nothing, Command::None},
    {"a refused typing did nothing",
     [](Tovarek2& m) { return m.type(WindowId::設定, "Text1(0)", "8"); },
     InputOutcome::Did::Nothing, Command::None},
};

TEST(WindowInput, AnInputSaysWhatItDid) {
  for (const auto& c : kOutcomes) {
    SCOPED_TRACE(c.name);
    InputStation s(Stage::Running);
    const InputOutcome outcome = c.input(*s.main);
    EXPECT_EQ(outcome.did, c.did);
    EXPECT_EQ(outcome.command, c.command);
    // carriedOut() must be true exactly when the effect is something other than Nothing; the five
    // cases cover both sides.
    EXPECT_EQ(outcome.carriedOut(), c.did != InputOutcome::Did::Nothing);
  }
}

// What the front end hears of a boarding, in the order it happened, and nothing twice.
TEST(WindowInput, TheOutboxHoldsWhatHappenedInOrderUntilDrained) {
  // Built from TestWindow rather than InputStation, so the boarding goes through doubleClick and
  // its messages can be caught.
  TestWindow w;
  WriteStation(w.folder.path(), "a.CSV", SampleRecord());
  w.clock.set(9, 0, 0);
  w.main->start();
  // Discards what start() put in the outbox, so the next drain holds only the boarding.
  w.main->outbox().drain();
  EXPECT_EQ(w.main->doubleClick("a.CSV").did, InputOutcome::Did::Boarded);
  const std::vector<OutboxMessage> said = w.main->outbox().drain();
  // Exactly three messages, in this order: the start-up window hidden, the main window shown, then
  // StationLoaded naming a.CSV.
  ASSERT_EQ(said.size(), 3u);
  const auto* hidden = std::get_if<WindowChanged>(&said[0]);
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->window, WindowId::Miselu起動);
  EXPECT_EQ(hidden->state, WindowState::Hidden);
  const auto* shown = std::get_if<WindowChanged>(&said[1]);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->window, WindowId::Tovarek2);
  EXPECT_EQ(shown->state, WindowState::Shown);
  const auto* loaded = std::get_if<StationLoaded>(&said[2]);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->station, "a.CSV");
  // drain() empties the outbox, so nothing from the boarding can be read a second time.
  EXPECT_TRUE(w.main->outbox().empty());

  // The end is said once; the first status holds.
  w.main->endProgram(3);
  w.main->endProgram(0);
  const std::vector<OutboxMessage> end = w.main->outbox().drain();
  ASSERT_EQ(end.size(), 1u);
  ASSERT_TRUE(std::holds_alternative<ProgramEnded>(end[0]));
  EXPECT_EQ(std::get<ProgramEnded>(end[0]).status, 3);
  EXPECT_EQ(w.main->endStatus(), 3);
}

}  // namespace
