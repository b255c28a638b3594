// What a front end's input does: a click runs the command the element table gives the
// element, typed text reaches its box, a close box closes its window, and the start-up
// window's lists change its choice. Each is refused, and says why, when its window is
// not on screen or the settings window holds the main window.
#include "station/tovarek2.h"

namespace {

bool shown(WindowState s) {
  return s == WindowState::Shown;
}

}  // namespace

InputOutcome Tovarek2::click(WindowId window, std::string_view element) {
  if (!shown(windowState(window))) return InputOutcome::refused(InputRefusal::WindowNotShown);
  if (window == WindowId::Tovarek2 && settings_.isOpen())
    return InputOutcome::refused(InputRefusal::SettingsOpen);
  const ElementEntry* entry = elements_.find(window, element);
  if (!entry || entry->command == Command::None)
    return InputOutcome::refused(InputRefusal::NoSuchElement);
  raise(entry->command);
  return {InputRefusal::None, InputOutcome::Did::Raised, entry->command};
}

void Tovarek2::raise(Command command) {
  switch (command) {
    case Command::None:
    case Command::OpenMenu: break;
    case Command::Command1_Click: Command1_Click(); break;
    case Command::Command2_Click: Command2_Click(); break;
    case Command::Command3_Click: Command3_Click(); break;
    case Command::Command4_Click: Command4_Click(); break;
    case Command::Command5_Click: Command5_Click(); break;
    case Command::Command6_Click: Command6_Click(); break;
    case Command::Command7_Click: Command7_Click(); break;
    case Command::Command8_Click: Command8_Click(); break;
    case Command::IDMNew_Click: IDMNew_Click(); break;
    case Command::IDMExit_Click: IDMExit_Click(); break;
    case Command::IDMSet2_Click: IDMSet2_Click(); break;
    case Command::Chang_Click: Chang_Click(); break;
    case Command::Miselu起動_Command1_Click: boardTrain(); break;
    case Command::Miselu起動_Command2_Click: endProgram(0); break;
    case Command::設定_デジタル時計_Click:
      // The box and the panel are tied only here: opening the window never touches it.
      if (settings_.isOpen()) clock_.showPanel(settings_.デジタル時計_Click());
      break;
    case Command::設定_Command1_Click:
      if (!settings_.isOpen()) break;
      if (const auto t = settings_.Command1_Click()) setStationTime(t->hour, t->minute, t->second);
      break;
    case Command::設定_設定完了_Click:
      if (settings_.isOpen()) settings_.設定完了_Click();
      break;
  }
}

// "乗車": the chooser hides; the main window is loaded the first time, only brought forward
// after 乗り換え, where the new choice waits for 乗換実行. With nothing chosen there is
// nothing to board: the chooser says so and stays open.
void Tovarek2::boardTrain() {
  if (startup_.chosen().empty()) {
    showError(ErrorKind::NoStationChosen, StartupWindow::kNoStationChosen);
    return;
  }
  startup_.Command1_Click();
  if (!stationRunning())
    Form_Load();
  else if (mainWindowState_ == WindowState::Shown)
    outbox_.post(WindowBroughtForward{WindowId::Tovarek2});
  else
    setMainWindowState(WindowState::Shown);
}

InputOutcome Tovarek2::type(WindowId window, std::string_view element, const std::string& text) {
  if (!shown(windowState(window))) return InputOutcome::refused(InputRefusal::WindowNotShown);
  const ElementEntry* entry = elements_.find(window, element);
  if (!entry || entry->kind != ElementKind::TextBox)
    return InputOutcome::refused(InputRefusal::NoSuchElement);
  settings_.type(entry->index, text);
  return {InputRefusal::None, InputOutcome::Did::Typed};
}

InputOutcome Tovarek2::closeBox(WindowId window) {
  if (!shown(windowState(window))) return InputOutcome::refused(InputRefusal::WindowNotShown);
  switch (window) {
    case WindowId::Miselu起動:
      // Before the main window exists no window is left and the program ends.
      if (!stationRunning()) {
        startup_.setState(WindowState::Unloaded);
        endProgram(0);
      } else {
        startup_.discard();
      }
      break;
    case WindowId::Tovarek2:
      if (settings_.isOpen()) return InputOutcome::refused(InputRefusal::SettingsOpen);
      Form_QueryUnload();
      break;
    case WindowId::設定: settings_.closeBox(); break;
  }
  return {InputRefusal::None, InputOutcome::Did::Closed};
}

InputOutcome Tovarek2::select(const std::string& file) {
  if (!shown(startup_.state())) return InputOutcome::refused(InputRefusal::WindowNotShown);
  startup_.選択_Click(file);
  return {InputRefusal::None, InputOutcome::Did::Chose};
}

InputOutcome Tovarek2::doubleClick(const std::string& file) {
  if (!shown(startup_.state())) return InputOutcome::refused(InputRefusal::WindowNotShown);
  startup_.選択_Click(file);
  boardTrain();
  return {InputRefusal::None, InputOutcome::Did::Boarded};
}

InputOutcome Tovarek2::chooseDrive(const std::filesystem::path& drive) {
  if (!shown(startup_.state())) return InputOutcome::refused(InputRefusal::WindowNotShown);
  startup_.Drive1_Change(drive);
  return {InputRefusal::None, InputOutcome::Did::Chose};
}

InputOutcome Tovarek2::chooseFolder(const std::filesystem::path& folder) {
  if (!shown(startup_.state())) return InputOutcome::refused(InputRefusal::WindowNotShown);
  startup_.Dir1_Change(folder);
  return {InputRefusal::None, InputOutcome::Did::Chose};
}
