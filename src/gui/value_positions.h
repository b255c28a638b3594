#pragma once
// Where each value of a station file stands, as an author's editor counts: line and
// column from 1, columns in characters, after the file's text has been decoded as the
// reader decodes it. Values are separated as the reader separates them (commas, line
// ends, double quotes around a text). Pure; any thread.
#include <string_view>
#include <vector>

struct TextPosition {
  int line = 0;
  int column = 0;
};

// Element i is the place of value i + 1; a file shorter than 958 values gives fewer.
std::vector<TextPosition> stationValuePositions(std::string_view fileBytes);
