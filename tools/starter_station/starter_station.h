#pragma once
// A new station to start from: a complete program-folder station that loads at once, for
// an author to change piece by piece. Its timetable is the demo's; each picture is its own
// file, drawn by the demo's generator, with its role and size written on it ("train 3,
// 240 x 24, mask on the right"); its sounds are the demo's. A side file beside the station
// file explains every value. No Qt in this header: the simulator calls it. UI thread.
#include <filesystem>
#include <string>
#include <vector>

struct StarterStation {
  std::filesystem::path stationFile;           // 駅ファイル/NAME.CSV
  std::filesystem::path notesFile;             // 駅ファイル/NAME.txt, every value explained
  std::vector<std::filesystem::path> written;  // every file, in the order written
};

// Writes the station NAME into `programFolder` (made if missing): 駅ファイル/NAME.CSV and
// NAME.txt, its pictures in 駅素材/NAME/, its sounds in 駅サウンド/NAME/, and the board
// sound 案内.wav, which every station of the folder shares, only if the folder has none.
// Nothing is overwritten: when any of its files exists already, nothing is written and
// std::runtime_error names what is in the way. Also thrown for a name that cannot be a
// file name, and when a file cannot be written.
StarterStation writeStarterStation(const std::filesystem::path& programFolder,
                                   const std::string& name);
