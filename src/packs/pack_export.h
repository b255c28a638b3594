#pragma once
// A station made into a pack to share: a .zip of exactly the files the station uses (its
// station file, every picture and sound it names as the load resolves them, 案内.wav and
// the front picture), under their paths in the program folder. Names are written in code
// page 932 without the UTF-8 flag, as Windows tools read them, or as UTF-8 with the flag.
// Blocking file work; any one thread.
#include <filesystem>
#include <string>
#include <vector>

class ProgramFolder;

enum class PackNames { Cp932, Utf8 };

// Throws LoadError when the station does not load, PackError when the zip cannot be
// written or a name has no code page 932 form. Returns the paths written, in order.
std::vector<std::string> writeStationPack(const ProgramFolder& folder, const std::string& station,
                                          const std::filesystem::path& zip, PackNames names);
