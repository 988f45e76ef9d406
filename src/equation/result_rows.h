// The rows that show a solution, as every form that writes rows writes
// them: the dialogue, the arguments and --batch.
#pragma once

#include "equation/solution.h"
#include "numtext/text_output.h"

namespace quadratic::equation {

// The rows from Delta on: "Delta = -16: Two complex solutions:" and the
// roots row of the case, each with its line end; for kOutOfRange the one
// row that says so.
void WriteSolution(numtext::TextOutput& output, const Solution& solution, int fractionDigits);

}  // namespace quadratic::equation
