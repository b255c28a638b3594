#pragma once
// The text of a station file as the reader takes it: Shift_JIS (code page 932) as station
// files are written on Windows; UTF-8 after a byte order mark; and UTF-8 without one when
// the bytes are valid UTF-8 but not valid Shift_JIS, as Linux editors save by default.
// Bytes that cannot be decoded become U+FFFD. Pure; any thread.
#include <string>
#include <string_view>

enum class StationEncoding {
  ShiftJis,  // code page 932
  Utf8Bom,   // UTF-8 after its byte order mark
  Utf8,      // UTF-8 without a byte order mark
};

struct StationText {
  std::string utf8;
  StationEncoding encoding = StationEncoding::ShiftJis;
  bool replaced = false;  // some bytes could not be decoded and stand as U+FFFD
};

StationText decodeStationText(std::string_view bytes);

// Whether `bytes` is well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// "U+FFFD", the replacement character, as UTF-8.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
