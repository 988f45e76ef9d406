// The proof of a nearest binary64 from a double-double: it answers only
// where every value within the error bound rounds to the same binary64,
// and the binary64 values lie half as far apart below a power of two.
#include "equation/exact/double_double.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace quadratic::equation::exact {
namespace {

struct ProofCase {
  const char* name;
  Pair value;
  std::optional<double> nearest;
};

void PrintTo(const ProofCase& c, std::ostream* out) { *out << c.name; }

constexpr double kError = 0x1p-100;
constexpr double kWithinError = 0x1p-104;  // inside kError at 1, and a place of lo

class ProvenNearestCases : public ::testing::TestWithParam<ProofCase> {};

TEST_P(ProvenNearestCases, AnswerOnlyWhatTheBoundProves) {
  const ProofCase& p = GetParam();
  const std::optional<double> nearest = ProvenNearest(p.value, kError);
  ASSERT_EQ(nearest.has_value(), p.nearest.has_value());
  if (nearest) {
    EXPECT_EQ(*nearest, *p.nearest);
    EXPECT_EQ(std::signbit(*nearest), std::signbit(*p.nearest));
  }
}

// Above 1.5 the next binary64 is 2^-52 away, so the midpoint is 2^-53 up;
// below 1 the previous one is 2^-53 away, so the midpoint is 2^-54 down.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProvenNearestCases,
    ::testing::Values(
        ProofCase{"Exact", Pair{1.5, 0}, 1.5},
        ProofCase{"ClearOfTheMidpointAbove", Pair{1.5, 0x1p-53 - 0x1p-80}, 1.5},
        ProofCase{"BoundReachesTheMidpointAbove", Pair{1.5, 0x1p-53 - kWithinError}, std::nullopt},
        ProofCase{"ClearOfTheMidpointBelow", Pair{1.5, -0x1p-53 + 0x1p-80}, 1.5},
        ProofCase{"BoundReachesTheMidpointBelow", Pair{1.5, -0x1p-53 + kWithinError}, std::nullopt},
        ProofCase{"BelowAPowerOfTwoClear", Pair{1.0, -0x1p-54 + 0x1p-80}, 1.0},
        ProofCase{"BelowAPowerOfTwoTheMidpointIsCloser", Pair{1.0, -0x1p-54 + kWithinError},
                  std::nullopt},
        ProofCase{"AboveAPowerOfTwoTheFullHalfPlace", Pair{1.0, 0x1p-53 - 0x1p-80}, 1.0},
        ProofCase{"NegativeMirrorsPositive", Pair{-1.0, 0x1p-54 - kWithinError}, std::nullopt},
        ProofCase{"NegativeClear", Pair{-1.0, 0x1p-54 - 0x1p-80}, -1.0},
        ProofCase{"ScaledLikeOne", Pair{0x1p400, -0x1p346 + 0x1p320}, 0x1p400},
        ProofCase{"ScaledReachesTheMidpoint", Pair{0x1p400, -0x1p346 + 0x1p290}, std::nullopt},
        ProofCase{"Subnormal", Pair{0x1p-1070, 0}, std::nullopt},
        ProofCase{"Zero", Pair{0, 0}, std::nullopt},
        ProofCase{"Infinite", Pair{std::numeric_limits<double>::infinity(), 0}, std::nullopt}),
    [](const ::testing::TestParamInfo<ProofCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quadratic::equation::exact
