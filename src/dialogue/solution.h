// The arithmetic of one equation, the case it falls into, and the rows that
// show it. The dialogue and every other way of solving use these two, so
// they can never disagree.
#pragma once

#include "numtext/complex_value.h"
#include "numtext/text_output.h"

namespace quadratic {

enum class SolutionCase {
  kTwoReal,     // delta > 0: x1 and x2
  kOneReal,     // delta = 0: the double root x1
  kTwoComplex,  // delta < 0 with complex roots wanted: z1 and z2
  kNoReal,      // delta < 0 without them
  kOutOfRange,  // an operation overflowed or was invalid: nothing to show
};

struct Solution {
  SolutionCase kind;
  double delta;
  double x1;        // kTwoReal and kOneReal
  double x2;        // kTwoReal
  ComplexValue z1;  // kTwoComplex
  ComplexValue z2;
};

// delta = b*b - ((4*a)*c), then the roots of its case, each operation one
// binary64 operation in the order written:
//   x1, x2 = (-b -/+ sqrt(delta)) / (2*a);   x = (-b) / (2*a);
//   z1, z2 = (-b) / (2*a) +/- (sqrt(-delta) / (2*a)) i.
// x1 carries -sqrt(delta): the smaller root for a > 0, the larger for a < 0;
// z1 carries +sqrt(-delta) / (2a), so its imaginary part is negative for
// a < 0. The case is kOutOfRange when one of the operations it needs
// overflows from finite operands or is invalid (an infinity less itself,
// zero times infinity); infinities that come in as coefficients otherwise
// pass through by the ordinary rules. a is not zero and no coefficient is
// a NaN. Raises no floating-point trap beyond what the operations raise.
Solution Solve(double a, double b, double c, bool complexRoots);

// The rows from Delta on: "Delta = -16: Two complex solutions:" and the
// roots row of the case, each with its line end; for kOutOfRange the one
// row that says so.
void WriteSolution(TextOutput& output, const Solution& solution, int fractionDigits);

}  // namespace quadratic
