/*
 * Builds test archives through outside tools. writeZipWithPython writes a Python script beside the
 * zip, runs it and then deletes it. pythonEntriesOf turns a folder into the list literal that
 * writeZipWithPython takes.
 */
#include "packs/pack_fixtures.h"

#include <cstdlib>
#include <fstream>
#include <vector>

#include "support/fixtures.h"

namespace fs = std::filesystem;

bool run(const std::string& command) {
  // std::system returns the shell's status, and only 0 counts, so a missing command and a failing
  // one both give false.
  return std::system(command.c_str()) == 0;
}

void writeZipWithPython(const fs::path& zip, const std::string& entries, bool utf8Flag,
                        const std::string& compression) {
  const fs::path script = zip.string() + ".py";
  // The ZipInfo subclass overrides _encodeFilenameFlags, so zipfile writes raw as the name bytes
  // and flag as the flag bits instead of encoding the name itself; the latin-1 decode only gives
  // the base class a str.
  writeFile(script,
            "import zipfile\n"
            "class Raw(zipfile.ZipInfo):\n"
            "    def __init__(self, raw, flag):\n"
            "        super().__init__(raw.decode('latin-1'))\n"
            "        self.raw, self.flag = raw, flag\n"
            "    def _encodeFilenameFlags(self):\n"
            "        return self.raw, self.flag\n"
            "entries = " +
                entries +
                "\n"
                "with zipfile.ZipFile(r'''" +
                zip.string() + "''', 'w', " + compression +
                ") as z:\n"
                "    for name, data in entries:\n"
                "        info = Raw(name, " +
                (utf8Flag ? "0x800" : "0") +
                ")\n"
                "        info.compress_type = " +
                compression +
                "\n"
                "        z.writestr(info, data)\n");
  if (!run("python3 '" + script.string() + "'")) throw std::runtime_error("python3 failed");
  fs::remove(script);
}

std::string pythonEntriesOf(const fs::path& folder, const std::string& encoding,
                            const std::string& prefix, bool flat) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files.push_back(e.path());
  std::string out = "[";
  for (const fs::path& f : files) {
    // With flat, only the file name follows prefix; otherwise the path relative to folder follows
    // it, with forward slashes.
    const std::string name =
        prefix + (flat ? f.filename().string() : f.lexically_relative(folder).generic_string());
    // Python encodes each name with encoding and reads each file's bytes when the script runs.
    out += "('''" + name + "'''.encode('" + encoding + "'), open(r'''" + f.string() +
           "''', 'rb').read()),";
  }
  return out + "]";
}
