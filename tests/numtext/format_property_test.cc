// The 17-digit form, and the shown text, against the exact decimal
// expansion that glibc's printf writes at a large precision.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "numtext/digit_form.h"
#include "numtext/format.h"
#include "sweep.h"

namespace quadratic::numtext {
namespace {

using detail::DigitForm;
using detail::SeventeenDigitForm;

struct Expected {
  std::string digits;
  int exponent;
};

// Rounds the exact significant digits to 17, ties to even; zeros are kept
// after rounding down and dropped after rounding up or when exact.
Expected FromExactExpansion(double v) {
  static char buffer[1200];
  std::snprintf(buffer, sizeof buffer, "%.1100e", v);
  const std::string text = buffer;
  const std::size_t e = text.find('e');
  std::string all = text.substr(0, 1) + text.substr(2, e - 2);
  int exponent = std::stoi(text.substr(e + 1)) + 1;
  const std::size_t last = all.find_last_not_of('0');
  all.resize(last + 1);
  if (all.size() <= 17) return {all, exponent};
  std::string kept = all.substr(0, 17);
  const std::string dropped = all.substr(17);
  const bool tie = dropped == "5";
  const bool up =
      dropped[0] > '5' || (dropped[0] == '5' && !tie) || (tie && (kept[16] - '0') % 2 == 1);
  if (!up) return {kept, exponent};
  int i = 16;
  while (i >= 0 && kept[i] == '9') --i;
  if (i < 0) return {"1", exponent + 1};
  ++kept[i];
  kept.resize(i + 1);
  return {kept, exponent};
}

void ExpectForm(double v) {
  const DigitForm form = SeventeenDigitForm(std::bit_cast<std::uint64_t>(v));
  const Expected expected = FromExactExpansion(v);
  ASSERT_EQ(std::string(form.s.data(), form.n), expected.digits) << std::hexfloat << v;
  ASSERT_EQ(form.e, expected.exponent) << std::hexfloat << v;
}

TEST(SeventeenDigitForm, MatchesExactExpansionOverAllMagnitudes) {
  std::mt19937_64 rng(42);
  for (int i = 0; i < testing::SweepSize(200000); ++i) {
    ExpectForm(std::bit_cast<double>((rng() & 0x7FEFFFFFFFFFFFFFu) | 1));
  }
}

TEST(SeventeenDigitForm, MatchesExactExpansionOnEverydayAndDecimalValues) {
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> everyday(0.001, 1e6);
  for (int i = 0; i < testing::SweepSize(100000); ++i) ExpectForm(everyday(rng));
  // Short decimals, whole numbers and their neighbours: where exact zeros and
  // ties of the 18th digit live.
  for (int i = 1; i < testing::SweepSize(100000); ++i) {
    const double whole = static_cast<double>(i) * 1e15 + 5;
    ExpectForm(i / 1000.0);
    ExpectForm(whole);
    ExpectForm(std::nextafter(whole, 0.0));
    ExpectForm(static_cast<double>(i) * 1e20);
  }
}

TEST(SeventeenDigitForm, MatchesExactExpansionAtTheEnds) {
  for (std::uint64_t bits :
       {std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{0x000FFFFFFFFFFFFFu},
        std::uint64_t{0x0010000000000000u}, std::uint64_t{0x7FEFFFFFFFFFFFFFu}}) {
    ExpectForm(std::bit_cast<double>(bits));
  }
  for (int e = -1074; e <= 1023; ++e) ExpectForm(std::ldexp(1.0, e));
  for (int e = -323; e <= 308; ++e)
    ExpectForm(std::strtod(("1e" + std::to_string(e)).c_str(), nullptr));
}

// Where the shown places reach past the 17th digit, the text carries the
// 17-digit form itself.
TEST(FormatFixedProperty, ShowsTheSeventeenDigitFormWhenItFits) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> exponent(10, 254);
  for (int i = 0; i < testing::SweepSize(50000); ++i) {
    const double v = std::pow(10.0, exponent(rng)) * (1 + (rng() % 1000) / 1000.0);
    const Expected expected = FromExactExpansion(v);
    std::string shown = FormatFixed(v, 7);
    if (shown.find('E') != std::string::npos) continue;
    const std::size_t point = shown.find('.');
    std::string digits = shown.substr(0, point) + shown.substr(point + 1);
    ASSERT_EQ(static_cast<int>(point), expected.exponent) << shown;
    ASSERT_EQ(digits.substr(0, expected.digits.size()), expected.digits) << shown;
    ASSERT_EQ(digits.find_first_not_of('0', expected.digits.size()), std::string::npos) << shown;
  }
}

// The shown text worked out here from the exact expansion, by the display
// rules on digit strings: its 17-digit form rounded half up to the shown
// places (a first dropped 4 rounding up where nines and then an 8 or 9
// follow it, four digits dropped at least), then laid out in fixed point.
std::string ReferenceFixed(double v, int fractionDigits) {
  Expected form = FromExactExpansion(std::fabs(v));
  std::string digits = form.digits;
  int exponent = form.exponent;
  const int n = static_cast<int>(digits.size());
  const int k = exponent + fractionDigits;
  if (k < 0) {
    digits.clear();
  } else if (k < n) {
    const std::string dropped = digits.substr(static_cast<std::size_t>(k));
    bool up = dropped[0] >= '5';
    if (dropped[0] == '4' && dropped.size() >= 4) {
      const std::string middle = dropped.substr(1, dropped.size() - 3);
      up = middle.find_first_not_of('9') == std::string::npos && dropped[dropped.size() - 2] >= '8';
    }
    digits.resize(static_cast<std::size_t>(k));
    if (up) {
      while (!digits.empty() && digits.back() == '9') digits.pop_back();
      if (digits.empty()) {
        digits.assign(1, '1');
        ++exponent;
      } else {
        ++digits.back();
      }
    }
  }
  std::string integer = "0";
  std::string fraction(static_cast<std::size_t>(fractionDigits), '0');
  if (!digits.empty()) {
    // Every digit of the value at its place: integer places, then fraction.
    const int shift = std::max(0, -exponent);
    const std::string placed = std::string(static_cast<std::size_t>(shift), '0') + digits;
    const int integerPlaces = std::max(exponent, 0);
    if (integerPlaces > 0) {
      integer = placed.substr(0, static_cast<std::size_t>(integerPlaces));
      integer.resize(static_cast<std::size_t>(integerPlaces), '0');
    }
    const std::string rest = placed.size() > static_cast<std::size_t>(integerPlaces)
                                 ? placed.substr(static_cast<std::size_t>(integerPlaces))
                                 : "";
    fraction.replace(0, std::min(rest.size(), fraction.size()), rest.substr(0, fraction.size()));
  }
  std::string text = std::signbit(v) ? "-" : "";
  text += integer;
  if (fractionDigits > 0) {
    text += '.';
    text += fraction;
  }
  return text;
}

// Everyday magnitudes at every count of fraction digits, decimals typed
// with three places (where the 4-and-nines rule lives), binary fractions
// (exact ties) and values just below them.
TEST(FormatFixedProperty, MatchesTheReferenceAtEverydayMagnitudes) {
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> exponent(-9, 9);
  for (int i = 0; i < testing::SweepSize(100000); ++i) {
    const double magnitude = std::pow(10.0, exponent(rng));
    const double v = (rng() % 2 == 0 ? 1 : -1) * magnitude;
    const int digits = static_cast<int>(rng() % 8);
    ASSERT_EQ(FormatFixed(v, digits), ReferenceFixed(v, digits))
        << std::hexfloat << v << " " << digits;
  }
  for (int i = 1; i < 5000; ++i) {
    for (const double v :
         {i / 1000.0, -i / 1000.0, i / 64.0, std::nextafter(i / 64.0, 0.0), i / 1000.0 + 1000}) {
      for (int digits = 0; digits <= 7; ++digits) {
        ASSERT_EQ(FormatFixed(v, digits), ReferenceFixed(v, digits))
            << std::hexfloat << v << " " << digits;
      }
    }
  }
}

}  // namespace
}  // namespace quadratic::numtext
