/*
 * Checks the short number texts of the picture in two ways: a table of exact results, and a sweep
 * over the exponents of double that reads each text back with numtext::ParseReal. The table fixes
 * the rounding and the choice between plain and exponent form, and the sweep holds the length and
 * the closeness for values the table does not have.
 */
#include "picture/short_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "numtext/parse.h"

namespace quadratic::picture {
namespace {

struct ShortCase {
  double value;
  const char* text;
};

TEST(ShortText, KeepsAsManyDigitsAsFitInEightCharacters) {
  // -12345678 would take nine characters, so it goes to exponent form, where the sign costs a
  // digit: -1.235e7 has four digits and 1.2346e8 has five, both in eight characters.
  const ShortCase cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.5, "1.5"},
      {-0.25, "-0.25"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333"},
      {-1.0 / 3, "-0.33333"},
      {12345678, "12345678"},
      {-12345678, "-1.235e7"},
      {123456789, "1.2346e8"},
      {99999999.9, "1e8"},
      {0.0001234, "1.234e-4"},
      {0.00012, "0.00012"},
      {1e200, "1e200"},
      {-1.5e-300, "-2e-300"},
      {std::numeric_limits<double>::max(), "1.8e308"},
      {-std::numeric_limits<double>::denorm_min(), "-5e-324"},
      {2.5e299, "2.5e299"},
  };
  for (const ShortCase& c : cases) EXPECT_EQ(ShortText(c.value), c.text) << c.value;
}

// Across the whole range: at most eight characters, a number text that
// reads back near the value (one digit is the least any text keeps).
TEST(ShortText, FitsAndReadsBackNearTheValueAcrossTheRange) {
  for (int exponent = -323; exponent <= 307; ++exponent) {
    for (const double mantissa : {1.0, 1.23456789, 4.99999, 9.99999999, -7.5, -9.96}) {
      const double value = mantissa * std::pow(10.0, exponent);
      const std::string text = ShortText(value);
      ASSERT_LE(text.size(), kMaxLabelText) << value;
      const numtext::RealParse back = numtext::ParseReal(text);
      ASSERT_EQ(back.status, 0) << text;
      // The bound is set by values with room for one digit only: -7.5e-300 would take nine
      // characters, and a one-digit text is off by 0.5 in 7.5, or 0.067.
      EXPECT_LE(std::fabs(back.value - value), 0.07 * std::fabs(value)) << value << " " << text;
    }
  }
}

}  // namespace
}  // namespace quadratic::picture
