/*
 * Tests turning a desktop autostart entry on and off in a chosen folder, the Exec line that boards
 * the last station in full screen, how the program path is quoted in that line, the error when the
 * folder cannot be made, and how the autostart folder follows XDG_CONFIG_HOME or falls back to
 * HOME.
 */
#include "gui/autostart_entry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/fixtures.h"

namespace {

std::string read(const std::filesystem::path& file) {
  std::ifstream in(file);
  // Reads the whole file; one that cannot be opened reads as an empty string.
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(AutostartEntry, OnWritesAnEntryThatBoardsTheLastStationFullscreenAndOffRemovesIt) {
  TempFolder folder;
  const auto autostart = folder.path() / "config" / "autostart";  // made on the way
  std::string error;
  ASSERT_TRUE(setAutostart(true, autostart, "/usr/bin/tovarek2", &error)) << error;
  const std::string entry = read(autostart / "tovarek2.desktop");
  EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
  EXPECT_NE(entry.find("\nType=Application\n"), std::string::npos);
  EXPECT_NE(entry.find("\nExec=/usr/bin/tovarek2 --last-station --fullscreen\n"), std::string::npos)
      << entry;
  // No .part file is left beside the entry once it is written.
  EXPECT_FALSE(std::filesystem::exists(autostart / "tovarek2.desktop.part"));
  // On again rewrites it; off takes it away, and off again is no error.
  ASSERT_TRUE(setAutostart(true, autostart, "/opt/t2/tovarek2", &error)) << error;
  EXPECT_NE(read(autostart / "tovarek2.desktop").find("Exec=/opt/t2/tovarek2 "), std::string::npos);
  ASSERT_TRUE(setAutostart(false, autostart, "/opt/t2/tovarek2", &error)) << error;
  EXPECT_FALSE(std::filesystem::exists(autostart / "tovarek2.desktop"));
  EXPECT_TRUE(setAutostart(false, autostart, "/opt/t2/tovarek2", &error)) << error;
}

TEST(AutostartEntry, AProgramPathWithSpacesOrQuotesIsQuotedForTheExecLine) {
  struct Case {
    const char* path;
    const char* exec;
  };
  const Case cases[] = {
      {"/usr/bin/tovarek2", "Exec=/usr/bin/tovarek2 "},
      {"/home/a b/駅/tovarek2", "Exec=\"/home/a b/駅/tovarek2\" "},
      {"/x/100%/t\"2", "Exec=\"/x/100%%/t\\\\\"2\" "},
      {"/x/$HOME/a\\b", "Exec=\"/x/\\\\$HOME/a\\\\\\\\b\" "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_NE(autostartEntry(c.path).find(c.exec), std::string::npos) << autostartEntry(c.path);
  }
}

TEST(AutostartEntry, AFolderThatCannotBeMadeIsNamed) {
  TempFolder folder;
  // A plain file where a folder must go makes the folder impossible to create.
  writeFile(folder.path() / "blocked", "a file where the folder should be");
  std::string error;
  EXPECT_FALSE(
      setAutostart(true, folder.path() / "blocked" / "autostart", "/usr/bin/tovarek2", &error));
  EXPECT_NE(error.find("blocked"), std::string::npos) << error;
}

TEST(AutostartEntry, TheFolderFollowsXdgConfigHome) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  const std::string keep = saved ? saved : "";
  ::setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
  EXPECT_EQ(autostartFolder(), std::filesystem::path("/somewhere/config/autostart"));
  // A relative one is not a config home at all.
  ::setenv("XDG_CONFIG_HOME", "config", 1);
  // With a relative value the folder falls back to HOME's .config/autostart; the variable is
  // restored or unset afterwards.
  EXPECT_EQ(autostartFolder(), std::filesystem::path(std::getenv("HOME")) / ".config/autostart");
  ::unsetenv("XDG_CONFIG_HOME");
  if (saved) ::setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
}

}  // namespace
