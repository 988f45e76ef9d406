// ParseReal against glibc's strtod, which rounds correctly, on random texts.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "numtext/parse.h"

namespace quadratic::numtext {
namespace {

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// A decimal text: sign, digits with a point somewhere, an exponent.
std::string RandomDecimal(std::mt19937_64& rng, int digitCount, int maxExponent) {
  std::uniform_int_distribution<int> digit(0, 9);
  std::string text;
  if (rng() & 1) text += '-';
  const int point = std::uniform_int_distribution<int>(0, digitCount)(rng);
  for (int i = 0; i < digitCount; ++i) {
    if (i == point) text += '.';
    text += static_cast<char>('0' + digit(rng));
  }
  const int exponent = std::uniform_int_distribution<int>(-maxExponent, maxExponent)(rng);
  text += 'e' + std::to_string(exponent);
  return text;
}

double Strtod(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

TEST(ParseRealProperty, MatchesStrtodUpToNineteenDigits) {
  std::mt19937_64 rng(20261222);
  for (int i = 0; i < 200000; ++i) {
    const int digits = std::uniform_int_distribution<int>(1, 19)(rng);
    const std::string text = RandomDecimal(rng, digits, i % 2 ? 30 : 340);
    const RealParse result = ParseReal(text);
    ASSERT_EQ(result.status, 0) << text;
    ASSERT_EQ(Bits(result.value), Bits(Strtod(text))) << text;
  }
}

// Texts at and around midpoints: the midpoint between a binary64 and the
// next one, computed in long double and written to 19 significant digits,
// so that the text lies on the midpoint or within a unit of its last digit.
TEST(ParseRealProperty, MatchesStrtodNearMidpoints) {
  std::mt19937_64 rng(7);
  char buffer[64];
  for (int i = 0; i < 50000; ++i) {
    const double v = std::bit_cast<double>(rng() & 0x7FEFFFFFFFFFFFFFu);
    const double next = std::nextafter(v, std::numeric_limits<double>::infinity());
    const long double midpoint = (static_cast<long double>(v) + next) / 2;
    std::snprintf(buffer, sizeof buffer, "%.18Le", midpoint);
    const std::string text = buffer;
    ASSERT_EQ(Bits(ParseReal(text).value), Bits(Strtod(text))) << text;
  }
}

// More than 19 significant digits: the test cuts them to 19 by itself
// (nearest, ties to even, on the digit string) and hands the cut text to
// strtod.
std::string CutToNineteen(const std::string& text) {
  const bool negative = text[0] == '-';
  std::string digits;
  int pointPosition = -1;
  std::size_t e = text.find('e');
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (text[i] == '.') {
      pointPosition = static_cast<int>(digits.size());
    } else {
      digits += text[i];
    }
  }
  if (pointPosition < 0) pointPosition = static_cast<int>(digits.size());
  long exponent = std::stol(text.substr(e + 1)) + pointPosition - static_cast<long>(digits.size());
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return text;
  digits = digits.substr(first);
  if (digits.size() > 19) {
    const std::string dropped = digits.substr(19);
    std::string kept = digits.substr(0, 19);
    exponent += static_cast<long>(dropped.size());
    const bool aboveHalf =
        dropped[0] > '5' ||
        (dropped[0] == '5' && dropped.find_first_not_of('0', 1) != std::string::npos);
    const bool tie = dropped[0] == '5' && dropped.find_first_not_of('0', 1) == std::string::npos;
    if (aboveHalf || (tie && (kept[18] - '0') % 2 == 1)) {
      int i = 18;
      while (i >= 0 && kept[i] == '9') kept[i--] = '0';
      if (i < 0) {
        kept = "1" + kept;
      } else {
        ++kept[i];
      }
    }
    digits = kept;
  }
  return (negative ? "-" : "") + digits + "e" + std::to_string(exponent);
}

TEST(ParseRealProperty, LongTextsMatchStrtodAfterTheCut) {
  std::mt19937_64 rng(1);
  for (int i = 0; i < 100000; ++i) {
    const int digits = std::uniform_int_distribution<int>(20, 60)(rng);
    std::string text = RandomDecimal(rng, digits, 330);
    if (i % 4 == 0) {
      // Exactly a tie after the cut: the 20th digit a 5, zeros behind it.
      const std::size_t e = text.find('e');
      std::size_t pos = 0;
      int seen = 0;
      for (; pos < e && seen < 20; ++pos) {
        if (text[pos] >= '0' && text[pos] <= '9' && (seen > 0 || text[pos] != '0')) ++seen;
        if (seen == 20) break;
      }
      if (seen == 20) {
        text[pos] = '5';
        for (std::size_t j = pos + 1; j < e; ++j) {
          if (text[j] != '.') text[j] = '0';
        }
      }
    }
    const RealParse result = ParseReal(text);
    ASSERT_EQ(result.status, 0) << text;
    ASSERT_EQ(Bits(result.value), Bits(Strtod(CutToNineteen(text)))) << text;
  }
}

}  // namespace
}  // namespace quadratic::numtext
