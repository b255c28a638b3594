#include "record/station_text.h"

#include <iconv.h>

#include <memory>

namespace {

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0.
std::size_t utf8Sequence(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b = byte(0);
  if (b < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;   // no overlong forms
    if (b == 0xED) high = 0x9F;  // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (s.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

// UTF-8 kept as it is, every malformed byte replaced.
std::string cleanUtf8(std::string_view bytes, bool& replaced) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const std::size_t n = utf8Sequence(bytes);
    if (n == 0) {
      out += kReplacementCharacter;
      replaced = true;
      bytes.remove_prefix(1);
    } else {
      out.append(bytes.substr(0, n));
      bytes.remove_prefix(n);
    }
  }
  return out;
}

// Code page 932 to UTF-8; bytes that are not valid become U+FFFD.
std::string fromCp932(std::string_view bytes, bool& replaced) {
  std::string out;
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(bytes);
  const std::unique_ptr<void, int (*)(iconv_t)> closer(cd, iconv_close);
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  std::string buffer(bytes.size() * 4 + 16, '\0');
  while (inLeft > 0) {
    char* o = buffer.data();
    size_t oLeft = buffer.size();
    const size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(buffer.data(), buffer.size() - oLeft);
    if (r == static_cast<size_t>(-1) && inLeft > 0) {
      out += kReplacementCharacter;
      replaced = true;
      ++in;
      --inLeft;
    }
  }
  return out;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t n = utf8Sequence(bytes);
    if (n == 0) return false;
    bytes.remove_prefix(n);
  }
  return true;
}

StationText decodeStationText(std::string_view bytes) {
  StationText text;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    text.encoding = StationEncoding::Utf8Bom;
    text.utf8 = cleanUtf8(bytes.substr(3), text.replaced);
    return text;
  }
  bool replaced = false;
  std::string shiftJis = fromCp932(bytes, replaced);
  // Shift_JIS that decodes whole is Shift_JIS, even where it happens to be valid UTF-8
  // too (plain ASCII is both).
  if (replaced && isValidUtf8(bytes)) {
    text.encoding = StationEncoding::Utf8;
    text.utf8 = std::string(bytes);
    return text;
  }
  text.utf8 = std::move(shiftJis);
  text.replaced = replaced;
  return text;
}
