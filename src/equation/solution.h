// What solving one equation finds: the case it falls into, delta and the
// roots of the case.
#pragma once

#include <optional>

#include "numtext/complex_value.h"
#include "numtext/decimal_form.h"
#include "numtext/writers.h"

namespace quadratic::equation {

enum class SolutionCase {
  kTwoReal,     // delta > 0: x1 and x2
  kOneReal,     // delta = 0: the double root x1
  kTwoComplex,  // delta < 0 with complex roots wanted: z1 and z2
  kNoReal,      // delta < 0 without them
  kOutOfRange,  // an operation overflowed or was invalid: nothing to show
};

// The values whose nearest binary64 would lose them, infinite or zero for
// a value that is not zero (only exact solving finds such), by the 17-digit
// forms of their exact values; the fields of Solution then hold those
// nearest binary64 values. z2's parts are those of z1, the imaginary one
// negated.
struct LostValues {
  std::optional<numtext::DecimalForm> delta, x1, x2, re, im;
};

struct Solution {
  SolutionCase kind = SolutionCase::kNoReal;
  double delta = 0;
  double x1 = 0;               // kTwoReal and kOneReal
  double x2 = 0;               // kTwoReal
  numtext::ComplexValue z1{};  // kTwoComplex
  numtext::ComplexValue z2{};
  LostValues lost;
};

// A value of a solution as the writers show it.
numtext::ShownNumber Shown(double value, const std::optional<numtext::DecimalForm>& lost);

}  // namespace quadratic::equation
