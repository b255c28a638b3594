#pragma once
// Station packs made the way people share them, by the tests themselves: zips written by
// Python's zipfile with raw code page 932 or UTF-8 names, .lzh by jlha, .7z by 7z, tar.
#include <filesystem>
#include <string>

// Python 3 writing a zip of `entries` (a Python list expression of (bytes name, bytes
// data) pairs) with the UTF-8 flag set or clear.
void writeZipWithPython(const std::filesystem::path& zip, const std::string& entries, bool utf8Flag,
                        const std::string& compression = "zipfile.ZIP_DEFLATED");
// Every file under `folder` as a Python list of (name, data), names encoded as `encoding`
// ("cp932" or "utf-8") under `prefix`; `flat` drops the folders.
std::string pythonEntriesOf(const std::filesystem::path& folder, const std::string& encoding,
                            const std::string& prefix = "", bool flat = false);
// Runs a shell command; true when it exits 0.
bool run(const std::string& command);
