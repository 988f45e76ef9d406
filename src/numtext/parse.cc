#include "numtext/parse.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "numtext/binary64.h"
#include "numtext/decimal_to_binary.h"
#include "numtext/limits.h"

namespace quadratic::numtext {
namespace {

using detail::DecimalToBinary64;

constexpr int kMaxSignificantDigits = 19;

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

char AsciiLowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view lowerWord) {
  if (text.size() != lowerWord.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (AsciiLowerChar(text[i]) != lowerWord[i]) return false;
  }
  return true;
}

std::int32_t Position(std::size_t index) { return static_cast<std::int32_t>(index + 1); }

RealParse Accepted(std::uint64_t bits) { return {std::bit_cast<double>(bits), 0}; }
RealParse Refused(std::int32_t status) { return {0.0, status}; }

// ---- The decimal number as written -----------------------------------------

RealParse SpecialWord(std::string_view rest, std::size_t start, bool negative) {
  if (EqualsIgnoringAsciiCase(rest, "inf"))
    return Accepted(kInfinityBits | (negative ? kSignBit : 0));
  if (EqualsIgnoringAsciiCase(rest, "nan")) return Accepted(kNanBits);
  return Refused(Position(start));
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

// Appends the digits from p on to `digits` (wrapping past 19 digits, where
// the caller takes the careful path) and returns where they end.
inline const char* GatherDigits(const char* p, const char* end, std::uint64_t& digits) {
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
  return p;
}

// The significand as scanned: where its integer and fraction digits stand,
// and their value while there are at most 19 of them.
struct Significand {
  const char* integerBegin;
  const char* integerEnd;
  const char* fractionBegin;
  const char* fractionEnd;
  std::uint64_t digits;
};

std::size_t DigitCount(const Significand& s) {
  return static_cast<std::size_t>((s.integerEnd - s.integerBegin) +
                                  (s.fractionEnd - s.fractionBegin));
}

// The significand's digits as one run that skips the point.
class DigitRun {
 public:
  explicit DigitRun(const Significand& s)
      : p_(s.integerBegin),
        end_(s.integerEnd),
        fractionBegin_(s.fractionBegin),
        fractionEnd_(s.fractionEnd) {}

  // Moves past zeros; true when a non-zero digit follows.
  bool SkipZeros() {
    for (;;) {
      while (p_ != end_ && *p_ == '0') ++p_;
      if (p_ != end_) return true;
      if (!NextPart()) return false;
    }
  }

  // Appends the next `count` digits (there are as many) to `digits`.
  void Gather(std::size_t count, std::uint64_t& digits) {
    while (count > 0) {
      if (p_ == end_) NextPart();
      const auto take = std::min(count, static_cast<std::size_t>(end_ - p_));
      p_ = GatherDigits(p_, p_ + take, digits);
      count -= take;
    }
  }

  // Takes the next digit, which must be there.
  int Take() {
    if (p_ == end_) NextPart();
    return *p_++ - '0';
  }

 private:
  bool NextPart() {
    if (end_ == fractionEnd_) return false;
    p_ = fractionBegin_;
    end_ = fractionEnd_;
    return true;
  }

  const char* p_;
  const char* end_;
  const char* fractionBegin_;
  const char* fractionEnd_;
};

// The digits from the first non-zero one on; leading zeros add nothing to
// the value gathered, which stays exact up to 19 of these.
std::size_t SignificantDigitCount(const Significand& s) {
  const char* p = s.integerBegin;
  while (p != s.integerEnd && *p == '0') ++p;
  if (p != s.integerEnd) return DigitCount(s) - static_cast<std::size_t>(p - s.integerBegin);
  p = s.fractionBegin;
  while (p != s.fractionEnd && *p == '0') ++p;
  return static_cast<std::size_t>(s.fractionEnd - p);
}

// More than 19 significant digits: the first 19, rounded to nearest by the
// rest (ties to even; 19 nines rounded up give 10^19, which still fits in
// 64 bits), times 10^exponent10.
struct CutSignificand {
  std::uint64_t digits;
  std::int64_t exponent10;
};

CutSignificand CutToNineteenDigits(const Significand& s, std::size_t significant) {
  DigitRun run(s);
  run.SkipZeros();
  std::uint64_t digits = 0;
  run.Gather(kMaxSignificantDigits, digits);
  const int firstDropped = run.Take();
  const bool laterNonzero = run.SkipZeros();
  const bool up = firstDropped > 5 || (firstDropped == 5 && (laterNonzero || (digits & 1)));
  const auto dropped = static_cast<std::int64_t>(significant - kMaxSignificantDigits);
  return {digits + (up ? 1 : 0), dropped - (s.fractionEnd - s.fractionBegin)};
}

// Kept out of line, so that the usual short texts need no registers saved
// for the work of long ones; the parts come one by one, so that nothing of
// the caller's has its address taken (and needs a stack guard).
[[gnu::noinline]] RealParse LongSignificandValue(const char* integerBegin, const char* integerEnd,
                                                 const char* fractionBegin, const char* fractionEnd,
                                                 std::int64_t exponent, std::uint64_t sign) {
  const Significand s{integerBegin, integerEnd, fractionBegin, fractionEnd, 0};
  const CutSignificand cut = CutToNineteenDigits(s, SignificantDigitCount(s));
  return Accepted(sign | DecimalToBinary64(cut.digits, exponent + cut.exponent10));
}

RealParse SignificandValue(const Significand& s, std::int64_t exponent, bool negative) {
  const std::uint64_t sign = negative ? kSignBit : 0;
  if (DigitCount(s) > kMaxSignificantDigits && SignificantDigitCount(s) > kMaxSignificantDigits) {
    return LongSignificandValue(s.integerBegin, s.integerEnd, s.fractionBegin, s.fractionEnd,
                                exponent, sign);
  }
  if (s.digits == 0) return Accepted(sign);
  return Accepted(sign | DecimalToBinary64(s.digits, exponent - (s.fractionEnd - s.fractionBegin)));
}

TextSpan SpanOf(std::string_view text, const char* begin, const char* end) {
  return TextSpan{static_cast<std::uint16_t>(begin - text.data()),
                  static_cast<std::uint16_t>(end - begin)};
}

void Describe(std::string_view text, const Significand& s, std::int64_t exponent,
              bool exponentWithoutDigits, bool negative, DecimalText& written) {
  written = DecimalText{DecimalText::Kind::kNumber,
                        negative,
                        SpanOf(text, s.integerBegin, s.integerEnd),
                        SpanOf(text, s.fractionBegin, s.fractionEnd),
                        exponent,
                        exponentWithoutDigits,
                        {}};
  if (DigitCount(s) <= kMaxSignificantDigits || SignificantDigitCount(s) <= kMaxSignificantDigits) {
    written.significand = s.digits;
  }
}

// A decimal number from p on: digits, a point and digits, each part
// possibly empty, then an exponent. When `written` is given, it gets the
// parts as they were written.
RealParse DecimalNumber(std::string_view text, const char* p, bool negative, DecimalText* written) {
  const char* const end = text.data() + text.size();
  const auto refusedAt = [&text](const char* q) {
    return Refused(Position(static_cast<std::size_t>(q - text.data())));
  };
  Significand s{};
  s.integerBegin = p;
  p = s.integerEnd = GatherDigits(p, end, s.digits);
  s.fractionBegin = s.fractionEnd = p;
  if (p != end && *p == '.') {
    s.fractionBegin = ++p;
    p = s.fractionEnd = GatherDigits(p, end, s.digits);
  }
  std::int64_t exponent = 0;
  bool exponentWithoutDigits = false;
  if (p != end) {
    if (*p != 'e' && *p != 'E') return refusedAt(p);
    if (++p == end) return refusedAt(end);
    bool exponentNegative = false;
    if (*p == '+' || *p == '-') exponentNegative = *p++ == '-';
    exponentWithoutDigits = p == end;
    for (; p != end; ++p) {
      const auto digit = static_cast<unsigned char>(*p - '0');
      if (digit > 9) return refusedAt(p);
      exponent = exponent * 10 + digit;
      if (exponent > kMaxDecimalExponent) exponent = kMaxDecimalExponent;
    }
    if (exponentNegative) exponent = -exponent;
  }
  if (written != nullptr) Describe(text, s, exponent, exponentWithoutDigits, negative, *written);
  return SignificandValue(s, exponent, negative);
}

// The text after the blanks and the sign decides: a decimal number or a
// special word.
RealParse AnyNumber(std::string_view text, DecimalText* written) {
  if (text.size() > kMaxNumberText) return Refused(kTooLongStatus);
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (p == end) return Refused(Position(text.size()));
  const char first = *p;
  if (first == '.' || IsDecimalDigit(first) || first == 'e' || first == 'E') {
    return DecimalNumber(text, p, negative, written);
  }
  const auto start = static_cast<std::size_t>(p - text.data());
  const RealParse special = SpecialWord(text.substr(start), start, negative);
  if (written != nullptr && special.status == 0) {
    written->kind =
        std::isnan(special.value) ? DecimalText::Kind::kNan : DecimalText::Kind::kInfinity;
    written->negative = negative;
  }
  return special;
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

RealParse ParseReal(std::string_view text) { return AnyNumber(text, nullptr); }

DecimalParse ParseDecimal(std::string_view text) {
  DecimalParse parse{};
  parse.real = AnyNumber(text, &parse.decimal);
  if (parse.real.status != 0) parse.decimal = DecimalText{};
  return parse;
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

}  // namespace quadratic::numtext
