#include "record/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

// Uses fixed notation for zero and for 1e-6 ≤ |value| < 1e15, and the shortest round-trip form
// otherwise. A failed conversion yields "0".
std::string plainNumberText(double value) {
  char buffer[400];
  const double size = std::fabs(value);
  const bool everyday = size == 0 || (size >= 1e-6 && size < 1e15);
  const auto [end, error] =
      everyday ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
               : std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}
