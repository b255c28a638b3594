// A front end's input by the element table's names: what each window takes while it is on
// screen, and what is refused, and why, while it is not or while the settings window
// holds the main window. A refused input changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

enum class Stage {
  Starting,      // the start-up window is shown, nothing is loaded
  Running,       // a station runs; the start-up window is hidden
  SettingsOpen,  // a station runs and the settings window is open
};

struct InputStation : TestWindow {
  explicit InputStation(Stage stage) {
    WriteStation(folder.path(), "a.CSV", SampleRecord());
    clock.set(9, 0, 0);
    main->start();
    if (stage == Stage::Starting) return;
    main->select("a.CSV");
    main->click(WindowId::Miselu起動, "Command1");
    if (stage == Stage::SettingsOpen) main->click(WindowId::Tovarek2, "IDMSet2");
  }
};

struct RefusalCase {
  const char* name;
  Stage stage;
  std::function<InputRefusal(Tovarek2&)> input;
  InputRefusal refusal;
};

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
  WindowState startup, main, settings;
  std::string chosen, title;
  std::uint64_t loads;
  bool ended;
  std::size_t soundCalls, windowChanges, errors;

  static Seen of(const InputStation& s) {
    const Tovarek2& m = *s.main;
    return {m.windowState(WindowId::Miselu起動),
            m.windowState(WindowId::Tovarek2),
            m.windowState(WindowId::設定),
            m.startupWindow().chosen(),
            m.title(),
            m.loads(),
            m.ended(),
            s.sound.calls.size(),
            s.windows.changes.size(),
            s.windows.errors.size()};
  }
  bool operator==(const Seen&) const = default;
};

TEST(WindowInput, RefusedInputSaysWhyAndChangesNothing) {
  for (const auto& c : kRefusals) {
    SCOPED_TRACE(c.name);
    InputStation s(c.stage);
    const Seen before = Seen::of(s);
    EXPECT_EQ(c.input(*s.main), c.refusal);
    EXPECT_TRUE(Seen::of(s) == before);
  }
}

TEST(WindowInput, AMenuTitleOnlyOpensItsMenu) {
  InputStation s(Stage::Running);
  const Seen before = Seen::of(s);
  EXPECT_EQ(s.main->click(WindowId::Tovarek2, "IDMFille"), InputRefusal::None);
  EXPECT_EQ(s.main->click(WindowId::Tovarek2, "IDMSet"), InputRefusal::None);
  EXPECT_TRUE(Seen::of(s) == before);
}

// Each accepted input runs the command the element table gives it.
TEST(WindowInput, AcceptedInputRunsItsCommand) {
  InputStation s(Stage::Running);
  EXPECT_EQ(s.main->click(WindowId::Tovarek2, "IDMNew"), InputRefusal::None);
  EXPECT_EQ(s.main->windowState(WindowId::Miselu起動), WindowState::Shown);
  EXPECT_EQ(s.main->click(WindowId::Tovarek2, "IDMSet2"), InputRefusal::None);
  EXPECT_EQ(s.main->windowState(WindowId::設定), WindowState::Shown);
  EXPECT_EQ(s.main->type(WindowId::設定, "Text1(2)", "30"), InputRefusal::None);
  EXPECT_EQ(s.main->settingsWindow().Text1(2).text, "30");
  EXPECT_EQ(s.main->click(WindowId::設定, "デジタル時計"), InputRefusal::None);
  EXPECT_EQ(s.main->settingsWindow().デジタル時計().value, 1);
  EXPECT_EQ(s.main->closeBox(WindowId::設定), InputRefusal::None);
  EXPECT_EQ(s.main->windowState(WindowId::設定), WindowState::Unloaded);
  EXPECT_EQ(s.main->click(WindowId::Tovarek2, "IDMExit"), InputRefusal::None);
  EXPECT_TRUE(s.main->ended());
  EXPECT_EQ(s.main->exitStatus(), 0);
}

}  // namespace
