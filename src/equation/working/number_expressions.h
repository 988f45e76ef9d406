// The exact numbers of a working as expressions: signed, as operands, as
// fractions, and the roots' forms (p ± q√m) / r.
#pragma once

#include <cstdint>
#include <string_view>

#include "equation/working/exact_numbers.h"
#include "equation/working/expression.h"

namespace quadratic::equation::working {

// "−12", "2.25".
Expression SignedNumber(const BigInteger& n);
Expression SignedNumber(const Decimal& a);

// In parentheses when negative, as a factor, a power's base or a divisor
// is written: "(−22)", "2".
Expression Operand(const BigInteger& n);
Expression Operand(const Decimal& a);

// "−1/2", or "3" for a whole number.
Expression FractionNumber(const Fraction& f);

// As a decimal when it is one ("−22.5"), else as FractionNumber.
Expression RationalNumber(const Fraction& f);

enum class Between : std::uint8_t { kPlusMinus, kPlus, kMinus };

struct RootParts {
  const BigInteger& p;
  const BigInteger& q;  // > 0
  const BigInteger& m;  // > 0
  const BigInteger& r;  // not zero: in parentheses when negative
  bool imaginary;
};

// (p ± q√m) / r, or (p ± q·i√m) / r: p left out when zero, q when it is 1
// before a root or i, the root when m is 1, and the bar and r when r is 1.
// `bar` is the fraction bar with its spacing: " / " or "/".
Expression RootForm(const RootParts& parts, Between between, std::string_view bar);

}  // namespace quadratic::equation::working
