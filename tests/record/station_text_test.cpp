// The encodings a station file is read in: Shift_JIS as written on Windows, UTF-8 with a
// byte order mark, and UTF-8 without one when it is not valid Shift_JIS; bytes that fit
// neither stand as U+FFFD and are named by the value that holds them.
#include "record/station_text.h"

#include <gtest/gtest.h>

#include <string>

#include "record/station_file.h"

namespace {

const std::string kEkiShiftJis = "\x89\x77";  // 駅 in code page 932
// The same character in both encodings: decoding kEkiShiftJis must give exactly kEkiUtf8, which is
// how the cases below check a Shift_JIS read.
const std::string kEkiUtf8 = "駅";

// `replaced` is whether any byte had to stand as U+FFFD; `text` is the decoded result in UTF-8.
struct EncodingCase {
  const char* name;
  std::string bytes;
  StationEncoding encoding;
  std::string text;
  bool replaced;
};

// ASCII is reported as ShiftJis because it decodes the same either way. UTF-8 without a mark is
// returned byte for byte, quote included, so decoding does not split values. A file with a mark
// stays Utf8Bom even when its UTF-8 is broken, with the bad byte replaced instead of a fall back
// to Shift_JIS.
TEST(StationText, TheEncodingIsTakenFromTheBytes) {
  const EncodingCase cases[] = {
      {"Shift_JIS", kEkiShiftJis + "," + kEkiShiftJis, StationEncoding::ShiftJis,
       kEkiUtf8 + "," + kEkiUtf8, false},
      {"plain ASCII reads the same either way", "abc,1", StationEncoding::ShiftJis, "abc,1", false},
      {"UTF-8 with its byte order mark", "\xEF\xBB\xBF" + kEkiUtf8, StationEncoding::Utf8Bom,
       kEkiUtf8, false},
      {"UTF-8 without a byte order mark", kEkiUtf8 + "\"" + kEkiUtf8 + "\"", StationEncoding::Utf8,
       kEkiUtf8 + "\"" + kEkiUtf8 + "\"", false},
      {"neither: the bad byte is replaced", kEkiShiftJis + "\xFF", StationEncoding::ShiftJis,
       kEkiUtf8 + "\xEF\xBF\xBD", true},
      {"broken UTF-8 after a byte order mark",
       "\xEF\xBB\xBF"
       "a\xC3",
       StationEncoding::Utf8Bom, "a\xEF\xBF\xBD", true},
      {"backslash and tilde stay as code page 932 has them", "\\~", StationEncoding::ShiftJis,
       "\\~", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // decodeStationText returns the chosen encoding, the whole text as UTF-8, and whether anything
    // was replaced.
    const StationText t = decodeStationText(c.bytes);
    EXPECT_EQ(t.encoding, c.encoding);
    EXPECT_EQ(t.utf8, c.text);
    EXPECT_EQ(t.replaced, c.replaced);
  }
}

// isValidUtf8 must refuse the overlong, surrogate, out-of-range and cut-short sequences and accept
// the four-byte one; an empty input counts as valid.
TEST(StationText, Utf8IsCheckedStrictly) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"駅", true},
      {"\xC0\xAF", false} /* overlong */,
      {"\xED\xA0\x80", false} /* surrogate */,
      {"\xF4\x90\x80\x80", false},
      {"\xE9\xA7", false} /* cut short */,
      {"\xF0\x9F\x9A\x83", true},
  };
  for (const auto& [bytes, valid] : cases) EXPECT_EQ(isValidUtf8(bytes), valid) << bytes;
}

// A station file of 958 values, value 7 (train 0 spare1) holding `first`.
std::string stationBytes(const std::string& first, const std::string& separator = "\r\n") {
  // Every value is "0" except value 7, and the separator follows every value, the last included,
  // so the file ends with a line end.
  std::string s;
  for (int i = 1; i <= kStationFileValues; ++i) s += (i == 7 ? first : "0") + separator;
  return s;
}

// Reads whole station files through readStationBytes: Shift_JIS gives no note; unmarked UTF-8 is
// read but gives one note saying so; an undecodable byte gives a note naming the field, its value
// number and the decoded text with U+FFFD in place.
TEST(StationText, TheReaderSaysWhatItReadAndWhereBytesWereLost) {
  struct ReadCase {
    const char* name;
    std::string bytes;
    std::string spare1;
    std::vector<std::string> notes;
  };
  const ReadCase cases[] = {
      {"Shift_JIS", stationBytes("\"" + kEkiShiftJis + "\""), kEkiUtf8, {}},
      {"UTF-8 without a mark is read as UTF-8 and said so",
       stationBytes("\"" + kEkiUtf8 + "\""),
       kEkiUtf8,
       {"the file is UTF-8 without a byte order mark, not Shift_JIS; it is read as UTF-8 "
        "(station files are Shift_JIS, code page 932)"}},
      {"an undecodable byte is named by its value",
       stationBytes("\"a\x80z\""),
       "a\xEF\xBF\xBDz",
       {"train 0 spare1, value 7 holds bytes that are not Shift_JIS: \"a\xEF\xBF\xBDz\""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StationRecord r;
    std::vector<StationFileNote> notes;
    readStationBytes(c.bytes, "x.CSV", r, &notes);
    EXPECT_EQ(r.trains[0].spare1, c.spare1);
    std::vector<std::string> messages;
    for (const auto& n : notes) {
      messages.push_back(n.message);
      // Every note these files raise must be of kind Encoding.
      EXPECT_EQ(n.kind, StationFileNote::Kind::Encoding);
    }
    EXPECT_EQ(messages, c.notes);
  }
}

}  // namespace
