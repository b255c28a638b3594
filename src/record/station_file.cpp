/*
 * Turns a station file's bytes into a StationRecord. The text is decoded to UTF-8 and split into
 * values by ValueStream, and each value number 1..958 is converted by the kind its field
 * description gives and stored through bindValue. Values that load but look odd become notes.
 * ReadStationFile only locates the file and reads it whole before handing the bytes to
 * readStationBytes. layOutStationBytes repeats the same decoding and splitting and adds line and
 * column from PlaceCounter, so a value number in a message points at the text the reader took.
 */
#include "record/station_file.h"

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <variant>

#include "platform/load_error.h"
#include "platform/program_folder.h"
#include "record/number_text.h"
#include "record/station_text.h"

namespace {

// One value as split from the text; quoted tells "" apart from an empty field and keeps a quoted
// name from being rewritten as a number.
struct Value {
  std::string text;
  bool quoted = false;
};

// Tabs and spaces are blanks; an unquoted value loses blanks at both ends; an empty line
// is one empty value; a line end inside double quotes belongs to the value.
class ValueStream {
 public:
  explicit ValueStream(std::string_view s) : s_(s) {}
  // Where the last value read begins, a byte offset into the text.
  size_t start() const { return start_; }

  // Returns false once the text is used up, so a trailing comma or line end adds no value. A
  // quoted value runs to the next double quote, and anything between the closing quote and the
  // next separator is dropped; an unclosed quote takes the rest of the text. Example: `  "ab"x ,7`
  // gives ab (quoted), then 7.
  bool next(Value& v) {
    if (pos_ >= s_.size()) return false;
    v = {};
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
    // Taken after the leading blanks, so a place points at the value itself or its opening quote.
    start_ = pos_;
    if (pos_ < s_.size() && s_[pos_] == '"') {
      v.quoted = true;
      size_t close = s_.find('"', pos_ + 1);
      if (close == std::string_view::npos) close = s_.size();
      v.text = std::string(s_.substr(pos_ + 1, close - pos_ - 1));
      pos_ = close + 1;
      while (pos_ < s_.size() && !isEnd(s_[pos_])) ++pos_;
      skipSeparator();
      return true;
    }
    size_t start = pos_;
    while (pos_ < s_.size() && !isEnd(s_[pos_])) ++pos_;
    std::string_view t = s_.substr(start, pos_ - start);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    v.text = std::string(t);
    skipSeparator();
    return true;
  }

 private:
  static bool isEnd(char c) { return c == ',' || c == '\r' || c == '\n'; }
  void skipSeparator() {
    if (pos_ >= s_.size()) return;
    // CR LF counts as one separator, so no empty value appears between the CR and the LF.
    if (s_[pos_] == '\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
  }
  std::string_view s_;
  size_t pos_ = 0;
  size_t start_ = 0;
};

// Line and column (characters, from 1) of byte offsets met in increasing order.
class PlaceCounter {
 public:
  explicit PlaceCounter(std::string_view s) : s_(s) {}
  // Only moves forward: an offset below one already asked for returns the last place found. A lone
  // CR or an LF ends a line; the CR of a CR LF does not, so the pair counts once.
  std::pair<int, int> at(size_t offset) {
    for (; pos_ < offset && pos_ < s_.size(); ++pos_) {
      const char c = s_[pos_];
      if (c == '\n' || (c == '\r' && (pos_ + 1 >= s_.size() || s_[pos_ + 1] != '\n'))) {
        ++line_;
        column_ = 1;
      } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
        ++column_;  // a character begins here (a UTF-8 continuation byte does not)
      }
    }
    return {line_, column_};
  }

 private:
  std::string_view s_;
  size_t pos_ = 0;
  int line_ = 1;
  int column_ = 1;
};

}  // namespace

