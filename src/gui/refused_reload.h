#pragma once
// What an author reads when a reload of the station being edited is refused: every
// finding of the station checker, errors first, each after the place in the station file
// it is about ("駅ファイル/みなと.CSV:12:3: error: train 3 pictureName, value 102: ...").
// The place of a finding about the file as a whole is the file alone. When the checker
// finds no error, the load's own message stands first. UI thread (reads the station's
// files); no Qt.
#include <string>
#include <vector>

class ProgramFolder;

std::vector<std::string> refusedReloadLines(const ProgramFolder& folder,
                                            const std::string& stationName,
                                            const std::string& loadError);
