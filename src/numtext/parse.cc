#include "numtext/parse.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "numtext/decimal_to_binary.h"
#include "numtext/limits.h"

namespace quadratic {
namespace {

using numtext_detail::DecimalToBinary64;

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

// ---- The decimal number as written -----------------------------------------

// The significand's first 19 significant digits, gathered in one pass, with
// what the cut needs of the digits behind them: the first dropped digit and
// whether any later one is non-zero. The value is digits * 10^exponent10.
class SignificandAccumulator {
 public:
  void AddIntegerDigit(int digit) {
    if (Add(digit)) return;
    ++exponent10_;  // a dropped integer digit still counts for the magnitude
  }
  void AddFractionDigit(int digit) {
    if (kept_ == 0 && digit == 0) {
      --exponent10_;  // a zero before the first significant digit
      return;
    }
    if (Add(digit)) --exponent10_;
  }

  bool IsZero() const { return kept_ == 0; }

  // Nearest 19-digit number, ties to even; 19 nines rounded up give 10^19,
  // which still fits in 64 bits.
  std::uint64_t CutDigits() const {
    const bool up =
        first_dropped_ > 5 || (first_dropped_ == 5 && (later_nonzero_ || (digits_ & 1)));
    return digits_ + (up ? 1 : 0);
  }
  std::int64_t exponent10() const { return exponent10_; }

 private:
  // Keeps the digit when fewer than 19 are kept; true when it was kept.
  bool Add(int digit) {
    if (kept_ == 0 && digit == 0) return true;  // leading zeros carry no weight
    if (kept_ < kMaxSignificantDigits) {
      digits_ = digits_ * 10 + static_cast<std::uint64_t>(digit);
      ++kept_;
      return true;
    }
    if (dropped_any_) {
      later_nonzero_ |= digit != 0;
    } else {
      first_dropped_ = digit;
      dropped_any_ = true;
    }
    return false;
  }

  std::uint64_t digits_ = 0;
  int kept_ = 0;
  std::int64_t exponent10_ = 0;
  int first_dropped_ = 0;
  bool dropped_any_ = false;
  bool later_nonzero_ = false;
};

RealParse SpecialWord(std::string_view rest, std::size_t start, bool negative) {
  if (EqualsIgnoringAsciiCase(rest, "inf"))
    return Accepted(kInfinityBits | (negative ? kSignBit : 0));
  if (EqualsIgnoringAsciiCase(rest, "nan")) return Accepted(kNanBits);
  return Refused(Position(start));
}

RealParse DecimalValue(const SignificandAccumulator& significand, std::int64_t exponent,
                       bool negative) {
  const std::uint64_t sign = negative ? kSignBit : 0;
  if (significand.IsZero()) return Accepted(sign);
  return Accepted(sign |
                  DecimalToBinary64(significand.CutDigits(), significand.exponent10() + exponent));
}

// Eight ASCII digits at once, read as a little-endian word: the check that
// all are digits and their value, without a branch per digit.
bool AreEightDigits(std::uint64_t chunk) {
  return (((chunk + 0x4646464646464646u) | (chunk - 0x3030303030303030u)) & 0x8080808080808080u) ==
         0;
}

std::uint64_t EightDigitsValue(std::uint64_t chunk) {
  constexpr std::uint64_t kMask = 0x000000FF000000FFu;
  constexpr std::uint64_t kHundredAndMillion = 100 + (std::uint64_t{1000000} << 32);
  constexpr std::uint64_t kOneAndTenThousand = 1 + (std::uint64_t{10000} << 32);
  chunk -= 0x3030303030303030u;
  chunk = chunk * 10 + (chunk >> 8);  // pairs of digits
  chunk =
      ((chunk & kMask) * kHundredAndMillion + ((chunk >> 16) & kMask) * kOneAndTenThousand) >> 32;
  return static_cast<std::uint32_t>(chunk);
}

// Appends the digits from text[i] on to `digits` (wrapping past 19 digits,
// where the caller takes the careful path) and returns where they end.
inline std::size_t GatherDigits(std::string_view text, std::size_t i, std::uint64_t& digits) {
  const char* p = text.data() + i;
  const char* const end = text.data() + text.size();
  std::uint64_t value = digits;
  if constexpr (std::endian::native == std::endian::little) {
    while (end - p >= 8) {
      std::uint64_t chunk;
      std::memcpy(&chunk, p, sizeof chunk);
      if (!AreEightDigits(chunk)) break;
      value = value * 100000000u + EightDigitsValue(chunk);
      p += 8;
    }
  }
  for (; p != end; ++p) {
    const auto digit = static_cast<unsigned char>(*p - '0');
    if (digit > 9) break;
    value = value * 10 + digit;
  }
  digits = value;
  return static_cast<std::size_t>(p - text.data());
}

std::size_t SkipZeros(std::string_view text, std::size_t i) {
  while (i < text.size() && text[i] == '0') ++i;
  return i;
}

// The significand as scanned: its digits while there are at most 19
// significant ones, their count, and where the parts stand in the text.
struct Significand {
  std::uint64_t digits = 0;
  std::size_t significant = 0;
  std::size_t integer_begin, integer_end, fraction_begin, fraction_end;
};

Significand ScanSignificand(std::string_view text, std::size_t i) {
  Significand s;
  s.integer_begin = i;
  const std::size_t integer_first = SkipZeros(text, i);
  s.integer_end = GatherDigits(text, integer_first, s.digits);
  s.significant = s.integer_end - integer_first;
  s.fraction_begin = s.fraction_end = s.integer_end;
  if (s.integer_end < text.size() && text[s.integer_end] == '.') {
    s.fraction_begin = s.integer_end + 1;
    const std::size_t fraction_first =
        s.significant == 0 ? SkipZeros(text, s.fraction_begin) : s.fraction_begin;
    s.fraction_end = GatherDigits(text, fraction_first, s.digits);
    s.significant += s.fraction_end - fraction_first;
  }
  return s;
}

// More than 19 significant digits: the digits are gathered again, one by
// one, to cut them to 19.
SignificandAccumulator Accumulate(std::string_view text, const Significand& s) {
  SignificandAccumulator significand;
  for (std::size_t i = s.integer_begin; i < s.integer_end; ++i) {
    significand.AddIntegerDigit(text[i] - '0');
  }
  for (std::size_t i = s.fraction_begin; i < s.fraction_end; ++i) {
    significand.AddFractionDigit(text[i] - '0');
  }
  return significand;
}

RealParse SignificandValue(std::string_view text, const Significand& s, std::int64_t exponent,
                           bool negative) {
  if (s.significant > kMaxSignificantDigits) {
    return DecimalValue(Accumulate(text, s), exponent, negative);
  }
  const std::uint64_t sign = negative ? kSignBit : 0;
  if (s.digits == 0) return Accepted(sign);
  const auto fraction_digits = static_cast<std::int64_t>(s.fraction_end - s.fraction_begin);
  return Accepted(sign | DecimalToBinary64(s.digits, exponent - fraction_digits));
}

RealParse DecimalNumber(std::string_view text, std::size_t i, bool negative) {
  const Significand significand = ScanSignificand(text, i);
  i = significand.fraction_end;
  if (i == text.size()) return SignificandValue(text, significand, 0, negative);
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
  return SignificandValue(text, significand, exponent_negative ? -exponent : exponent, negative);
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
    case '$':
    case 'x':
    case 'X': return {16, 1};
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
  if (text.size() > kMaxNumberText) return Refused(kTooLongStatus);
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
  if (text.size() > kMaxNumberText) return IntegerRefused(kTooLongStatus);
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
