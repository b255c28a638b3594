#pragma once
// The main window's menu bar: ファイル (乗り換え, 終了) and 設定 (設定, 乗換実行), as the
// behaviour names them. Plain data, fixed for the life of the window. UI thread only.
#include <array>

#include "platform/elements.h"

class MainMenus {
 public:
  MainMenus();
  // 0 IDMFille, 1 IDMNew, 2 IDMExit, 3 IDMSet, 4 IDMSet2, 5 Chang.
  const MenuEntry& entry(int i) const { return entries_[i]; }
  static const char* name(int i);

 private:
  std::array<MenuEntry, 6> entries_;
};
