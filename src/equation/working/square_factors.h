// Square factors taken out from under a root: sqrt(n) = s * sqrt(m).
#pragma once

#include <cstdint>

#include "equation/exact/big_integer.h"

namespace quadratic::equation::working {

// Trial division goes as far as this prime bound: quick for any number,
// and complete for every n up to its cube, about 1.15e18.
inline constexpr std::uint32_t kTrialDivisionBound = 1u << 20;

struct SquareFactors {
  exact::BigInteger outside;  // s
  exact::BigInteger inside;   // m
};

// n = s^2 * m for n > 0. Every prime square below kTrialDivisionBound is
// taken out, and what the primes leave when it is itself a square. m is
// then square-free unless a square of a larger prime remains in a rest
// above 1.15e18 that is not a square.
SquareFactors TakeOutSquares(const exact::BigInteger& n);

// floor(sqrt(n)) for n >= 0.
exact::BigInteger FloorSquareRoot(const exact::BigInteger& n);

}  // namespace quadratic::equation::working
