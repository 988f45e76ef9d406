// A coefficient read from its text as the scripting forms read it, for the
// tests of the equation layer: the binary64 value and the decimal parts
// beside the text, which must outlive the coefficient.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "equation/equation.h"
#include "numtext/parse.h"

namespace quadratic::testing {

inline equation::Coefficient TypedCoefficient(std::string_view text) {
  const numtext::DecimalParse parsed = numtext::ParseDecimal(text);
  EXPECT_EQ(parsed.real.status, 0) << text;
  return equation::Coefficient{text, parsed.real.value, parsed.decimal};
}

}  // namespace quadratic::testing
