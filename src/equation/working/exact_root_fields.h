// The exact roots as fields of the records that --explain adds to the
// tab-separated and JSON formats, named kFirstExactRootField and
// kSecondExactRootField after the x1 and x2 fields they stand beside.
//
// Each is the root in lowest terms, in ASCII: a whole number or a fraction
// ("-4", "1/2"), else (p - q*sqrt(m))/r with m free of square factors as
// far as the working takes them out ("(1 - 3*sqrt(5))/2", "-sqrt(5)/2"),
// and for complex roots p + qi or (p + qi*sqrt(m))/r ("1 - 2i",
// "(1 + 3i*sqrt(5))/2"); a denominator 1 is not written. x1 takes
// -sqrt(Delta) and x2 +sqrt(Delta) as the x1 and x2 fields do, and of
// complex roots x1 the imaginary part of the sign of a. A field is empty
// where there is no such root (x2 of a double root, the roots of a
// negative Delta without complex roots), where a coefficient is not
// finite, and where the root's exact form (the coefficients, Delta, the
// formula's numbers made whole, the lowest terms) would need a number of
// more than kMaxExactDigits (working.h) digits: the other fields then give
// the values.
#pragma once

#include <string>
#include <string_view>

#include "equation/equation.h"

namespace quadratic::equation::working {

inline constexpr std::string_view kFirstExactRootField = "x1_exact";
inline constexpr std::string_view kSecondExactRootField = "x2_exact";

struct ExactRootTexts {
  std::string x1;
  std::string x2;
};

// The fields of `equation` (a not zero) solved with or without complex roots.
ExactRootTexts ExactRootFields(const Equation& equation, bool complexRoots);

}  // namespace quadratic::equation::working
