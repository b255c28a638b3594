#pragma once
// The settings window 設定 as data: the digital-clock check box, three time boxes and its
// two buttons (twips relative to the window's inside). Opening it is state, never a
// blocking call: while it is open no pass of the main loop starts. What its clicks do to
// the main window is the station's; this window keeps its own state. UI thread only.
#include <array>
#include <optional>
#include <string>

#include "platform/elements.h"
#include "platform/outbox.h"

// A time of day typed into the three boxes.
struct TypedTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class SettingsWindow {
 public:
  explicit SettingsWindow(Outbox& outbox);

  WindowState state() const { return state_; }
  bool isOpen() const { return state_ == WindowState::Shown; }

  const CheckBoxElement& デジタル時計() const { return デジタル時計_; }
  const TextElement& Text1(int box) const { return Text1_[box]; }
  const ButtonElement& Command1() const { return Command1_; }  // "時間"
  const ButtonElement& 設定完了() const { return 設定完了_; }

  // Shows the window modally: created afresh when unloaded, as left when hidden.
  void open();
  // The check box was clicked: it toggles; returns whether it is now ticked.
  bool デジタル時計_Click();
  // "設定完了": hidden, kept loaded with what the user set.
  void 設定完了_Click();
  // "時間": whole numbers 0-23, 0-59, 0-59 in the three boxes give a time of day; anything
  // else gives nothing and says nothing.
  std::optional<TypedTime> Command1_Click() const;
  // The close box: the window is discarded; the next opening starts afresh.
  void closeBox();
  // The text of time box 0, 1 or 2 as the user typed it.
  void type(int box, const std::string& text);

 private:
  void reset();
  void setState(WindowState state);

  Outbox& outbox_;
  WindowState state_ = WindowState::Unloaded;
  CheckBoxElement デジタル時計_;
  std::array<TextElement, 3> Text1_;
  ButtonElement Command1_;
  ButtonElement 設定完了_;

  friend struct Tovarek2Testing;
};
