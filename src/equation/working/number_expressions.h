// The exact numbers of a working as pieces of expressions: magnitudes,
// signed, as operands, as fractions, and the roots' forms (p ± q√m) / r.
// Each piece is added where it stands, `e << SignedNumber{a}`, its text
// formed straight into the expression.
#pragma once

#include <cstdint>
#include <string_view>

#include "equation/working/exact_numbers.h"
#include "equation/working/expression.h"

namespace quadratic::equation::working {

// Number is BigInteger or Decimal.

// The digits without the sign: "12", "2.25".
template <typename Number>
struct Magnitude {
  const Number& value;
};
template <typename Number>
Magnitude(const Number&) -> Magnitude<Number>;
Expression& operator<<(Expression& e, Magnitude<BigInteger> n);
Expression& operator<<(Expression& e, Magnitude<Decimal> a);

// "−12", "2.25".
template <typename Number>
struct SignedNumber {
  const Number& value;
};
template <typename Number>
SignedNumber(const Number&) -> SignedNumber<Number>;
Expression& operator<<(Expression& e, SignedNumber<BigInteger> n);
Expression& operator<<(Expression& e, SignedNumber<Decimal> a);

// In parentheses when negative, as a factor, a power's base or a divisor
// is written: "(−22)", "2".
template <typename Number>
struct Operand {
  const Number& value;
};
template <typename Number>
Operand(const Number&) -> Operand<Number>;
Expression& operator<<(Expression& e, Operand<BigInteger> n);
Expression& operator<<(Expression& e, Operand<Decimal> a);

// "−1/2", or "3" for a whole number.
struct FractionNumber {
  const Fraction& value;
};
Expression& operator<<(Expression& e, FractionNumber f);

// As a decimal when it is one ("−22.5"), else as FractionNumber.
struct RationalNumber {
  const Fraction& value;
};
Expression& operator<<(Expression& e, RationalNumber f);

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
struct RootForm {
  RootParts parts;
  Between between;
  std::string_view bar;
};
Expression& operator<<(Expression& e, const RootForm& form);

}  // namespace quadratic::equation::working
