/*
 * Walks the decoded station text value by value, as the reader splits it, and records the line and
 * column of each value's first non-blank character. The two lambdas share the cursor: advanceTo
 * moves it and counts line ends, and column counts characters from the current line's start.
 */
#include "gui/value_positions.h"

#include "record/station_record.h"
#include "record/station_text.h"

namespace {

bool isEnd(char c) {
  return c == ',' || c == '\r' || c == '\n';
}

}  // namespace

std::vector<TextPosition> stationValuePositions(std::string_view fileBytes) {
  const std::string text = decodeStationText(fileBytes).utf8;
  std::vector<TextPosition> places;
  std::size_t pos = 0;
  int line = 1;
  std::size_t lineStart = 0;
  auto column = [&](std::size_t at) {
    int c = 1;
    for (std::size_t i = lineStart; i < at; ++i)
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++c;  // not a continuation byte
    return c;
  };
  // Line ends inside a quoted text still start a new line for the editor.
  auto advanceTo = [&](std::size_t to) {
    for (std::size_t i = pos; i < to && i < text.size(); ++i) {
      // A lone CR ends a line, as does every LF. The CR of a CR LF pair is passed over, so the
      // pair counts once.
      if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
        ++line;
        lineStart = i + 1;
      }
    }
    pos = to;
  };
  while (pos < text.size() && static_cast<int>(places.size()) < kStationFileValues) {
    std::size_t at = pos;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    places.push_back({line, column(at)});
    std::size_t end = at;
    if (at < text.size() && text[at] == '"') {
      // A text with no closing quote runs to the end of the file.
      end = text.find('"', at + 1);
      end = end == std::string::npos ? text.size() : end + 1;
    }
    while (end < text.size() && !isEnd(text[end])) ++end;
    // The separator: CR LF counts as one.
    if (end < text.size())
      end += text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
    advanceTo(end);
  }
  return places;
}
