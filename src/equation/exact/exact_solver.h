// The equation as typed, solved exactly.
//
// The coefficients are the decimals their texts stand for (a text whose
// binary64 value is zero counts as zero). Delta = b^2 - 4ac is exact and
// its sign decides the case; delta and each root (x1, x2 = (-b -/+
// sqrt(delta)) / (2a), x = -b / (2a), the parts -b / (2a) and
// +/- sqrt(-delta) / (2a) of the complex roots, in the order and with the
// signs of the textbook formula) are the binary64 values nearest to the
// exact ones, ties to even. A value whose nearest binary64 would lose it
// (infinite, or zero for a value that is not zero) is kept by its 17-digit
// form as well. With an infinite coefficient there is nothing exact to
// solve, and the textbook formula solves it.
//
// Double-double approximations with proven error bounds decide almost
// every value; exact integer comparisons decide the rest (ties and near
// ties, cancellation, long texts, values outside the normal range).
#pragma once

#include "equation/equation.h"
#include "equation/solution.h"

namespace quadratic::equation::exact {

// Returns how many of the equation's values (delta's sign, delta, the
// roots) exact comparisons decided: 0 for almost every equation.
int SolveExactly(const Equation& equation, bool complexRoots, Solution& solution);

// The vertex (-b / 2a, -delta / 4a) of the equation as typed (finite
// coefficients), each the binary64 nearest to it: infinite or zero where
// that loses it.
struct Vertex {
  double x;
  double y;
};
Vertex VertexExactly(const Equation& equation);

}  // namespace quadratic::equation::exact
