/*
 * Parses "H:M", "H:M:S" or "H:M:S.f" into milliseconds of the day. It splits off the fraction at
 * the first dot, then the hour at the first colon and the seconds at a second colon, and checks
 * each part's digits and range.
 */
#include "platform/time_of_day_text.h"

namespace {

// A whole number of one to `maxDigits` digits, at most `max`.
std::optional<int> number(std::string_view digits, std::size_t maxDigits, int max) {
  // An empty part fails, so "8:" or ":30" is rejected.
  if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
  int v = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v > max) return std::nullopt;
  return v;
}

}  // namespace

std::optional<std::int64_t> parseTimeOfDay(std::string_view text) {
  std::string_view fraction;
  bool hasFraction = false;
  if (const auto dot = text.find('.'); dot != std::string_view::npos) {
    fraction = text.substr(dot + 1);
    text = text.substr(0, dot);
    hasFraction = true;
  }
  const auto firstColon = text.find(':');
  if (firstColon == std::string_view::npos) return std::nullopt;
  const std::string_view hourText = text.substr(0, firstColon);
  std::string_view rest = text.substr(firstColon + 1);
  std::string_view minuteText = rest, secondText;
  const auto secondColon = rest.find(':');
  const bool hasSeconds = secondColon != std::string_view::npos;
  if (hasSeconds) {
    minuteText = rest.substr(0, secondColon);
    // A third colon stays inside secondText, so "8:00:00:00" gives "00:00", which is too long and
    // fails.
    secondText = rest.substr(secondColon + 1);
  }
  // Thousandths belong to seconds: "8:00.5" is not a time of day.
  if (hasFraction && !hasSeconds) return std::nullopt;

  const auto h = number(hourText, 2, 23);
  const auto m = number(minuteText, 2, 59);
  const auto s = hasSeconds ? number(secondText, 2, 59) : std::optional<int>(0);
  if (!h || !m || !s) return std::nullopt;
  int ms = 0;
  if (hasFraction) {
    // "250", "25" and "2" are all a quarter second and more.
    const auto digits = number(fraction, 3, 999);
    if (!digits) return std::nullopt;
    ms = *digits;
    // A fraction of "25" is scaled once to 250 ms and "2" becomes 200, so "8:00:00.25" gives
    // 28800000 + 250 = 28800250.
    for (std::size_t i = fraction.size(); i < 3; ++i) ms *= 10;
  }
  return ((*h * std::int64_t{60} + *m) * 60 + *s) * 1000 + ms;
}
