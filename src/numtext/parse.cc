#include "numtext/parse.h"

#include <bit>
#include <cstdint>
#include <string_view>

#include "numtext/bigint.h"
#include "numtext/pow5.h"

namespace quadratic {
namespace {

using numtext_detail::BigInt;
using numtext_detail::Multiply;
using numtext_detail::Pow5;
using numtext_detail::Pow5IsExact;
using numtext_detail::Remainder;
using numtext_detail::Uint192;

constexpr std::size_t kMaxText = 255;
constexpr std::int32_t kTooLong = 256;

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kInfinityBits = 0x7FF0000000000000u;
constexpr std::uint64_t kNanBits = 0xFFF8000000000000u;
constexpr int kMaxSignificantDigits = 19;

// Exponents beyond this put every 19-digit significand far outside the
// binary64 range, so longer exponents need not be counted exactly.
constexpr std::int64_t kExponentCap = 100000;

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

char AsciiLowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view lower_word) {
  if (text.size() != lower_word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (AsciiLowerChar(text[i]) != lower_word[i]) return false;
  }
  return true;
}

std::int32_t Position(std::size_t index) { return static_cast<std::int32_t>(index + 1); }

RealParse Accepted(std::uint64_t bits) { return {std::bit_cast<double>(bits), 0}; }
RealParse Refused(std::int32_t status) { return {0.0, status}; }

// ---- Decimal to binary64, in integer arithmetic only ----------------------

constexpr int kMantissaBits = 53;
constexpr int kMinNormalExponent = -1022;
constexpr int kMaxExponent = 1023;

// Exact comparison of w * 10^q with the midpoint (2m+1) * 2^x.
int CompareWithMidpoint(std::uint64_t w, std::int64_t q, std::uint64_t m, std::int64_t x) {
  BigInt decimal(w);
  BigInt midpoint(2 * m + 1);
  if (q >= 0) {
    decimal.MultiplyPow5(static_cast<int>(q));
  } else {
    midpoint.MultiplyPow5(static_cast<int>(-q));
  }
  if (q >= x) {
    decimal.ShiftLeft(static_cast<int>(q - x));
  } else {
    midpoint.ShiftLeft(static_cast<int>(x - q));
  }
  return Compare(decimal, midpoint);
}

// The value of the kept bits m of w * 10^q (whose binary exponent is
// exponent2, so that bit `keep - 1` of m has the weight 2^exponent2), rounded
// to nearest with ties to even, as binary64 bits.
std::uint64_t Encode(std::uint64_t m, int keep, std::int64_t exponent2) {
  if (keep < kMantissaBits) return m;  // subnormal: a carry lands on the smallest normal
  if (m == std::uint64_t{1} << kMantissaBits) {
    m >>= 1;
    ++exponent2;
  }
  if (exponent2 > kMaxExponent) return kInfinityBits;
  const auto biased = static_cast<std::uint64_t>(exponent2 + kMaxExponent);
  return (biased << 52) | (m & ((std::uint64_t{1} << 52) - 1));
}

// w > 0. The nearest binary64 of w * 10^q, ties to even, as its bits.
std::uint64_t DecimalToBinary64(std::uint64_t w, std::int64_t q) {
  if (q < numtext_detail::kPow5MinExponent) return 0;
  if (q > 308) return kInfinityBits;
  const int leading = std::countl_zero(w);
  const auto& power = Pow5(static_cast<int>(q));
  const Uint192 p = Multiply(w << leading, power);
  const int top_bit = (p.w2 >> 63) ? 191 : 190;
  // p * 2^scale is w * 10^q (less the truncation of the power).
  const std::int64_t scale = power.exponent + q - leading;
  const std::int64_t exponent2 = top_bit + scale;
  if (exponent2 > kMaxExponent) return kInfinityBits;
  const std::int64_t keep =
      exponent2 >= kMinNormalExponent ? kMantissaBits : exponent2 - kMinNormalExponent + kMantissaBits;
  if (keep < 0) return 0;

  const int shift = top_bit + 1 - static_cast<int>(keep);
  std::uint64_t m = 0;
  Remainder rest = Remainder::kUndecided;
  if (keep > 0) {
    m = p.w2 >> (shift - 128);
    rest = numtext_detail::ClassifyRemainder(p, shift, Pow5IsExact(static_cast<int>(q)));
  }
  bool round_up;
  switch (rest) {
    case Remainder::kZero:
    case Remainder::kBelowHalf: round_up = false; break;
    case Remainder::kAboveHalf: round_up = true; break;
    case Remainder::kHalf: round_up = (m & 1) != 0; break;
    case Remainder::kUndecided:
    default: {
      const int order = CompareWithMidpoint(w, q, m, shift - 1 + scale);
      round_up = order > 0 || (order == 0 && (m & 1) != 0);
      break;
    }
  }
  return Encode(m + (round_up ? 1 : 0), static_cast<int>(keep), exponent2);
}

// ---- The decimal number as written -----------------------------------------

// The digits of the significand: the integer digits, then the fraction digits.
class SignificandDigits {
 public:
  SignificandDigits(std::string_view integer, std::string_view fraction)
      : integer_(integer), fraction_(fraction) {}
  std::size_t size() const { return integer_.size() + fraction_.size(); }
  int operator[](std::size_t i) const {
    const char c = i < integer_.size() ? integer_[i] : fraction_[i - integer_.size()];
    return c - '0';
  }
  std::int64_t integer_count() const { return static_cast<std::int64_t>(integer_.size()); }

