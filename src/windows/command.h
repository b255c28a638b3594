#pragma once
// What a click on an element raises: the handler of the behaviour it runs. The element
// table names the command of every element that takes a click; the station runs it.
enum class Command {
  None,      // the element takes no click
  OpenMenu,  // a menu title: it opens its menu and does nothing else
  // The main window's bell buttons and menu entries.
  Command1_Click,
  Command2_Click,
  Command3_Click,
  Command4_Click,
  Command5_Click,
  Command6_Click,
  Command7_Click,
  Command8_Click,
  IDMNew_Click,
  IDMExit_Click,
  IDMSet2_Click,
  Chang_Click,
  // The start-up window's "乗車" and "終了".
  Miselu起動_Command1_Click,
  Miselu起動_Command2_Click,
  // The settings window's check box, "時間" and "設定完了".
  設定_デジタル時計_Click,
  設定_Command1_Click,
  設定_設定完了_Click,
};
