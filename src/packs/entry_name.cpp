/*
 * Turns an archive entry's raw name bytes into UTF-8 text, then into a list of folder steps that
 * stay inside the pack. Valid UTF-8 is kept as it is; any other name goes through iconv from code
 * page 932 as a whole.
 */
#include "packs/entry_name.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

#include "record/station_text.h"

namespace {

std::optional<std::string> fromCp932(std::string_view raw) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // The converter is closed on every return, the failing one included.
  const std::unique_ptr<void, int (*)(iconv_t)> closer(cd, iconv_close);
  std::string in(raw);
  // Three output bytes per input byte covers a single-byte half-width katakana that becomes three
  // UTF-8 bytes.
  std::string out(raw.size() * 3 + 4, '\0');
  char* inPtr = in.data();
  std::size_t inLeft = in.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
    return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace

std::optional<std::string> decodeEntryName(std::string_view raw) {
  // A name holding a NUL byte is refused rather than cut short.
  if (raw.find('\0') != std::string_view::npos) return std::nullopt;
  if (isValidUtf8(raw)) return std::string(raw);
  return fromCp932(raw);
}

std::optional<std::vector<std::string>> entryPath(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return std::nullopt;
  if (name.size() >= 2 && name[1] == ':') return std::nullopt;
  std::vector<std::string> parts;
  std::string part;
  const auto flush = [&]() -> bool {
    // ".." takes back the previous step. At the top it would leave the pack, so the whole name is
    // refused, e.g. a/../../b.
    if (part == "..") {
      if (parts.empty()) return false;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
    return true;
  };
  for (const char c : name) {
    if (c == '/' || c == '\\') {
      if (!flush()) return std::nullopt;
    } else {
      part += c;
    }
  }
  if (!flush()) return std::nullopt;
  return parts;
}
