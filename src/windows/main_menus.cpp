/*
 * Sets the six menu captions and maps a menu's position to its script name, using the same
 * positions for both.
 */
#include "windows/main_menus.h"

MainMenus::MainMenus() {
  const char* const captions[6] = {"ファイル", "乗り換え", "終了", "設定", "設定", "乗換実行"};
  for (int i = 0; i < 6; ++i) entries_[i].caption = captions[i];
}

const char* MainMenus::name(int i) {
  static const char* const names[6] = {"IDMFille", "IDMNew",  "IDMExit",
                                       "IDMSet",   "IDMSet2", "Chang"};
  return names[i];
}
