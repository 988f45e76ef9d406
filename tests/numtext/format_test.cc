/*
 * Checks FormatFixed and FormatExact against texts written out by hand, and FormatExact also by
 * reading its text back. One parameterized test serves four tables for FormatFixed: rounding to
 * the shown places, numbers longer than 17 digits, the switch to exponent form, and special
 * values. The expected texts follow from a 17-digit decimal form of the value and not from its
 * full binary expansion, which explains rows that look odd at first, such as 1e23 shown with a run
 * of nines.
 */
#include "numtext/format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace quadratic::numtext {
namespace {

struct FormatCase {
  double value;
  // Fraction digits for the fixed layout. They have no effect on the exponent form, which has one
  // fraction digit: 4e300 with 2 gives 4.0E+300.
  int digits;
  std::string text;
};

// Hexfloat shows the exact value. In the stream's default six digits, 1.5 and its neighbours a few
// steps below would look the same in a failure message.
void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << std::hexfloat << c.value << " with " << c.digits;
}

class FormatFixedTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFixedTable, GivesText) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatFixed(c.value, c.digits), c.text);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// Moves a positive v down by single representable steps. Below 1.5 a step is about 2.2e-16: seven
// steps give 1.4999999999999984 in 17 digits, ten give 1.4999999999999978. To zero places the
// first rounds to 2 and the second to 1, because a dropped 4 followed by nines rounds up when the
// last digit but one is 8 or 9.
double BelowByUlps(double v, int ulps) {
  for (int i = 0; i < ulps; ++i) v = std::nextafter(v, 0.0);
  return v;
}

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

// Halves round away from zero, not to even: 2.5 gives 3 and −0.5 gives -1. The value 2.675 is
// 2.6749999999999998 in 17 digits, and its dropped 4 with nines behind it rounds up to 2.68. The
// sign stays when the digits round to zero, as in -0.00.
INSTANTIATE_TEST_SUITE_P(
    DisplayRounding, FormatFixedTable,
    ::testing::Values(
        FormatCase{2.5, 2, "2.50"}, FormatCase{0.125, 2, "0.13"}, FormatCase{0.375, 2, "0.38"},
        FormatCase{2.675, 2, "2.68"}, FormatCase{1.005, 2, "1.01"}, FormatCase{8.345, 2, "8.35"},
        FormatCase{8.335, 2, "8.34"}, FormatCase{0.285, 2, "0.29"}, FormatCase{1.45, 1, "1.5"},
        FormatCase{0.05, 1, "0.1"}, FormatCase{0.05, 2, "0.05"}, FormatCase{0.005, 2, "0.01"},
        FormatCase{0.0009, 2, "0.00"}, FormatCase{0.5, 0, "1"}, FormatCase{1.5, 0, "2"},
        FormatCase{2.5, 0, "3"}, FormatCase{4.5, 0, "5"}, FormatCase{-0.5, 0, "-1"},
        FormatCase{-0.4, 0, "-0"}, FormatCase{-0.001, 2, "-0.00"}, FormatCase{99.995, 2, "100.00"},
        FormatCase{0.00000005, 7, "0.0000001"}, FormatCase{1.0 / 3, 7, "0.3333333"},
        FormatCase{-2.0 / 3, 7, "-0.6666667"}, FormatCase{0.999999949, 7, "0.9999999"},
        FormatCase{0.99999995, 7, "1.0000000"}, FormatCase{BelowByUlps(1.5, 7), 0, "2"},
        FormatCase{BelowByUlps(1.5, 10), 0, "1"}, FormatCase{1.49999999999999, 0, "1"},
        // A first dropped 4 with too few nines behind it rounds down.
        FormatCase{2.6749, 2, "2.67"}, FormatCase{0.4999, 0, "0"},
        // Rounding to 17 digits carried into 6847687499999995, whose last two
        // digits 9 and 5 then make the dropped 4 round up.
        FormatCase{684.7687499999995, 4, "684.7688"}, FormatCase{12.0, 3, "12.000"},
        FormatCase{-7.25, 2, "-7.25"}, FormatCase{9.5, 0, "10"}));

