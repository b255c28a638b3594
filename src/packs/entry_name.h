#pragma once
// Names of entries in shared archives. Stations are made on Windows, so a zip without its
// UTF-8 flag usually holds code page 932 names; libarchive hands over the flagged ones as
// UTF-8 and the others as their raw bytes. A name that is valid UTF-8 stays UTF-8, else
// it is decoded as code page 932 as a whole (so 0x5C inside a double-byte character, the
// second byte of ソ or 表, stays part of it); else it cannot be decoded. Pure; any thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::optional<std::string> decodeEntryName(std::string_view raw);

// A decoded name's path inside the pack, '\' and '/' both separating folders, "." dropped:
// nothing when it is absolute, names a drive, or climbs out with "..".
std::optional<std::vector<std::string>> entryPath(std::string_view name);
