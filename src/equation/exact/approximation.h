// Double-double approximations of real numbers with a bound on their
// error, for the fast path of exact solving: most answers are decided by
// an approximation whose error bound proves them, and only the rest by
// exact integers.
//
// An approximation is (hi + lo) * 2^exponent with hi in [1, 2) (or -hi;
// both zero for zero) and |lo| at most half a unit in the last place of hi,
// kept so after every operation: no operation can overflow or underflow,
// whatever the magnitudes. `error` bounds the relative error:
// |value - approximation| <= error * |approximation|. Each operation's
// rounding error is bounded by kRoundingError, far above the published
// bounds of the double-double algorithms used (at most 15 u^2 for
// division, u = 2^-53), and the bounds themselves are computed with a
// margin for their own rounding.
#pragma once

#include <cstdint>
#include <optional>

#include "numtext/decimal_form.h"
#include "numtext/parse.h"

namespace quadratic::equation::exact {

struct Approximation {
  double hi = 0;
  double lo = 0;
  std::int64_t exponent = 0;
  double error = 0;

  bool IsZero() const { return hi == 0; }
  int Sign() const { return hi > 0 ? 1 : (hi < 0 ? -1 : 0); }
};

inline constexpr double kRoundingError = 0x1p-98;

Approximation FromUnsigned(std::uint64_t value);
// The decimal number that an accepted text stands for, `binary64` being
// the value read from it: that value itself when it is the decimal exactly
// (as the texts of most everyday coefficients are), else exact while the
// significand has at most 19 digits, else from its first 19 with the error
// that leaves.
Approximation FromDecimal(std::string_view text, const numtext::DecimalText& decimal,
                          double binary64);
// A normal binary64, exactly.
Approximation ApproximationOf(double value);

// Whether `binary64`, the value read from an accepted text, is the decimal
// that the text stands for exactly.
bool IsTheDecimal(double binary64, const numtext::DecimalText& decimal);

Approximation PowerOfTen(std::int64_t exponent);

Approximation operator*(const Approximation& a, const Approximation& b);
Approximation operator/(const Approximation& a, const Approximation& b);
Approximation operator+(const Approximation& a, const Approximation& b);
Approximation operator-(const Approximation& a);
inline Approximation operator-(const Approximation& a, const Approximation& b) { return a + (-b); }
// For a non-negative approximation whose error is below 1.
Approximation SquareRoot(const Approximation& a);
Approximation TimesPowerOfTwo(Approximation a, std::int64_t twos);

// The sign of the value, when the error bound proves it: 0 for an exact zero.
std::optional<int> ProvenSign(const Approximation& a);

// The binary64 nearest to the value, ties to even, when the error bound
// proves it and it is a normal number; nothing otherwise (near a tie, or
// outside the normal range: the exact path decides those).
std::optional<double> ProvenNearestBinary64(const Approximation& a);

// The binary64 nearest to the approximation itself, saturating to the
// largest finite value or to the smallest subnormal of its sign: a first
// guess for the exact path. Zero for zero.
double Guess(const Approximation& a);

// A first guess of the 17-digit form of the value's magnitude, for values
// that binary64 cannot hold.
numtext::DecimalForm GuessDecimalForm(const Approximation& a);

}  // namespace quadratic::equation::exact
