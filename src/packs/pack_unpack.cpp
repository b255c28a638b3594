/*
 * Unpacks an archive file, an archive held in memory or a plain folder into a target folder
 * through one Unpacker. The Unpacker keeps the entry count and the bytes written across the whole
 * run, and refuse throws PackError for anything that rejects the whole pack. Undecodable names,
 * and links or non-files in a plain folder, are only recorded as skipped.
 */
#include "packs/pack_unpack.h"

#include <archive.h>
#include <archive_entry.h>

#include <fstream>
#include <functional>
#include <memory>
#include <system_error>

#include "packs/entry_name.h"
#include "packs/pack_error.h"
#include "packs/utf8_locale.h"

namespace fs = std::filesystem;

namespace {

using Archive = std::unique_ptr<archive, int (*)(archive*)>;

class Unpacker {
 public:
  Unpacker(std::string label, std::uint64_t archiveBytes, const fs::path& into,
           const UnpackLimits& limits)
      : label_(std::move(label)), archiveBytes_(archiveBytes), into_(into), limits_(limits) {}

  UnpackResult run(archive* a) {
    archive_entry* entry = nullptr;
    for (;;) {
      const int r = archive_read_next_header(a, &entry);
      if (r == ARCHIVE_EOF) break;
      // Warnings pass; only worse results refuse.
      if (r < ARCHIVE_WARN) refuse(std::string("it cannot be read: ") + errorOf(a));
      // Counted before the name is looked at, so skipped entries count too.
      if (++entries_ > limits_.maxEntries)
        refuse("it holds more than " + std::to_string(limits_.maxEntries) + " entries");
      const char* raw = archive_entry_pathname(entry);
      const std::string rawName = raw ? raw : "";
      const auto name = decodeEntryName(rawName);
      // A null name is skipped as well and printed as empty.
      if (!raw || !name) {
        result_.skipped.push_back(printable(rawName) + ": the name cannot be decoded");
        continue;
      }
      const auto parts = entryPath(*name);
      // entryPath gives nothing for an absolute name, a drive or a climb above the top, e.g. ../x
      // or C:x.
      if (!parts) refuse("the entry " + *name + " leads outside the pack");
      const mode_t type = archive_entry_filetype(entry);
      // Any link, hard or symbolic, refuses the whole pack rather than being skipped.
      if (archive_entry_hardlink(entry) || archive_entry_symlink(entry) || type == AE_IFLNK)
        refuse("the entry " + *name + " is a link");
      if (type != AE_IFREG && type != AE_IFDIR) refuse("the entry " + *name + " is a device");
      // A name made only of separators and dots, e.g. ./, names the top itself and is passed over.
      if (parts->empty()) continue;
      fs::path target = into_;
      for (const std::string& p : *parts) target /= p;
      if (type == AE_IFDIR) {
        makeFolder(target);
        continue;
      }
      // The parent folders are made here, since a file's folder entry may come later or not at
      // all.
      makeFolder(target.parent_path());
      write(a, target, *name);
      ++result_.files;
    }
    return result_;
  }

