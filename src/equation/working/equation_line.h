// The equation as typed, as the working's first line writes it.
#pragma once

#include "equation/equation.h"
#include "equation/working/expression.h"

namespace quadratic::equation::working {

// "2x² − 2x − 22 = 0": each coefficient's text as typed, a sign folded into
// the operation before it, a coefficient 1 not written, a term whose
// coefficient's binary64 is zero left out.
Expression EquationAsTyped(const Equation& equation);

}  // namespace quadratic::equation::working
