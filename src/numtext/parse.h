// Number entry: the exact text syntax for real coefficients and for counts.
//
// Both conversions judge the whole text as typed (nothing is trimmed first),
// read no locale, keep no state and never throw. The status is 0 when the
// whole text was accepted; otherwise it is the 1-based position at which the
// text was refused, the length plus one when the text ended too early, or
// 256 for a text longer than 255 characters. A refused text has the value
// +0.0 (or 0).
#pragma once

#include <cstdint>
#include <string_view>

namespace quadratic::numtext {

struct RealParse {
  double value;
  std::int32_t status;
};

struct IntegerParse {
  std::int32_t value;
  std::int32_t status;
};

// Decimal numbers with an optional exponent of any length, "Inf" and "Nan" in
// any case. More than 19 significant digits are first rounded to 19 (ties to
// even); the result is the nearest binary64, ties to even. Signals no
// floating-point exception for any text.
RealParse ParseReal(std::string_view text);

// Exponents are held to within this magnitude: beyond it every significand
// of an accepted text lies far outside the binary64 range, so longer
// exponents need not be counted exactly.
inline constexpr std::int64_t kMaxDecimalExponent = 100000;

// The number an accepted text stands for, as it was written.
struct DecimalText {
  enum class Kind : std::uint8_t { kNumber, kInfinity, kNan };
  Kind kind = Kind::kNumber;
  bool negative = false;
  // kNumber: the significand's digits before and after the point (either
  // may be empty: ".", "E5") and the exponent, 0 without one.
  std::string_view integerDigits;
  std::string_view fractionDigits;
  std::int64_t exponent = 0;
  bool exponentWithoutDigits = false;  // an exponent sign with no digit behind it: "1e+"
};

struct DecimalParse {
  RealParse real;
  DecimalText decimal;  // its parts, views of the text, when real.status is 0
};

// ParseReal, and for an accepted text the parts it was read from.
DecimalParse ParseDecimal(std::string_view text);

// Decimal, or hexadecimal ($, x, 0x), binary (%) and octal (&) with a prefix;
// the magnitude is limited to 64 bits and the value wraps to its low 32 bits.
IntegerParse ParseInteger(std::string_view text);

}  // namespace quadratic::numtext
