#include "platform/program_folder.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/load_error.h"

namespace fs = std::filesystem;

namespace {

// A name as Windows compares names: each code point case-folded (full-width Latin, Greek,
// Cyrillic and the rest, not ASCII alone). Bytes that are not UTF-8 stay themselves, kept
// apart from every real character.
std::u32string folded(std::string_view name) {
  std::u32string out;
  out.reserve(name.size());
  const auto* s = reinterpret_cast<const std::uint8_t*>(name.data());
  const std::int32_t length = static_cast<std::int32_t>(name.size());
  for (std::int32_t i = 0; i < length;) {
    const std::int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(s, i, length, c);
    if (c < 0) {
      out.push_back(0xDC00 + s[start]);  // a lone surrogate never decodes from valid UTF-8
      i = start + 1;
    } else {
      out.push_back(static_cast<char32_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT)));
    }
  }
  return out;
}

}  // namespace

std::string ProgramFolder::relativePath(std::string_view folder, std::string_view name,
                                        std::string_view extension, std::string_view what) const {
  std::string n(name);
  std::replace(n.begin(), n.end(), '\\', '/');
  const auto refuse = [&] {
    throw LoadError("the name \"" + std::string(name) + "\" (" + std::string(what) +
                    ") leads outside the program folder");
  };
  // A station file from anywhere must not make the program read outside its folder: no
  // absolute path, no drive letter, and no ".." that climbs above the program folder once
  // the name is joined to its folder ("..\駅名標" from 駅素材 is the program folder's own).
  if (!n.empty() && n.front() == '/') refuse();
  if (n.size() >= 2 && n[1] == ':') refuse();
  const std::string whole =
      (folder.empty() ? "" : std::string(folder) + "/") + n + std::string(extension);
  std::vector<std::string_view> parts;
  for (std::size_t start = 0; start <= whole.size();) {
    std::size_t end = whole.find('/', start);
    if (end == std::string::npos) end = whole.size();
    const std::string_view part(whole.data() + start, end - start);
    if (part == "..") {
      if (parts.empty()) refuse();
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  if (parts.empty()) return ".";
  std::string rel;
  for (const std::string_view part : parts) {
    if (!rel.empty()) rel += '/';
    rel += part;
  }
  return rel;
}

fs::path ProgramFolder::resolve(std::string_view relative) const {
  const fs::path exact = root_ / fs::path(std::string(relative));
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact;
  fs::path current = root_;
  for (const auto& part : fs::path(std::string(relative))) {
    fs::path candidate = current / part;
    if (!fs::exists(candidate, ec)) {
      // Of several names that fold alike, the first in byte order, whatever order the
      // directory lists them in.
      const std::u32string want = folded(part.string());
      std::optional<fs::path> found;
      for (const auto& entry : fs::directory_iterator(current, ec)) {
        if (folded(entry.path().filename().string()) == want && (!found || entry.path() < *found))
          found = entry.path();
      }
      if (!found) return exact;
      candidate = *found;
    }
    current = candidate;
  }
  return current;
}

std::string stationFileName(std::string_view name) {
  constexpr std::string_view kEnding = ".csv";
  bool ends = name.size() >= kEnding.size();
  for (std::size_t i = 0; ends && i < kEnding.size(); ++i)
    ends = std::tolower(static_cast<unsigned char>(name[name.size() - kEnding.size() + i])) ==
           kEnding[i];
  return ends ? std::string(name) : std::string(name) + ".CSV";
}