// Digits past the 17th are zeros. In 123456789012345.125 the 18th digit is an exact tie and goes
// to the even 2, so three places show .120; in .375 the tie goes from 7 to 8.
INSTANTIATE_TEST_SUITE_P(
    SeventeenDigits, FormatFixedTable,
    ::testing::Values(FormatCase{123456789012345.125, 2, "123456789012345.12"},
                      FormatCase{123456789012345.375, 2, "123456789012345.38"},
                      FormatCase{123456789012345.125, 3, "123456789012345.120"},
                      FormatCase{333333333333333.3125, 7, "333333333333333.3100000"},
                      FormatCase{1e20, 0, "100000000000000000000"},
                      FormatCase{18446744073709551616.0, 0, "18446744073709552000"},
                      FormatCase{1e23, 0, "99999999999999992000000"},
                      FormatCase{0.1, 7, "0.1000000"},
                      FormatCase{4503599627370495.5, 7, "4503599627370495.5000000"},
                      FormatCase{9007199254740993.0, 0, "9007199254740992"},
                      FormatCase{std::numeric_limits<double>::denorm_min(), 7, "0.0000000"},
                      FormatCase{-std::numeric_limits<double>::denorm_min(), 7, "-0.0000000"}));

// The longest fixed text here has 255 characters, with sign and point counted: 1e247 with 7 places
// takes 247 + 8. One power of ten more needs at least 256 and changes to exponent form, where a
// space holds the place of a missing minus.
INSTANTIATE_TEST_SUITE_P(
    LengthLimit, FormatFixedTable,
    ::testing::Values(FormatCase{1e255, 0, "99999999999999999" + Repeat('0', 238)},
                      FormatCase{-1e254, 0, "-99999999999999994" + Repeat('0', 237)},
                      FormatCase{1e247, 7, "99999999999999995" + Repeat('0', 230) + ".0000000"},
                      FormatCase{1e248, 7, " 1.0E+248"}, FormatCase{1e300, 0, " 1.0E+300"},
                      FormatCase{9.96e299, 0, " 1.0E+300"}, FormatCase{-1e300, 0, "-1.0E+300"},
                      FormatCase{-std::numeric_limits<double>::max(), 0, "-1.8E+308"},
                      FormatCase{4e300, 2, " 4.0E+300"},
                      // 17-digit form 1.2499999999999999E+260: the dropped 4 and nines round up.
                      FormatCase{1.25e260, 0, " 1.3E+260"}, FormatCase{1.2e260, 0, " 1.2E+260"}));

// Infinities and NaN ignore the digits. The second NaN has its sign bit set and still gives Nan,
// whereas zero keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    SpecialValues, FormatFixedTable,
    ::testing::Values(FormatCase{kInf, 2, "+Inf"}, FormatCase{-kInf, 0, "-Inf"},
                      FormatCase{std::numeric_limits<double>::quiet_NaN(), 3, "Nan"},
                      FormatCase{std::bit_cast<double>(std::uint64_t{0xFFF8000000000000u}), 0,
                                 "Nan"},
                      FormatCase{0.0, 2, "0.00"}, FormatCase{-0.0, 2, "-0.00"},
                      FormatCase{0.0, 0, "0"}, FormatCase{-0.0, 0, "-0"}));

struct ExactCase {
  double value;
  std::string text;
};

// This is not the shortest text that reads back: 0.1 becomes 1.0000000000000001e-1, as its
// expansion 0.1000000000000000055… rounds up at the 17th digit. Trailing zeros are dropped, so 16
// is 1.6e1.
TEST(FormatExact, WritesTheSeventeenDigitFormAsANumber) {
  const ExactCase cases[] = {
      {16.0, "1.6e1"},
      {-1.0, "-1e0"},
      {0.1, "1.0000000000000001e-1"},
      {0.0, "0"},
      {-0.0, "-0"},
      {2.675, "2.6749999999999998e0"},
      {1e23, "9.9999999999999992e22"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e308"},
      {std::numeric_limits<double>::denorm_min(), "4.9406564584124654e-324"},
      {kInf, "+Inf"},
      {-kInf, "-Inf"},
  };
  for (const ExactCase& c : cases) EXPECT_EQ(FormatExact(c.value), c.text) << c.value;
}

// The text reads back, by the C library's own conversion, to the very value.
TEST(FormatExact, ReadsBackToTheSameBinary64) {
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937_64 rng(7);
  for (int i = 0; i < 100000; ++i) {
    // The complement and the shift apply before the &. Even i keeps all 64 bits, and odd i clears
    // the top one, which is the sign.
    const std::uint64_t bits = rng() & ~std::uint64_t{0} >> (i % 2);  // both signs
    const double value = std::bit_cast<double>(bits);
    // Random bits can also form infinities and NaN; the bits of a NaN could not be recovered from
    // its text.
    if (!std::isfinite(value)) continue;
    const std::string text = FormatExact(value);
    // Compares bits, since == would accept 0 for −0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(std::strtod(text.c_str(), nullptr)), bits) << text;
  }
}

}  // namespace
}  // namespace quadratic::numtext
