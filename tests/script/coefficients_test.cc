/*
 * Checks how three coefficient texts become an equation or a refusal. ReadCoefficients gives
 * either the equation, with each text kept beside its value, or no equation and a problem that
 * names the coefficient, quotes it and tells why. The first test compares whole messages, so a
 * change of wording must be made here too.
 */
#include "script/coefficients.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace quadratic::script {
namespace {

struct RefusalCase {
  std::array<std::string, 3> texts;
  std::string problem;
};

TEST(ReadCoefficients, NamesTheRefusedCoefficientQuotedAndWhy) {
  // Characters are counted from 1, so the comma of 1,5 is character 2. With x, y and z all wrong
  // only a is named: one refusal is reported, the first in order. The escape byte is quoted as a
  // question mark.
  const RefusalCase cases[] = {
      {{"1", "1,5", "3"}, "b: '1,5' is not a number (refused at character 2)"},
      {{"0", "1", "1"}, "a: '0' is zero, and a must not be: the equation would not be quadratic"},
      {{"-0.0", "1", "1"},
       "a: '-0.0' is zero, and a must not be: the equation would not be quadratic"},
      {{"1", "1", "-NaN"}, "c: '-NaN' is NaN, not a number"},
      {{"1", "\x1b[2J", "1"}, "b: '?[2J' is not a number (refused at character 1)"},
      {{"1", "1", "2e"}, "c: '2e' is not a number (it ends too soon)"},
      {{"1", "", "1"}, "b: '' is empty"},
      {{std::string(256, '1'), "1", "1"},
       "a: '" + std::string(256, '1') + "' is longer than 255 characters"},
      {{"x", "y", "z"}, "a: 'x' is not a number (refused at character 1)"},
      {{"1", "1", "-e5"}, "c: '-e5' has no digits"},
      {{"1", ".", "1"}, "b: '.' has no digits"},
      {{"-.E+", "1", "1"}, "a: '-.E+' has no digits"},
      {{"1", "2", "1e+"}, "c: '1e+' has no digits after its exponent's sign"},
      {{"1", "2.5E-", "1"}, "b: '2.5E-' has no digits after its exponent's sign"},
  };
  for (const RefusalCase& c : cases) {
    const CoefficientsRead read = ReadCoefficients({c.texts[0], c.texts[1], c.texts[2]});
    EXPECT_FALSE(read.equation.has_value()) << c.problem;
    EXPECT_EQ(read.problem, c.problem);
  }
}

TEST(ReadCoefficients, AcceptedTextsKeepTheirTextBesideTheirValue) {
  // Infinity is accepted although NaN is refused, and the leading blank stays in the text without
  // changing the value.
  const std::string a = " 2.5", b = "-inf", c = ".0e-0";
  const CoefficientsRead read = ReadCoefficients({a, b, c});
  ASSERT_TRUE(read.equation.has_value()) << read.problem;
  EXPECT_EQ(read.equation->a.text, " 2.5");
  EXPECT_EQ(read.equation->a.value, 2.5);
  EXPECT_EQ(read.equation->b.value, -std::numeric_limits<double>::infinity());
  EXPECT_EQ(read.equation->c.text, ".0e-0");
  EXPECT_EQ(read.equation->c.value, 0.0);
  EXPECT_EQ(read.problem, "");
}

}  // namespace
}  // namespace quadratic::script
