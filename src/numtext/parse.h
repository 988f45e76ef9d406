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

// Decimal, or hexadecimal ($, x, 0x), binary (%) and octal (&) with a prefix;
// the magnitude is limited to 64 bits and the value wraps to its low 32 bits.
IntegerParse ParseInteger(std::string_view text);

}  // namespace quadratic::numtext