  // A plain folder: its files copied in, by the same rules.
  UnpackResult copyFolder(const fs::path& from) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
      if (++entries_ > limits_.maxEntries)
        refuse("it holds more than " + std::to_string(limits_.maxEntries) + " entries");
      const fs::path rel = it->path().lexically_relative(from);
      // Checked first, because is_directory and is_regular_file follow links, so a link would
      // otherwise be copied through.
      if (it->is_symlink()) {
        result_.skipped.push_back(rel.string() + ": a link is not followed");
        continue;
      }
      const fs::path target = into_ / rel;
      if (it->is_directory()) {
        makeFolder(target);
      } else if (it->is_regular_file()) {
        makeFolder(target.parent_path());
        std::ifstream in(it->path(), std::ios::binary);
        std::ofstream out(target, std::ios::binary);
        char buffer[1 << 16];
        // Loops while a read fills the buffer or a short last read still gives bytes, so the final
        // partial block is copied too.
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
          // Counted before being written, so a limit refuses before those bytes reach the disk.
          count(static_cast<std::uint64_t>(in.gcount()), rel.string());
          out.write(buffer, in.gcount());
        }
        if (!out) refuse("cannot write " + target.string());
        ++result_.files;
      } else {
        result_.skipped.push_back(rel.string() + ": not a file");
      }
    }
    if (ec) refuse("it cannot be read: " + ec.message());
    return result_;
  }

 private:
  [[noreturn]] void refuse(const std::string& why) const {
    throw PackError("the pack " + label_ + " is refused: " + why);
  }
  static std::string errorOf(archive* a) {
    const char* e = archive_error_string(a);
    return e ? e : "unknown format";
  }
  // Shows each byte outside printable ASCII as \xHH, e.g. byte 0x83 as \x83.
  static std::string printable(const std::string& raw) {
    std::string out;
    for (const unsigned char c : raw) {
      if (c >= 0x20 && c < 0x7F) {
        out += static_cast<char>(c);
      } else {
        static const char* hex = "0123456789ABCDEF";
        out += "\\x";
        out += hex[c >> 4];
        out += hex[c & 15];
      }
    }
    return out;
  }
  void makeFolder(const fs::path& folder) const {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) refuse("cannot make the folder " + folder.string() + ": " + ec.message());
  }
  // Counts what is really written, whatever the headers claim.
  void count(std::uint64_t bytes, const std::string& name) {
    total_ += bytes;
    if (total_ > limits_.maxTotalBytes)
      refuse("it unpacks to more than " + std::to_string(limits_.maxTotalBytes >> 20) +
             " MiB (at " + name + ")");
    // The ratio applies only past a floor, so small archives that compress well pass. For example,
    // with a ratio of 100, a 10 KiB archive is refused once more than 1000 KiB has been written.
    if (total_ > limits_.ratioFloorBytes && total_ / limits_.maxRatio > archiveBytes_)
      refuse("it unpacks to more than " + std::to_string(limits_.maxRatio) +
             " times its own size (at " + name + "): a compression bomb");
  }
  void write(archive* a, const fs::path& target, const std::string& name) {
    // An entry repeated in the archive replaces what the earlier one wrote.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) refuse("cannot write " + target.string());
    const void* block = nullptr;
    std::size_t size = 0;
    la_int64_t offset = 0;
    std::uint64_t written = 0;
    for (;;) {
      const int r = archive_read_data_block(a, &block, &size, &offset);
      if (r == ARCHIVE_EOF) break;
      if (r < ARCHIVE_WARN) refuse("the entry " + name + " cannot be read: " + errorOf(a));
      // Blocks must come in order without overlap; an offset behind what is already written
      // refuses the entry.
      if (offset < 0 || static_cast<std::uint64_t>(offset) < written)
        refuse("the entry " + name + " is malformed");
      // A sparse hole is written as zeros, and counted as written.
      const std::uint64_t hole = static_cast<std::uint64_t>(offset) - written;
      // The hole counts toward the limits before any zero is put, e.g. offset 4096 after 1024
      // bytes written adds 3072 zeros.
      count(hole + size, name);
      for (std::uint64_t i = 0; i < hole; ++i) out.put('\0');
      out.write(static_cast<const char*>(block), static_cast<std::streamsize>(size));
      // The end of this block is where the next offset is measured from.
      written = static_cast<std::uint64_t>(offset) + size;
    }
    if (!out) refuse("cannot write " + target.string());
  }

  std::string label_;
  std::uint64_t archiveBytes_;
  fs::path into_;
  UnpackLimits limits_;
  UnpackResult result_;
  // The entry count and the byte total run across the whole unpack, not per entry.
  std::size_t entries_ = 0;
  std::uint64_t total_ = 0;
};

Archive openReader() {
  Archive a(archive_read_new(), archive_read_free);
  archive_read_support_format_zip(a.get());
  archive_read_support_format_lha(a.get());
  archive_read_support_format_7zip(a.get());
  archive_read_support_format_tar(a.get());
  archive_read_support_filter_all(a.get());
  // LZH archives made on Windows name their files in code page 932.
  archive_read_set_options(a.get(), "lha:hdrcharset=CP932");
  return a;
}

}  // namespace

UnpackResult unpackPack(const fs::path& source, const fs::path& into, const UnpackLimits& limits) {
  const std::string label = source.string();
  std::error_code ec;
  if (fs::is_directory(source, ec))
    return Unpacker(label, UINT64_MAX, into, limits).copyFolder(source);
  // The file's size on disk is what the ratio is measured against.
  const auto size = fs::file_size(source, ec);
  if (ec) throw PackError("the pack " + label + " cannot be read: " + ec.message());
  const Utf8Locale utf8;
  Archive a = openReader();
  if (archive_read_open_filename(a.get(), source.c_str(), 1 << 16) != ARCHIVE_OK) {
    const char* e = archive_error_string(a.get());
    throw PackError("the pack " + label + " cannot be read: " + (e ? e : "unknown format"));
  }
  return Unpacker(label, size, into, limits).run(a.get());
}

UnpackResult unpackArchiveBytes(std::string_view bytes, const std::string& label,
                                const fs::path& into, const UnpackLimits& limits) {
  const Utf8Locale utf8;
  Archive a = openReader();
  // The bytes are read in place, so they must outlive the run below.
  if (archive_read_open_memory(a.get(), bytes.data(), bytes.size()) != ARCHIVE_OK)
    throw PackError("the pack " + label + " cannot be read");
  return Unpacker(label, bytes.size(), into, limits).run(a.get());
}
