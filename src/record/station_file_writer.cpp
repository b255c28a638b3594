#include "record/station_file_writer.h"

#include <iconv.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <variant>

#include "record/number_text.h"
#include "record/station_fields.h"

namespace {

// UTF-8 to code page 932; a character the code page lacks would come back as something
// else, so it is refused rather than written.
std::string toCp932(const std::string& utf8, int valueNumber) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1))
    throw std::runtime_error("cannot write a station file: no CP932 converter");
  std::string out(utf8.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* o = out.data();
  size_t oLeft = out.size();
  const size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1))
    throw std::invalid_argument("cannot write " + describeValue(valueNumber) + ": \"" + utf8 +
                                "\" has a character that code page 932 lacks");
  out.resize(out.size() - oLeft);
  return out;
}

class ValueWriter {
 public:
  // A text value goes in double quotes; the file has no escape for a quote inside one.
  void text(const std::string& s) {
    ++n_;
    if (s.find('"') != std::string::npos)
      throw std::invalid_argument("cannot write " + describeValue(n_) + ": \"" + s +
                                  "\" holds a double quote, which a station file cannot carry");
    line("\"" + toCp932(s, n_) + "\"");
  }
  // Plain digits, as an author would write them, that read back as the same double.
  void number(double d) {
    ++n_;
    if (!std::isfinite(d))
      throw std::invalid_argument("cannot write " + describeValue(n_) + ": not a finite number");
    line(plainNumberText(d));
  }
  void integer(int i) {
    ++n_;
    if (i < -32768 || i > 32767)
      throw std::invalid_argument("cannot write " + describeValue(n_) + ": " + std::to_string(i) +
                                  " is outside -32768..32767");
    line(std::to_string(i));
  }
  std::string finish() { return std::move(out_); }

 private:
  void line(const std::string& value) {
    out_ += value;
    out_ += "\r\n";
  }
  std::string out_;
  int n_ = 0;
};

}  // namespace

std::string writeStationBytes(const StationRecord& r) {
  ValueWriter w;
  // The station file's description binds to a record it may fill; this one is only read.
  StationRecord values = r;
  for (int i = 1; i <= kStationFileValues; ++i) {
    const ValueRef v = bindValue(values, i);
    switch (fileValue(i).field->kind) {
      // Untyped values are quoted, so a name like 007 keeps its zeros.
      case ValueKind::Text:
      case ValueKind::Untyped: w.text(*std::get<std::string*>(v)); break;
      case ValueKind::Number: w.number(*std::get<double*>(v)); break;
      case ValueKind::Integer: w.integer(*std::get<int*>(v)); break;
    }
  }
  return w.finish();
}
