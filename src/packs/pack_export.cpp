/*
 * Writes one station's staged files into a new zip with libarchive, each under its path relative
 * to the program folder's root. The header charset option decides whether names go out in code
 * page 932 or UTF-8. A Utf8Locale is held for the whole write. The first failure throws, and the
 * names written so far are returned only when every step succeeds.
 */
#include "packs/pack_export.h"

#include <archive.h>
#include <archive_entry.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "packs/pack_error.h"
#include "packs/utf8_locale.h"
#include "platform/program_folder.h"
#include "station/station_load.h"

namespace fs = std::filesystem;

namespace {}  // namespace

std::vector<std::string> writeStationPack(const ProgramFolder& folder, const std::string& station,
                                          const fs::path& zip, PackNames names) {
  const StagedStation staged = stageStation(folder, station);
  const Utf8Locale utf8;
  const std::unique_ptr<archive, int (*)(archive*)> a(archive_write_new(), archive_write_free);
  // Builds the exception rather than throwing it, and adds libarchive's own message when it has
  // one.
  const auto fail = [&](const std::string& why) -> PackError {
    const char* e = archive_error_string(a.get());
    return PackError("cannot write the pack " + zip.string() + ": " + why +
                     (e ? ": " + std::string(e) : ""));
  };
  archive_write_set_format_zip(a.get());
  const char* charset = names == PackNames::Cp932 ? "hdrcharset=CP932" : "hdrcharset=UTF-8";
  // Only a result below ARCHIVE_WARN refuses; a warning is let pass.
  if (archive_write_set_options(a.get(), charset) < ARCHIVE_WARN) throw fail("no code page 932");
  if (archive_write_open_filename(a.get(), zip.c_str()) != ARCHIVE_OK) throw fail("cannot open it");
  std::vector<std::string> written;
  for (const fs::path& file : staged.files) {
    // Uses forward slashes on every platform, as zip names do.
    const std::string rel = file.lexically_relative(folder.root()).generic_string();
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    // Each file is read whole into memory, so its size is known for the header before its data is
    // written.
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    const std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(),
                                                                         archive_entry_free);
    archive_entry_set_pathname_utf8(entry.get(), rel.c_str());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(data.size()));
    if (archive_write_header(a.get(), entry.get()) != ARCHIVE_OK)
      throw fail("the name " + rel + " has no code page 932 form (--utf8 writes UTF-8 names)");
    // A short write counts as a failure as well.
    if (archive_write_data(a.get(), data.data(), data.size()) !=
        static_cast<la_ssize_t>(data.size()))
      throw fail("cannot write " + rel);
    written.push_back(rel);
  }
  if (archive_write_close(a.get()) != ARCHIVE_OK) throw fail("cannot finish it");
  return written;
}
