// A line of the working: an expression and the steps that follow it, each
// after its relation, as "Delta = b² − 4ac = ... = 180".
#pragma once

#include <cstdint>
#include <vector>

#include "equation/working/expression.h"

namespace quadratic::equation::working {

enum class Relation : std::uint8_t { kEquals, kApproximately };

struct Step {
  Relation relation = Relation::kEquals;
  Expression expression;
};

// One line: `start`, then each step after its relation. The writer breaks
// a chain too long for one line before a step, which goes on the next
// line under the chain's first relation.
struct Chain {
  Expression start;
  std::vector<Step> steps;
};

// " = " or " ≈ ", as a relation stands between two expressions.
const Expression& RelationWithSpaces(Relation relation);

}  // namespace quadratic::equation::working
