#include "equation/exact/scaled.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace quadratic::equation::exact {
namespace {

// n * 2^twos * 10^tens with the exponents brought down to the given ones,
// which are at most the number's own.
BigInteger Aligned(const Scaled& a, std::int32_t twos, std::int32_t tens) {
  BigInteger n = a.n;
  n.MultiplyByPowerOfTen(a.tens - tens);
  n.ShiftLeft(a.twos - twos);
  return n;
}

}  // namespace

Scaled operator*(const Scaled& a, const Scaled& b) {
  return Scaled{a.n * b.n, a.twos + b.twos, a.tens + b.tens};
}

// A zero term adds nothing and needs no aligning: its exponents may be any.
Scaled operator+(const Scaled& a, const Scaled& b) {
  if (a.n.IsZero()) return b;
  if (b.n.IsZero()) return a;
  const std::int32_t twos = std::min(a.twos, b.twos);
  const std::int32_t tens = std::min(a.tens, b.tens);
  return Scaled{Aligned(a, twos, tens) + Aligned(b, twos, tens), twos, tens};
}

Scaled operator-(const Scaled& a) {
  Scaled negated = a;
  negated.n.Negate();
  return negated;
}

int Compare(const Scaled& a, const Scaled& b) { return (a - b).Sign(); }

Scaled FromBinary64(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t significand = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  BigInteger n = BigInteger::FromUnsigned(significand);
  if ((bits >> 63) != 0) n.Negate();
  return Scaled{n, (biased == 0 ? 1 : biased) - 1075, 0};
}

}  // namespace quadratic::equation::exact
