// A line of the working: an expression and the steps that follow it, each
// after its relation, as "Delta = b² − 4ac = ... = 180".
#pragma once

#include <cstddef>
#include <cstdint>

#include "equation/working/expression.h"

namespace quadratic::equation::working {

enum class Relation : std::uint8_t { kEquals, kApproximately };

struct Step {
  Relation relation = Relation::kEquals;
  Expression expression;
};

// One line: `start`, then each step after its relation. The writer breaks
// a chain too long for one line before a step, which goes on the next
// line under the chain's first relation. The steps of all the lines of a
// working are kept in one run, each line's from firstStep on, so that a
// line takes no memory of its own.
struct Chain {
  Expression start;
  std::size_t firstStep = 0;
  std::size_t stepCount = 0;
};

// " = " or " ≈ ", as a relation stands between two expressions.
const Expression& RelationWithSpaces(Relation relation);

}  // namespace quadratic::equation::working
