// Exact numbers n * 2^twos * 10^tens, with n a BigInteger: the coefficients
// as typed (decimals), the binary64 values (dyadic), and every sum and
// product of them, which is all the exact solving needs to compare.
#pragma once

#include <cstdint>

#include "equation/exact/big_integer.h"

namespace quadratic::equation::exact {

struct Scaled {
  BigInteger n;
  std::int32_t twos = 0;
  std::int32_t tens = 0;

  int Sign() const { return n.Sign(); }
};

Scaled operator*(const Scaled& a, const Scaled& b);
Scaled operator+(const Scaled& a, const Scaled& b);
Scaled operator-(const Scaled& a);
inline Scaled operator-(const Scaled& a, const Scaled& b) { return a + (-b); }

// The sign of a - b.
int Compare(const Scaled& a, const Scaled& b);

// A finite binary64 value, exactly.
Scaled FromBinary64(double value);

}  // namespace quadratic::equation::exact
