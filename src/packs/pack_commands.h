#pragma once
// The pack commands both programs offer on their command lines (--install FILE [--force],
// --uninstall NAME, --list), writing what they did to `out` and why they failed to `err`.
// Each returns the exit status: 0 done, 1 refused or failed. Blocking; any one thread.
#include <filesystem>
#include <ostream>
#include <string>

#include "platform/program_folders.h"

int installCommand(const std::filesystem::path& source, bool force, std::ostream& out,
                   std::ostream& err);
int uninstallCommand(const std::string& name, std::ostream& out, std::ostream& err);
// Every program folder offered, each with its path and its stations.
std::string folderListing(const ProgramFolders& folders);
