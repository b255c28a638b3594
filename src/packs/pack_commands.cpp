/*
 * Wraps pack install and uninstall for a command line, turning any thrown exception into a message
 * on err and exit status 1, and lists the program folders.
 */
#include "packs/pack_commands.h"

#include "packs/pack_error.h"
#include "packs/pack_install.h"

int installCommand(const std::filesystem::path& source, bool force, std::ostream& out,
                   std::ostream& err) {
  try {
    const InstallReport report = installPack(source, ProgramFolders::userFolder(), force);
    out << report.text();
    // The report is printed even when the pack is refused, so the station findings still show.
    return report.installed ? 0 : 1;
  } catch (const std::exception& e) {
    err << e.what() << "\n";
    return 1;
  }
}

int uninstallCommand(const std::string& name, std::ostream& out, std::ostream& err) {
  try {
    uninstallPack(name, ProgramFolders::userFolder());
    out << "removed the pack " << name << "\n";
    return 0;
  } catch (const std::exception& e) {
    err << e.what() << "\n";
    return 1;
  }
}

std::string folderListing(const ProgramFolders& folders) {
  std::string out;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    out += folders.nameOf(i) + "  " + folders.at(i).root().string() + "\n";
    for (const std::string& s : folders.stations(i)) out += "    " + s + "\n";
  }
  return out;
}