bool isNumber(const std::string& t) {
  // Accepts "5.", ".5", "+1e3" and "007"; rejects an empty text, a lone sign or point, and any
  // surrounding blanks.
  static const std::regex number(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
  return std::regex_match(t, number);
}

void readStationBytes(std::string_view raw, const std::string& path, StationRecord& r,
                      std::vector<StationFileNote>* notes,
                      std::vector<StationFileNote>* overflows) {
  const StationText decoded = decodeStationText(raw);
  const std::string& text = decoded.utf8;
  // Only UTF-8 without a byte order mark gets a note, filed under value 0, the file as a whole.
  if (notes && decoded.encoding == StationEncoding::Utf8)
    notes->push_back({0,
                      "the file is UTF-8 without a byte order mark, not Shift_JIS; it is read "
                      "as UTF-8 (station files are Shift_JIS, code page 932)",
                      StationFileNote::Kind::Encoding});
  ValueStream stream(text);
  int n = 0;
  Value v;
  // Counts before reading, so a short file names the value it lacked: after 900 values n is 901,
  // and the message says it ends after 900 values and names value 901.
  auto next = [&]() -> Value& {
    ++n;
    if (!stream.next(v))
      throw LoadError("cannot read the station file " + path + ": it ends after " +
                      std::to_string(n - 1) + " values, expected " + describeValue(n) + " of 958");
    return v;
  };
  // A value holding characters that could not be decoded is named, wherever it stands.
  auto undecodable = [&](const Value& x) {
    if (notes && decoded.replaced && x.text.find(kReplacementCharacter) != std::string::npos)
      notes->push_back(
          {n,
           describeValue(n) + " holds bytes that are not " +
               (decoded.encoding == StationEncoding::ShiftJis ? "Shift_JIS" : "UTF-8") + ": \"" +
               x.text + "\"",
           StationFileNote::Kind::Encoding});
  };
  auto str = [&]() {
    Value& x = next();
    undecodable(x);
    return x.text;
  };
  // An empty value is 0 with no note; any other text that isNumber refuses reads as 0 with a
  // TextInNumber note.
  auto number = [&]() -> double {
    Value& x = next();
    if (x.text.empty()) return 0;
    if (!isNumber(x.text)) {
      if (notes)
        notes->push_back(
            {n, describeValue(n) + " holds the text \"" + x.text + "\", which reads as 0"});
      return 0;
    }
    return std::strtod(x.text.c_str(), nullptr);
  };
  auto integer = [&]() -> int {
    double d = number();
    double whole = std::nearbyint(d);  // half to even
    // Rounded first, then range-checked: 32767.4 becomes 32767 and passes, while 32767.6 becomes
    // 32768 and fails. Without overflows the read stops with LoadError; with it, the value is
    // listed, stored as 0, and reading goes on.
    if (whole < -32768 || whole > 32767) {
      const std::string what = describeValue(n) + " holds " + v.text + ", outside -32768..32767";
      if (!overflows) throw LoadError("cannot read the station file " + path + ": " + what);
      overflows->push_back({n, what});
      return 0;
    }
    return static_cast<int>(whole);
  };
  auto untyped = [&]() -> std::string {
    Value& x = next();
    undecodable(x);
    // Quoted text stays as written; an unquoted number is rewritten by plainNumberText, so
    // unquoted 007 is stored as 7, but "007" keeps its zeros.
    if (x.quoted || !isNumber(x.text)) return x.text;
    return plainNumberText(std::strtod(x.text.c_str(), nullptr));
  };
  // Every value lands where the station file's one description says.
  for (int i = 1; i <= kStationFileValues; ++i) {
    // The kind picks which ValueRef alternative is used; if a field's bind returns another pointer
    // type, std::get throws std::bad_variant_access.
    const ValueKind kind = fileValue(i).field->kind;
    const ValueRef target = bindValue(r, i);
    switch (kind) {
      case ValueKind::Text: *std::get<std::string*>(target) = str(); break;
      case ValueKind::Untyped: *std::get<std::string*>(target) = untyped(); break;
      case ValueKind::Number: *std::get<double*>(target) = number(); break;
      case ValueKind::Integer: *std::get<int*>(target) = integer(); break;
    }
  }
}

void ReadStationFile(const ProgramFolder& folder, std::string_view name, StationRecord& record,
                     std::vector<StationFileNote>* notes, std::vector<StationFileNote>* overflows) {
  const std::string rel =
      folder.relativePath(ProgramFolder::kStationFolder, name, "", "the chosen station");
  const auto path = folder.resolve(rel);
  // Opened in binary and read whole, so CR LF and Shift_JIS bytes reach the decoder untouched.
  std::ifstream in(path, std::ios::binary);
  // An empty name is refused as a missing file even when its path resolves.
  if (name.empty() || !in)
    throw LoadError("cannot open the station file " + path.string() + ": no such file");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  readStationBytes(bytes.str(), path.string(), record, notes, overflows);
}

StationFileLayout layOutStationBytes(std::string_view raw) {
  const StationText decoded = decodeStationText(raw);
  StationFileLayout layout;
  ValueStream stream(decoded.utf8);
  PlaceCounter places(decoded.utf8);
  Value v;
  while (stream.next(v)) {
    // Offsets from start() only grow, as PlaceCounter requires.
    const auto [line, column] = places.at(stream.start());
    ValuePlace place{line, column, v.text, v.quoted};
    // Values past the 958th are still split so that a file that is too long can be reported. The
    // first 958 match what readStationBytes reads, since both use the same decoder and splitter.
    if (static_cast<int>(layout.values.size()) < kStationFileValues) {
      layout.values.push_back(std::move(place));
    } else if (!v.text.empty() || v.quoted) {
      // Blank lines after the last value are nothing; anything else is text nobody reads.
      if (layout.valuesAfter++ == 0) layout.firstAfter = std::move(place);
    }
  }
  return layout;
}
