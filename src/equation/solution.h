// The arithmetic of one equation and the case it falls into.
#pragma once

#include "equation/equation.h"
#include "numtext/complex_value.h"

namespace quadratic::equation {

enum class SolutionCase {
  kTwoReal,     // delta > 0: x1 and x2
  kOneReal,     // delta = 0: the double root x1
  kTwoComplex,  // delta < 0 with complex roots wanted: z1 and z2
  kNoReal,      // delta < 0 without them
  kOutOfRange,  // an operation overflowed or was invalid: nothing to show
};

struct Solution {
  SolutionCase kind = SolutionCase::kNoReal;
  double delta = 0;
  double x1 = 0;               // kTwoReal and kOneReal
  double x2 = 0;               // kTwoReal
  numtext::ComplexValue z1{};  // kTwoComplex
  numtext::ComplexValue z2{};
};

// delta = b*b - ((4*a)*c), then the roots of its case, each operation one
// binary64 operation in the order written:
//   x1, x2 = (-b -/+ sqrt(delta)) / (2*a);   x = (-b) / (2*a);
//   z1, z2 = (-b) / (2*a) +/- (sqrt(-delta) / (2*a)) i.
// x1 carries -sqrt(delta): the smaller root for a > 0, the larger for a < 0;
// z1 carries +sqrt(-delta) / (2a), so its imaginary part is negative for
// a < 0. The case is kOutOfRange when one of the operations it needs
// overflows from finite operands or is invalid (an infinity less itself,
// zero times infinity), or when one of the three products of delta
// underflows (zero or subnormal from operands that are not zero);
// infinities that come in as coefficients otherwise pass through by the
// ordinary rules. a is not zero and no coefficient is
// a NaN. Raises no floating-point trap beyond what the operations raise.
//
// Writes the case, delta and the roots of the case into `solution`; the
// roots of the other cases keep what they held.
void Solve(const Equation& equation, bool complexRoots, Solution& solution);

}  // namespace quadratic::equation
