#include "equation/working/equation_line.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "equation/working/exact_numbers.h"

namespace quadratic::equation::working {
namespace {

std::string_view MagnitudeAsTyped(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  return text;
}

// A text that stands for 1 or -1 has that binary64 value: only such a
// value needs its text read exactly.
bool IsOne(const Coefficient& c) {
  if (std::fabs(c.value) != 1) return false;
  const std::optional<Decimal> value = DecimalOfCoefficient(c, 1);
  if (!value) return false;
  const Decimal magnitude = value->Sign() < 0 ? -*value : *value;
  return Equals(magnitude, BigInteger(1), BigInteger(1));
}

// The coefficient before x^power: a sign folded into the operation before
// it, a 1 not written, a zero term left out. A text with letters ("2e3",
// "inf") gets a multiplication sign before its x.
void AddTerm(Expression& line, const Coefficient& c, int power) {
  if (c.value == 0) return;
  const bool first = line.empty();
  const bool negative = c.decimal.negative;
  if (first) {
    if (negative) line << Symbol::kMinus;
  } else if (negative) {
    line << " " << Symbol::kMinus << " ";
  } else {
    line << " + ";
  }
  const std::string_view magnitude = MagnitudeAsTyped(c.text);
  if (power == 0 || !IsOne(c)) {
    line << magnitude;
    if (power > 0 && magnitude.find_first_not_of("0123456789.") != std::string_view::npos) {
      line << Symbol::kTimes;
    }
  }
  if (power > 0) line << "x";
  if (power == 2) line << Symbol::kSquared;
}

}  // namespace

Expression EquationAsTyped(const Equation& e) {
  Expression line;
  AddTerm(line, e.a, 2);
  AddTerm(line, e.b, 1);
  AddTerm(line, e.c, 0);
  return line << " = 0";
}

}  // namespace quadratic::equation::working
