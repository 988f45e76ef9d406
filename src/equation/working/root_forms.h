// The exact values that the working of one equation shows, from its
// coefficients as typed: Delta and its terms, and the roots of a Delta that
// is not zero in each form a teacher writes on the way to lowest terms.
#pragma once

#include <optional>

#include "equation/equation.h"
#include "equation/working/exact_numbers.h"
#include "equation/working/square_factors.h"

namespace quadratic::equation::working {

struct TypedEquation {
  Decimal a;  // not zero
  Decimal b;
  Decimal c;
};

// The coefficients as typed, when each is finite and written out in at
// most maxDigits digits.
std::optional<TypedEquation> TypedEquationOf(const Equation& equation, int maxDigits);

struct DeltaTerms {
  Decimal bSquared;
  Decimal fourAC;
  Decimal delta;  // bSquared - fourAC
};

DeltaTerms DeltaOf(const TypedEquation& equation);

// x = (-b ± sqrt(Delta)) / (2a) for Delta not zero: x1 takes -sqrt(Delta),
// x2 +sqrt(Delta), as the rows' x1 and x2 do.
struct RootForms {
  Decimal minusB;  // -b and 2a as typed
  Decimal twoA;
  // The least count of tens that makes -b * 10^t, 2a * 10^t and
  // |Delta| * 10^2t whole numbers, and those numbers.
  int scale = 0;
  BigInteger p0, d0, r0;
  SquareFactors root;  // d0 = s^2 * m
  // The roots (p ± q sqrt(m)) / r, or (p ± q i sqrt(m)) / r for a
  // negative Delta: p, q and r without a common factor, r > 0, q > 0.
  BigInteger p, q, r;
  bool imaginary = false;
  // x1 = (p + firstSign * q sqrt(m)) / r: the sign of 2a turns it when r
  // takes the sign of r0 off.
  int firstSign = -1;

  bool IsRational() const { return !imaginary && root.inside == BigInteger(1); }
};

// For a Delta that is not zero; nothing when p0, d0 or r0 would have more
// than maxDigits digits (before any square factor is looked for).
std::optional<RootForms> RootFormsOf(const TypedEquation& equation, const Decimal& delta,
                                     int maxDigits);

// x1 and x2 of a rational RootForms, in lowest terms.
Fraction FirstRoot(const RootForms& forms);
Fraction SecondRoot(const RootForms& forms);

}  // namespace quadratic::equation::working