 private:
  std::string_view integer_;
  std::string_view fraction_;
};

// The significand cut to at most 19 significant digits (nearest, ties to
// even) and the power of ten that scales it: digits * 10^exponent10.
struct Decimal {
  std::uint64_t digits;
  std::int64_t exponent10;
};

bool RoundsUpAfterCut(const SignificandDigits& d, std::size_t first_dropped, std::uint64_t kept) {
  const int dropped = d[first_dropped];
  if (dropped != 5) return dropped > 5;
  for (std::size_t i = first_dropped + 1; i < d.size(); ++i) {
    if (d[i] != 0) return true;
  }
  return (kept & 1) != 0;
}

Decimal CutToNineteenDigits(const SignificandDigits& d, std::size_t first_significant,
                            std::int64_t exponent) {
  const std::size_t count = d.size() - first_significant;
  const std::size_t kept = count < kMaxSignificantDigits ? count : kMaxSignificantDigits;
  std::uint64_t digits = 0;
  for (std::size_t i = 0; i < kept; ++i) digits = digits * 10 + d[first_significant + i];
  // Every 19-digit number plus one still fits in 64 bits.
  if (count > kept && RoundsUpAfterCut(d, first_significant + kept, digits)) ++digits;
  const std::int64_t leading_power =
      d.integer_count() - 1 - static_cast<std::int64_t>(first_significant);
  return {digits, leading_power - static_cast<std::int64_t>(kept) + 1 + exponent};
}

RealParse DecimalValue(const SignificandDigits& d, std::int64_t exponent, bool negative) {
  const std::uint64_t sign = negative ? kSignBit : 0;
  std::size_t first = 0;
  while (first < d.size() && d[first] == 0) ++first;
  if (first == d.size()) return Accepted(sign);
  const Decimal decimal = CutToNineteenDigits(d, first, exponent);
  return Accepted(sign | DecimalToBinary64(decimal.digits, decimal.exponent10));
}

RealParse SpecialWord(std::string_view rest, std::size_t start, bool negative) {
  if (EqualsIgnoringAsciiCase(rest, "inf")) return Accepted(kInfinityBits | (negative ? kSignBit : 0));
  if (EqualsIgnoringAsciiCase(rest, "nan")) return Accepted(kNanBits);
  return Refused(Position(start));
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDecimalDigit(text[i])) ++i;
  return i;
}

RealParse DecimalNumber(std::string_view text, std::size_t i, bool negative) {
  const std::size_t integer_start = i;
  i = SkipDigits(text, i);
  const std::string_view integer = text.substr(integer_start, i - integer_start);
  std::string_view fraction;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fraction_start = ++i;
    i = SkipDigits(text, i);
    fraction = text.substr(fraction_start, i - fraction_start);
  }
  const SignificandDigits digits(integer, fraction);
  if (i == text.size()) return DecimalValue(digits, 0, negative);
  if (text[i] != 'e' && text[i] != 'E') return Refused(Position(i));
  if (++i == text.size()) return Refused(Position(text.size()));

  bool exponent_negative = false;
  if (text[i] == '+' || text[i] == '-') exponent_negative = text[i++] == '-';
  std::int64_t exponent = 0;
  for (; i < text.size(); ++i) {
    if (!IsDecimalDigit(text[i])) return Refused(Position(i));
    exponent = exponent * 10 + (text[i] - '0');
    if (exponent > kExponentCap) exponent = kExponentCap;
  }
  return DecimalValue(digits, exponent_negative ? -exponent : exponent, negative);
}

// ---- ParseInteger ----------------------------------------------------------

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

IntegerParse IntegerRefused(std::int32_t status) { return {0, status}; }

// The base a prefix at text[i] selects, and the prefix length; base 10 and
// length 0 without one.
std::pair<int, std::size_t> BasePrefix(std::string_view text, std::size_t i) {
  if (i >= text.size()) return {10, 0};
  switch (text[i]) {
    case '$': case 'x': case 'X': return {16, 1};
    case '%': return {2, 1};
    case '&': return {8, 1};
    case '0':
      if (i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) return {16, 2};
      return {10, 0};
    default: return {10, 0};
  }
}

std::uint64_t MagnitudeLimit(int base, bool negative) {
  if (base != 10) return ~std::uint64_t{0};
  return negative ? kSignBit : kSignBit - 1;
}

}  // namespace

RealParse ParseReal(std::string_view text) {
  if (text.size() > kMaxText) return Refused(kTooLong);
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return Refused(Position(text.size()));
  const char first = text[i];
  if (first == '.' || IsDecimalDigit(first) || first == 'e' || first == 'E') {
    return DecimalNumber(text, i, negative);
  }
  return SpecialWord(text.substr(i), i, negative);
}

IntegerParse ParseInteger(std::string_view text) {
  if (text.size() > kMaxText) return IntegerRefused(kTooLong);
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const auto [base, prefix_length] = BasePrefix(text, i);
  i += prefix_length;
  if (i == text.size()) return IntegerRefused(Position(text.size()));

  const std::uint64_t limit = MagnitudeLimit(base, negative);
  const auto ubase = static_cast<std::uint64_t>(base);
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i]);
    if (digit >= base) return IntegerRefused(Position(i));
    const auto udigit = static_cast<std::uint64_t>(digit);
    if (magnitude > (limit - udigit) / ubase) return IntegerRefused(Position(i));
    magnitude = magnitude * ubase + udigit;
  }
  const std::uint64_t wrapped = negative ? std::uint64_t{0} - magnitude : magnitude;
  return {static_cast<std::int32_t>(static_cast<std::uint32_t>(wrapped)), 0};
}

}  // namespace quadratic
