/*
 * Checks that plainNumberText writes each sample double in the table's expected form, plain digits
 * or exponent, and that strtod reads the text back to exactly the same double, so no digit the
 * value needs is dropped.
 */
#include "record/number_text.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct NumberCase {
  const char* name;
  double value;
  const char* text;
};
// Each sample pairs a value with the text it must become; 3e-7 and 1e21 show where plain digits
// give way to exponent form.
const NumberCase kNumbers[] = {
    {"zero", 0, "0"},
    {"a whole number", 30, "30"},
    {"a speed", 120, "120"},
    {"a negative start offset", -2687, "-2687"},
    {"a quarter", 0.25, "0.25"},
    {"a fraction with many digits", 1234.56789, "1234.56789"},
    {"a small everyday fraction", 0.000001, "0.000001"},
    {"just below the smallest everyday size", 3e-7, "3e-07"},
    {"a large everyday number", 123456789012345, "123456789012345"},
    {"too large for plain digits", 1e21, "1e+21"},
};

TEST(PlainNumberText, WritesWhatAnAuthorWouldAndReadsBackExactly) {
  for (const auto& c : kNumbers) {
    SCOPED_TRACE(c.name);
    const std::string text = plainNumberText(c.value);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), c.value);
  }
}

}  // namespace
