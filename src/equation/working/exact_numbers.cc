#include "equation/working/exact_numbers.h"

#include <algorithm>
#include <cstdint>

namespace quadratic::equation::working {
namespace {

// The digits of a decimal's significand, most significant first, and the
// power of ten they are scaled by: leading and trailing zeros dropped, so
// that an empty significand is zero.
struct Significand {
  std::string digits;
  std::int64_t exponent = 0;
};

Significand SignificandOf(std::string_view text, const numtext::DecimalText& parts) {
  Significand s;
  s.digits = parts.integerDigits.In(text);
  s.digits += parts.fractionDigits.In(text);
  s.exponent = parts.exponent - parts.fractionDigits.length;
  const std::size_t first = s.digits.find_first_not_of('0');
  if (first == std::string::npos) return Significand{};
  s.digits.erase(0, first);
  const std::size_t last = s.digits.find_last_not_of('0');
  s.exponent += static_cast<std::int64_t>(s.digits.size() - 1 - last);
  s.digits.erase(last + 1);
  return s;
}

// "180" (18, 1), "2.25" (225, -2), "0.05" (5, -2): the digits written out.
std::int64_t WrittenOutDigits(std::int64_t significandDigits, std::int64_t exponent) {
  if (exponent >= 0) return significandDigits + exponent;
  return std::max(significandDigits, 1 - exponent);
}

// A whole number without its trailing zeros, which go to the exponent.
Decimal Trimmed(Decimal a) {
  if (a.IsZero()) return Decimal{};
  if (a.n.FitsIn64Bits()) {
    std::uint64_t magnitude = a.n.Low64();
    for (; magnitude % 10 == 0; magnitude /= 10) ++a.exponent;
    BigInteger n = BigInteger::FromUnsigned(magnitude);
    if (a.Sign() < 0) n.Negate();
    return Decimal{n, a.exponent};
  }
  while (a.n.RemainderSmall(10) == 0) {
    a.n.DivideSmall(10);
    ++a.exponent;
  }
  return a;
}

// The exponent brought down to `exponent`, at most its own.
BigInteger AlignedTo(const Decimal& a, int exponent) {
  BigInteger n = a.n;
  return n.MultiplyByPowerOfTen(a.exponent - exponent);
}

}  // namespace

int DigitCount(const BigInteger& n) {
  if (n.FitsIn64Bits()) {
    int digits = 1;
    for (std::uint64_t rest = n.Low64(); rest >= 10; rest /= 10) ++digits;
    return digits;
  }
  return static_cast<int>(n.DecimalText().size()) - (n.Sign() < 0 ? 1 : 0);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
  return Trimmed(Decimal{a.n * b.n, a.exponent + b.exponent});
}

Decimal operator+(const Decimal& a, const Decimal& b) {
  if (a.IsZero()) return b;
  if (b.IsZero()) return a;
  const int exponent = std::min(a.exponent, b.exponent);
  return Trimmed(Decimal{AlignedTo(a, exponent) + AlignedTo(b, exponent), exponent});
}

Decimal operator-(Decimal a) {
  a.n.Negate();
  return a;
}

Decimal Times(std::int64_t factor, const Decimal& a) { return Decimal{BigInteger(factor), 0} * a; }

int DigitsWrittenOut(const Decimal& a) {
  const Decimal trimmed = Trimmed(a);
  return static_cast<int>(WrittenOutDigits(DigitCount(trimmed.n), trimmed.exponent));
}

std::optional<Decimal> DecimalOfText(std::string_view text, const numtext::DecimalText& parts,
                                     int maxDigits) {
  if (parts.kind != numtext::DecimalText::Kind::kNumber) return std::nullopt;
  const Significand s = SignificandOf(text, parts);
  if (s.digits.empty()) return Decimal{};
  if (WrittenOutDigits(static_cast<std::int64_t>(s.digits.size()), s.exponent) > maxDigits) {
    return std::nullopt;
  }
  Decimal a{BigInteger::FromDigits(s.digits), static_cast<int>(s.exponent)};
  if (parts.negative) a.n.Negate();
  return a;
}

std::optional<Decimal> DecimalOfCoefficient(const Coefficient& coefficient, int maxDigits) {
  if (coefficient.decimal.kind != numtext::DecimalText::Kind::kNumber) return std::nullopt;
  if (coefficient.value == 0) return Decimal{};
  return DecimalOfText(coefficient.text, coefficient.decimal, maxDigits);
}

std::string MagnitudeText(const Decimal& a) {
  const Decimal trimmed = Trimmed(a);
  std::string digits = trimmed.n.DecimalText();
  if (trimmed.Sign() < 0) digits.erase(0, 1);
  if (trimmed.exponent >= 0) {
    if (!trimmed.n.IsZero()) digits.append(static_cast<std::size_t>(trimmed.exponent), '0');
    return digits;
  }
  const auto fraction = static_cast<std::size_t>(-trimmed.exponent);
  if (digits.size() <= fraction) digits.insert(0, fraction - digits.size() + 1, '0');
  digits.insert(digits.size() - fraction, 1, '.');
  return digits;
}

int FractionDigits(const Decimal& a) { return std::max(0, -Trimmed(a).exponent); }

BigInteger WholeTimesPowerOfTen(const Decimal& a, int tens) {
  const Decimal trimmed = Trimmed(a);
  BigInteger n = trimmed.n;
  return n.MultiplyByPowerOfTen(trimmed.exponent + tens);
}

bool Equals(const Decimal& a, const BigInteger& numerator, const BigInteger& denominator) {
  BigInteger left = a.n * denominator;
  BigInteger right = numerator;
  if (a.exponent >= 0) {
    left.MultiplyByPowerOfTen(a.exponent);
  } else {
    right.MultiplyByPowerOfTen(-a.exponent);
  }
  return left == right;
}

Fraction Reduced(const BigInteger& numerator, const BigInteger& denominator) {
  const BigInteger divisor = BigInteger::Gcd(numerator, denominator);
  Fraction f{numerator / divisor, denominator / divisor};
  if (f.denominator.Sign() < 0) {
    f.numerator.Negate();
    f.denominator.Negate();
  }
  return f;
}

Fraction FractionOf(const Decimal& a) {
  if (a.exponent >= 0) return Fraction{WholeTimesPowerOfTen(a, 0), 1};
  return Reduced(a.n, BigInteger::PowerOfTen(-a.exponent));
}

Fraction operator+(const Fraction& a, const Fraction& b) {
  return Reduced(a.numerator * b.denominator + b.numerator * a.denominator,
                 a.denominator * b.denominator);
}

Fraction operator*(const Fraction& a, const Fraction& b) {
  return Reduced(a.numerator * b.numerator, a.denominator * b.denominator);
}

Fraction operator/(const Fraction& a, const Fraction& b) {
  return Reduced(a.numerator * b.denominator, a.denominator * b.numerator);
}

Fraction operator-(Fraction a) {
  a.numerator.Negate();
  return a;
}

// A denominator 2^twos * 5^fives makes the fraction
// numerator * 2^(k - twos) * 5^(k - fives) / 10^k with k the larger count.
std::optional<Decimal> DecimalOfFraction(const Fraction& a) {
  BigInteger rest = a.denominator;
  int twos = 0;
  int fives = 0;
  for (; rest.RemainderSmall(2) == 0; ++twos) rest.DivideSmall(2);
  for (; rest.RemainderSmall(5) == 0; ++fives) rest.DivideSmall(5);
  if (!(rest == BigInteger(1))) return std::nullopt;
  const int k = std::max(twos, fives);
  BigInteger n = a.numerator;
  for (int i = twos; i < k; ++i) n.MultiplySmall(2);
  for (int i = fives; i < k; ++i) n.MultiplySmall(5);
  return Trimmed(Decimal{n, -k});
}

}  // namespace quadratic::equation::working
