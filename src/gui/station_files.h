#pragma once
// Every file a station names, as paths on disk: its station file, the pictures and sounds
// its values name (open-door pictures included), and the board sound. What a watch on an
// author's station looks at. A file that does not exist yet is listed where it would be
// found. UI thread (reads the station file); no Qt.
#include <filesystem>
#include <string>
#include <vector>

class ProgramFolder;

// Read from the station file as it is now; a file that cannot be read to its end still
// gives what its first values name.
std::vector<std::filesystem::path> stationFiles(const ProgramFolder& folder,
                                                const std::string& stationName);
