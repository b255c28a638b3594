#include "gui/autostart_entry.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

constexpr const char* kEntryName = "tovarek2.desktop";

// One argument of an Exec line: quoted when it holds anything but plain characters, with
// the characters the quoting reserves escaped, then the backslashes doubled once more for
// the desktop entry's own string escapes; '%' is doubled as the field codes want.
std::string execArgument(const std::string& text) {
  bool plain = !text.empty();
  for (char c : text)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || (c && std::strchr("/._-+,:@", c)) ||
          static_cast<unsigned char>(c) >= 0x80))
      plain = false;
  if (plain) return text;
  std::string result = "\"";
  for (char c : text) {
    if (c == '\\')
      result += "\\\\\\\\";
    else if (c == '"' || c == '`' || c == '$')
      result += std::string("\\\\") + c;
    else if (c == '%')
      result += "%%";
    else
      result += c;
  }
  return result + "\"";
}

}  // namespace

std::filesystem::path autostartFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') return std::filesystem::path(config) / "autostart";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".config" / "autostart";
}

std::string autostartEntry(const std::filesystem::path& executable) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Tovarek2\n"
         "Name[ja]=Tovarek2 駅シミュレーター\n"
         "Comment=The station boarded last, filling the screen, from login on\n"
         "Exec=" +
         execArgument(executable.string()) +
         " --last-station --fullscreen\n"
         "Icon=tovarek2\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

bool setAutostart(bool on, const std::filesystem::path& folder,
                  const std::filesystem::path& executable, std::string* error) {
  const std::filesystem::path file = folder / kEntryName;
  std::error_code ec;
  if (!on) {
    std::filesystem::remove(file, ec);
    if (ec && error) *error = "cannot remove " + file.string() + ": " + ec.message();
    return !ec;
  }
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    if (error) *error = "cannot make the folder " + folder.string() + ": " + ec.message();
    return false;
  }
  // Written beside it and renamed over it, so a login never reads half an entry.
  const std::filesystem::path part = folder / (std::string(kEntryName) + ".part");
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << autostartEntry(executable);
    out.flush();
    if (!out) {
      if (error) *error = "cannot write " + part.string() + ": " + std::strerror(errno);
      std::filesystem::remove(part, ec);
      return false;
    }
  }
  std::filesystem::rename(part, file, ec);
  if (ec) {
    if (error) *error = "cannot write " + file.string() + ": " + ec.message();
    std::filesystem::remove(part, ec);
    return false;
  }
  return true;
}
