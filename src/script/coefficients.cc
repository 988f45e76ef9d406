#include "script/coefficients.h"

#include <cmath>
#include <cstddef>

#include "numtext/limits.h"
#include "numtext/parse.h"
#include "streams/shown_text.h"

namespace quadratic::script {
namespace {

constexpr std::array<std::string_view, 3> kNames{"a", "b", "c"};

// Where and why the text was refused, in the status's own terms.
std::string Refusal(std::string_view text, std::int32_t status) {
  if (status == numtext::kTooLongStatus) {
    std::string why = "is longer than ";
    why += std::to_string(numtext::kMaxNumberText);
    return why + " characters";
  }
  if (static_cast<std::size_t>(status) == text.size() + 1) {
    return text.empty() ? "is empty" : "is not a number (it ends too soon)";
  }
  return "is not a number (refused at character " + std::to_string(status) + ")";
}

// A text that the dialogue takes for zero although it holds no digit ("."
// or "E5"), or whose exponent ends with its sign ("1e+"), is a slip in a
// script, not a number.
std::optional<std::string> MissingDigits(const numtext::DecimalText& decimal) {
  if (decimal.kind != numtext::DecimalText::Kind::kNumber) return std::nullopt;
  if (decimal.integerDigits.empty() && decimal.fractionDigits.empty()) return "has no digits";
  if (decimal.exponentWithoutDigits) return "has no digits after its exponent's sign";
  return std::nullopt;
}

// The words for a refused coefficient, or nothing when it is accepted.
std::optional<std::string> Problem(std::size_t index, std::string_view text, double& value) {
  const numtext::DecimalParse parsed = numtext::ParseDecimal(text);
  value = parsed.real.value;
  std::string why;
  if (parsed.real.status != 0) {
    why = Refusal(text, parsed.real.status);
  } else if (std::optional<std::string> missing = MissingDigits(parsed.decimal)) {
    why = std::move(*missing);
  } else if (std::isnan(value)) {
    why = "is NaN, not a number";
  } else if (index == 0 && value == 0.0) {
    why = "is zero, and a must not be: the equation would not be quadratic";
  } else {
    return std::nullopt;
  }
  return std::string(kNames[index]) + ": '" + streams::Shown(text) + "' " + why;
}

}  // namespace

CoefficientsRead ReadCoefficients(const std::array<std::string_view, 3>& texts) {
  std::array<double, 3> values{};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (std::optional<std::string> problem = Problem(i, texts[i], values[i])) {
      return CoefficientsRead{std::nullopt, std::move(*problem)};
    }
  }
  return CoefficientsRead{
      equation::Equation{{texts[0], values[0]}, {texts[1], values[1]}, {texts[2], values[2]}}, {}};
}

}  // namespace quadratic::script
