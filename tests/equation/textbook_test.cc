// The textbook solving's contract beyond what the rows show: which fields it writes, and
// the sign of a zero root.
#include "equation/textbook.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace quadratic::equation {
namespace {

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

Equation Of(double a, double b, double c) {
  return Equation{{"", a, {}}, {"", b, {}}, {"", c, {}}};
}

// Each equation writes delta and the roots of its own case; the roots of
// the other cases stay as an earlier equation left them.
TEST(Solve, WritesOnlyTheRootsOfItsCase) {
  Solution s;
  SolveByFormula(Of(1, -3, 2), true, s);
  ASSERT_EQ(s.kind, SolutionCase::kTwoReal);
  SolveByFormula(Of(1, 2, 5), true, s);
  ASSERT_EQ(s.kind, SolutionCase::kTwoComplex);
  EXPECT_EQ(s.x1, 1.0);
  EXPECT_EQ(s.x2, 2.0);
  SolveByFormula(Of(1, 2, 1), true, s);
  ASSERT_EQ(s.kind, SolutionCase::kOneReal);
  EXPECT_EQ(s.delta, 0.0);
  EXPECT_EQ(s.x1, -1.0);
  EXPECT_EQ(s.x2, 2.0);
  EXPECT_EQ(s.z1.re, -1.0);
  EXPECT_EQ(s.z1.im, 2.0);
  EXPECT_EQ(s.z2.im, -2.0);
  SolveByFormula(Of(1, 2, 5), false, s);
  ASSERT_EQ(s.kind, SolutionCase::kNoReal);
  EXPECT_EQ(s.delta, -16.0);
  EXPECT_EQ(s.x1, -1.0);
}

TEST(Solve, DoubleRootOfZeroIsNegativeZeroForPositiveA) {
  Solution s;
  SolveByFormula(Of(1, 0, 0), false, s);
  EXPECT_EQ(Bits(s.x1), Bits(-0.0));
  SolveByFormula(Of(-1, 0, 0), false, s);
  EXPECT_EQ(Bits(s.x1), Bits(0.0));
}

}  // namespace
}  // namespace quadratic::equation
