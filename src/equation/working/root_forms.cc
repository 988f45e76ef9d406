/*
 * Computes the exact values behind a working: the coefficients as decimals, Delta with its terms,
 * and the roots scaled to whole numbers, freed of square factors and reduced. RootFormsOf needs
 * the equation and the Delta that DeltaOf made from it. FirstRoot and SecondRoot read only p, q, r
 * and firstSign and leave m out, so they give the roots only where IsRational() holds.
 */
#include "equation/working/root_forms.h"

#include <algorithm>

namespace quadratic::equation::working {
namespace {

BigInteger Magnitude(BigInteger n) {
  if (n.Sign() < 0) n.Negate();
  return n;
}

// (p + sign * q) / r.
Fraction RationalRoot(const RootForms& forms, int sign) {
  BigInteger numerator = forms.q;
  if (sign < 0) numerator.Negate();
  return Reduced(forms.p + numerator, forms.r);
}

}  // namespace

std::optional<TypedEquation> TypedEquationOf(const Equation& equation, int maxDigits) {
  std::optional<Decimal> a = DecimalOfCoefficient(equation.a, maxDigits);
  std::optional<Decimal> b = DecimalOfCoefficient(equation.b, maxDigits);
  std::optional<Decimal> c = DecimalOfCoefficient(equation.c, maxDigits);
  if (!a || !b || !c) return std::nullopt;
  return TypedEquation{*a, *b, *c};
}

DeltaTerms DeltaOf(const TypedEquation& e) {
  DeltaTerms terms{e.b * e.b, Times(4, e.a * e.c), Decimal{}};
  terms.delta = terms.bSquared - terms.fourAC;
  return terms;
}

// With t tens, sqrt(|Delta|) * 10^t is sqrt(|Delta| * 10^2t): the
// formula's numbers all whole, and its root one of a whole number.
std::optional<RootForms> RootFormsOf(const TypedEquation& e, const Decimal& delta, int maxDigits) {
  RootForms forms;
  forms.minusB = -e.b;
  forms.twoA = Times(2, e.a);
  // Delta is scaled by 10^2t, so it needs half its fraction digits as tens, rounded up: three
  // digits ask for t = 2.
  forms.scale = std::max(
      {FractionDigits(forms.minusB), FractionDigits(forms.twoA), (FractionDigits(delta) + 1) / 2});
  forms.p0 = WholeTimesPowerOfTen(forms.minusB, forms.scale);
  forms.r0 = WholeTimesPowerOfTen(forms.twoA, forms.scale);
  forms.d0 = Magnitude(WholeTimesPowerOfTen(delta, 2 * forms.scale));
  if (std::max({DigitCount(forms.p0), DigitCount(forms.d0), DigitCount(forms.r0)}) > maxDigits) {
    return std::nullopt;
  }
  forms.imaginary = delta.Sign() < 0;
  forms.root = TakeOutSquares(forms.d0);
  // The divisor takes in s but not m, which stays under the root: (2 ± 2√3) / 4 has the divisor 2
  // and becomes (1 ± √3) / 2.
  const BigInteger divisor =
      BigInteger::Gcd(BigInteger::Gcd(forms.p0, forms.root.outside), forms.r0);
  forms.p = forms.p0 / divisor;
  forms.q = forms.root.outside / divisor;
  forms.r = forms.r0 / divisor;
  // Negating p and r keeps p / r but turns the root's term over; firstSign makes up for it.
  const int twoASign = forms.r0.Sign();
  if (twoASign < 0) {
    forms.p.Negate();
    forms.r.Negate();
  }
  // x1 = (p0 - s sqrt(d0)) / r0, z1 = (p0 + s i sqrt(d0)) / r0.
  forms.firstSign = (forms.imaginary ? 1 : -1) * twoASign;
  return forms;
}

Fraction FirstRoot(const RootForms& forms) { return RationalRoot(forms, forms.firstSign); }
Fraction SecondRoot(const RootForms& forms) { return RationalRoot(forms, -forms.firstSign); }

}  // namespace quadratic::equation::working
