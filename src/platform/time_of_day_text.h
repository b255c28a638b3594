#pragma once
// A time of day as a person types it on a command line: hours and minutes, seconds if
// wanted, and thousandths after the seconds if wanted: "8:00", "08:00:00", "8:00:00.250",
// "7:5". Hours 0-23, minutes and seconds 0-59, each one or two digits. Any thread.
#include <cstdint>
#include <optional>
#include <string_view>

// Milliseconds of the day; nothing when the text is not a time of day.
std::optional<std::int64_t> parseTimeOfDay(std::string_view text);
