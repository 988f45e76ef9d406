// The three coefficients of a scripted equation, read from their texts with
// the dialogue's own rules, and the words for one that is refused.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "equation/equation.h"

namespace quadratic::script {

// The equation, or the words for the first refused coefficient, such as
// "b: '1,5' is not a number (refused at character 2)". Refused as the
// dialogue refuses: a text that does not read as a number, a NaN, and a
// zero a; and beyond the dialogue, a text without a digit in its
// significand (".", "-e5") or behind its exponent's sign ("1e+"), which a
// script means as no number at all. The equation's texts are views of
// `texts`.
struct CoefficientsRead {
  std::optional<equation::Equation> equation;
  std::string problem;
};

CoefficientsRead ReadCoefficients(const std::array<std::string_view, 3>& texts);

}  // namespace quadratic::script
