/*
 * Holds the settings window's elements and load state. Each state change posts a WindowChanged,
 * and unloading resets the elements so that the next opening starts from the design.
 */
#include "windows/settings_window.h"

namespace {

// A box holding a whole number written in ASCII digits only, at most `highest`.
std::optional<int> wholeNumber(const std::string& text, int highest) {
  // An empty box gives no number.
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // The limit is checked after each digit, which stops the value before it can grow past the
    // limit. For the hour box, "24" fails and "007" gives 7; "-1" or " 5" fails at its first
    // character.
    if (value > highest) return std::nullopt;
  }
  return value;
}

}  // namespace

SettingsWindow::SettingsWindow(Outbox& outbox) : outbox_(outbox) {
  reset();
}

// The window as it is made: box unticked, boxes empty, everything at its design place.
void SettingsWindow::reset() {
  デジタル時計_.rect = {120, 120, 1575, 255};
  デジタル時計_.caption = "デジタル時計";
  デジタル時計_.setValue(0);
  const int lefts[3] = {240, 960, 1680};
  for (int i = 0; i < 3; ++i) {
    Text1_[i].rect = {lefts[i], 720, 495, 495};
    Text1_[i].border = true;
    Text1_[i].setText("");
  }
  Command1_.rect = {3000, 840, 975, 375};
  Command1_.caption = "時間";
  設定完了_.rect = {3360, 2640, 975, 375};
  設定完了_.caption = "設定完了";
}

void SettingsWindow::setState(WindowState state) {
  // Setting the state it already has posts nothing.
  if (state_ == state) return;
  state_ = state;
  outbox_.post(WindowChanged{WindowId::設定, state});
}

void SettingsWindow::open() {
  // Only an unloaded window is reset; a hidden one comes back with its tick and typed text.
  if (state_ == WindowState::Unloaded) reset();
  setState(WindowState::Shown);
}

bool SettingsWindow::デジタル時計_Click() {
  デジタル時計_.setValue(デジタル時計_.value == 1 ? 0 : 1);
  return デジタル時計_.value == 1;
}

void SettingsWindow::設定完了_Click() {
  setState(WindowState::Hidden);
}

std::optional<TypedTime> SettingsWindow::Command1_Click() const {
  const auto hour = wholeNumber(Text1_[0].text, 23);
  const auto minute = wholeNumber(Text1_[1].text, 59);
  const auto second = wholeNumber(Text1_[2].text, 59);
  if (!hour || !minute || !second) return std::nullopt;
  return TypedTime{*hour, *minute, *second};
}

void SettingsWindow::closeBox() {
  // Closing a window that is already unloaded posts nothing.
  if (state_ == WindowState::Unloaded) return;
  setState(WindowState::Unloaded);
  reset();
}

void SettingsWindow::type(int box, const std::string& text) {
  // Text for a box outside 0 to 2, or typed while the window is not shown, is dropped.
  if (box < 0 || box >= static_cast<int>(Text1_.size()) || !isOpen()) return;
  Text1_[box].setText(text);
}
