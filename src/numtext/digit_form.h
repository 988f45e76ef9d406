// The 17-digit form of a binary64 magnitude, the first step of every shown
// number.
#pragma once

#include <array>
#include <cstdint>

#include "numtext/decimal_form.h"

namespace quadratic::numtext::detail {

inline constexpr int kFormDigits = 17;

// A digit string S (s[0] not '0', 0 <= n <= 17) and the decimal exponent E
// of the value 0.S * 10^E.
struct DigitForm {
  std::array<char, kFormDigits> s;
  int n;
  int e;
};

// The same 17 digits as one integer, with E.
using SeventeenDigits = DecimalForm;
SeventeenDigits SeventeenDigitsOf(std::uint64_t magnitudeBits);

// The digit string of a form, its padding zeros dropped.
DigitForm DigitFormOf(const SeventeenDigits& digits);

// The digits of a finite non-zero magnitude (given as its bits, sign clear),
// rounded to 17 significant digits, ties to even, from its exact decimal
// expansion. Trailing zeros stay only where the rounding went down: there
// they are digits of the expansion, not padding.
DigitForm SeventeenDigitForm(std::uint64_t magnitudeBits);

}  // namespace quadratic::numtext::detail
