/*
 * Returns usageText() followed by fixed sections on where stations are looked for, where settings
 * are kept, the keys and the display the program needs. It keeps no state and builds the text anew
 * on each call.
 */
#include "gui/help_text.h"

#include "gui/command_line.h"

std::string helpText() {
  // The folder order matches searchedDataFolders, and F11, M, + or = and - match the shortcuts
  // MainWindow sets; a change to one side needs the same change here.
  return usageText() +
         "\n"
         "Stations:\n"
         "  A station is a program folder: 駅ファイル/*.CSV, 駅素材/ and 駅サウンド/.\n"
         "  It is looked for in --data DIR (that folder alone), else in\n"
         "  $XDG_DATA_HOME/Tovarek２ (default ~/.local/share/Tovarek２) when it exists, else\n"
         "  in ../share/Tovarek２ beside the program, where the demo station 星見台 lies.\n"
         "\n"
         "Settings:\n"
         "  The window's size and place, fullscreen, the volume, the mute and the station\n"
         "  boarded last are remembered in $XDG_CONFIG_HOME/Tovarek2/tovarek2.ini\n"
         "  (default ~/.config/Tovarek2/tovarek2.ini). The station itself keeps nothing.\n"
         "\n"
         "Keys:\n"
         "  F11         fill the screen, or go back to the window\n"
         "  M           mute or unmute the sound\n"
         "  + or =      louder, in tenths\n"
         "  -           quieter\n"
         "  Ctrl+Q      end the program\n"
         "  Alt+F, Alt+S, Alt+H  open the ファイル, 設定 and ヘルプ menus\n"
         "\n"
         "Display:\n"
         "  The station needs a display (DISPLAY for X11, WAYLAND_DISPLAY for Wayland, or\n"
         "  QT_QPA_PLATFORM); without one tovarek2 says so and ends with status 1, except\n"
         "  with --snapshot, where it draws offscreen.\n";
}
