// Square factors out from under the root: complete below the cube of the
// trial division bound, and beyond it whatever the small primes and a
// square rest give.
#include "equation/working/square_factors.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace quadratic::equation::working {
namespace {

using exact::BigInteger;

struct SquaresCase {
  const char* n;
  const char* outside;
  const char* inside;
};

class TakingOutSquares : public ::testing::TestWithParam<SquaresCase> {};

TEST_P(TakingOutSquares, LeavesTheExpectedRestUnderTheRoot) {
  const SquaresCase& c = GetParam();
  const SquareFactors factors = TakeOutSquares(BigInteger::FromDigits(c.n));
  EXPECT_EQ(factors.outside.DecimalText(), c.outside);
  EXPECT_EQ(factors.inside.DecimalText(), c.inside);
}

// 1299709 and 1299721 are primes above the bound 2^20.
INSTANTIATE_TEST_SUITE_P(
    Cases, TakingOutSquares,
    ::testing::Values(SquaresCase{"1", "1", "1"}, SquaresCase{"180", "6", "5"},
                      SquaresCase{"48", "4", "3"}, SquaresCase{"5", "1", "5"},
                      SquaresCase{"1000000000000000000000000000000", "1000000000000000", "1"},
                      SquaresCase{"2305843009213693952", "1073741824", "2"},  // 2^61
                      // A large prime's square in a rest with at most two factors.
                      SquaresCase{"5067730454043", "1299709", "3"},
                      // A rest above 2^60 that is a square of two large primes.
                      SquaresCase{"2853596243379504493653721", "1689259081189", "1"},
                      // 1299709^2 * 1299721: the rest stays under the root whole.
                      SquaresCase{"2195545231153074001", "1", "2195545231153074001"}));

TEST(FloorSquareRoot, IsTheLargestWholeNumberWhoseSquareIsAtMostN) {
  std::mt19937_64 rng(3);
  for (int draw = 0; draw < 300; ++draw) {
    std::string digits(1, static_cast<char>('1' + rng() % 9));
    const auto length = 1 + rng() % 60;
    while (digits.size() < length) digits += static_cast<char>('0' + rng() % 10);
    const BigInteger n = BigInteger::FromDigits(digits);
    const BigInteger root = FloorSquareRoot(n);
    const BigInteger above = root + BigInteger(1);
    ASSERT_TRUE(root * root <= n) << digits;
    ASSERT_TRUE(above * above > n) << digits;
  }
  EXPECT_EQ(FloorSquareRoot(BigInteger(0)), BigInteger(0));
}

}  // namespace
}  // namespace quadratic::equation::working
