// The exact numbers of a working: the decimals the coefficients' texts
// stand for, and fractions in lowest terms, both on the fixed-capacity
// integers of exact solving.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "equation/equation.h"
#include "equation/exact/big_integer.h"
#include "numtext/parse.h"

namespace quadratic::equation::working {

using exact::BigInteger;

// n * 10^exponent.
struct Decimal {
  BigInteger n;
  int exponent = 0;

  int Sign() const { return n.Sign(); }
  bool IsZero() const { return n.IsZero(); }
};

Decimal operator*(const Decimal& a, const Decimal& b);
Decimal operator+(const Decimal& a, const Decimal& b);
Decimal operator-(Decimal a);
inline Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }
Decimal Times(std::int64_t factor, const Decimal& a);

// The decimal digits of the magnitude: 1 for zero.
int DigitCount(const BigInteger& n);

// The digits that the decimal written out has ("0.05" has three): the
// measure of how long an exact form is.
int DigitsWrittenOut(const Decimal& a);

// The number an accepted number text stands for, when it is finite and
// written out in at most maxDigits digits.
std::optional<Decimal> DecimalOfText(std::string_view text, const numtext::DecimalText& parts,
                                     int maxDigits);

// A coefficient's decimal, zero when its binary64 is zero (as exact
// solving counts it), when it is finite and written out in at most
// maxDigits digits.
std::optional<Decimal> DecimalOfCoefficient(const Coefficient& coefficient, int maxDigits);

// The count of digits after the point when written out: 2 for 2.25.
int FractionDigits(const Decimal& a);

// a * 10^tens, for a count at least the fraction digits: a whole number.
BigInteger WholeTimesPowerOfTen(const Decimal& a, int tens);

// Whether the decimal is exactly numerator / denominator.
bool Equals(const Decimal& a, const BigInteger& numerator, const BigInteger& denominator);

// numerator / denominator in lowest terms, the denominator positive.
struct Fraction {
  BigInteger numerator;
  BigInteger denominator = 1;

  int Sign() const { return numerator.Sign(); }
  bool IsWhole() const { return denominator == BigInteger(1); }
};

// The fraction in lowest terms; the denominator is not zero.
Fraction Reduced(const BigInteger& numerator, const BigInteger& denominator);
Fraction FractionOf(const Decimal& a);

Fraction operator+(const Fraction& a, const Fraction& b);
Fraction operator*(const Fraction& a, const Fraction& b);
Fraction operator/(const Fraction& a, const Fraction& b);  // b is not zero
Fraction operator-(Fraction a);

// The fraction as a decimal, when its denominator divides a power of ten.
std::optional<Decimal> DecimalOfFraction(const Fraction& a);

}  // namespace quadratic::equation::working
