// One equation a*x^2 + b*x + c = 0 as it was given: each coefficient's text
// beside the binary64 value read from it, and the parts it was read from.
#pragma once

#include <string_view>

#include "numtext/parse.h"

namespace quadratic::equation {

struct Coefficient {
  std::string_view text;  // as given, accepted by numtext::ParseReal
  double value;
  numtext::DecimalText decimal;  // as numtext::ParseDecimal read the text
};

struct Equation {
  Coefficient a;  // not zero
  Coefficient b;
  Coefficient c;
};

}  // namespace quadratic::equation
