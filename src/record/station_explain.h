#pragma once
// A named view of a station file: each of its 958 values with its number, line:column,
// name, what it holds and what it means, grouped under the header, each train, the
// periods and the overlays. What an author reads when a station misbehaves. Pure; any
// thread.
#include <string>
#include <string_view>

// The view of the station file `bytes`, as lines of plain text. Values the file lacks are
// listed as missing; text after the 958th value is named at the end.
std::string explainStationBytes(std::string_view bytes);
