#pragma once
// The login's autostart entry for a wall display: an XDG desktop entry in
// $XDG_CONFIG_HOME/autostart (default ~/.config/autostart) that starts the program boarding
// the station boarded last, filling the screen. Any thread; touches only that one file.
#include <filesystem>
#include <string>

// The folder the desktop reads autostart entries from, for this environment.
std::filesystem::path autostartFolder();
// The entry's text for the program at `executable`.
std::string autostartEntry(const std::filesystem::path& executable);
// Writes (on) or removes (off) `folder`/tovarek2.desktop. Removing an entry that is not
// there succeeds. On failure `error` names the file and why.
bool setAutostart(bool on, const std::filesystem::path& folder,
                  const std::filesystem::path& executable, std::string* error);
