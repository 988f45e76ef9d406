// The three coefficients of a scripted equation, read from their texts with
// the dialogue's own rules, and the words for one that is refused.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quadratic::script {

struct Coefficients {
  std::array<std::string_view, 3> texts;  // a, b, c as given
  std::array<double, 3> values;
};

// The coefficients, or the words for the first refused one, such as
// "b: '1,5' is not a number (refused at character 2)". Refused as the
// dialogue refuses: a text that does not read as a number, a NaN, and a
// zero a.
struct CoefficientsRead {
  std::optional<Coefficients> coefficients;
  std::string problem;
};

CoefficientsRead ReadCoefficients(const std::array<std::string_view, 3>& texts);

}  // namespace quadratic::script
