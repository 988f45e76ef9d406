// Double-double arithmetic: a number as the unevaluated sum hi + lo of two
// binary64 values, |lo| at most half a unit in hi's last place, in plain
// binary64 operations (no fused multiply-add, so that every target computes
// the same). The error-free transformations give their results exactly;
// each operation on double-doubles has a relative error of at most a few
// u^2 (u = 2^-53): 3 u^2 for the sum, 5 u^2 for the product, 15 u^2 for the
// quotient, 25/8 u^2 for the square root, as long as nothing overflows or
// underflows.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

namespace quadratic::equation::exact {

struct Pair {
  double hi;
  double lo;
};

// a + b exactly as hi + lo, for |a| >= |b| or a zero.
inline Pair FastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a + b exactly as hi + lo.
inline Pair TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// Dekker's split and product: a * b exactly as hi + lo, for |a|, |b| far
// below 2^995, without fused multiply-add (so that every target computes
// the same).
inline Pair Split(double a) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double t = kSplitter * a;
  const double high = t - (t - a);
  return {high, a - high};
}

inline Pair TwoProduct(double a, double b) {
  const double p = a * b;
  const Pair x = Split(a);
  const Pair y = Split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

// The accurate sum of two double-doubles.
inline Pair Add(Pair x, Pair y) {
  Pair s = TwoSum(x.hi, y.hi);
  const Pair t = TwoSum(x.lo, y.lo);
  s.lo += t.hi;
  s = FastTwoSum(s.hi, s.lo);
  s.lo += t.lo;
  return FastTwoSum(s.hi, s.lo);
}

inline Pair Multiply(Pair x, Pair y) {
  Pair p = TwoProduct(x.hi, y.hi);
  p.lo += x.hi * y.lo + x.lo * y.hi;
  return FastTwoSum(p.hi, p.lo);
}

// x / y: a first quotient, then one correction from the exact remainder.
inline Pair Divide(Pair x, Pair y) {
  const double q1 = x.hi / y.hi;
  const Pair p = TwoProduct(q1, y.hi);
  const double r = (((x.hi - p.hi) - p.lo) + x.lo) - q1 * y.lo;
  return FastTwoSum(q1, r / y.hi);
}

// x / y for a binary64 y: the same, with nothing of y below its hi.
inline Pair Divide(Pair x, double y) {
  const double q1 = x.hi / y;
  const Pair p = TwoProduct(q1, y);
  return FastTwoSum(q1, (((x.hi - p.hi) - p.lo) + x.lo) / y);
}

// For x >= 0, not zero.
inline Pair SquareRoot(Pair x) {
  const double root = std::sqrt(x.hi);
  const Pair square = TwoProduct(root, root);
  return FastTwoSum(root, (((x.hi - square.hi) - square.lo) + x.lo) / (2 * root));
}

// Each error bound is raised by this much for the rounding of its own
// arithmetic.
inline constexpr double kBoundMargin = 1 + 0x1p-40;

// The binary64 nearest to the value that lies within `relativeError` of
// hi + lo, when that bound proves it: hi, when the value stays within half
// a unit of hi's last place above it, and below it within half of that
// for a power of two; nothing otherwise, or outside the normal range.
[[gnu::always_inline]] inline std::optional<double> ProvenNearest(Pair value,
                                                                  double relativeError) {
  const auto bits = std::bit_cast<std::uint64_t>(value.hi);
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased < 1 + 54 || biased > 2046 - 1) return std::nullopt;
  const double halfUlp = std::bit_cast<double>(static_cast<std::uint64_t>(biased - 53) << 52);
  const double magnitude = std::fabs(value.hi);
  const double outward = value.hi > 0 ? value.lo : -value.lo;  // away from zero
  const double slack = relativeError * (magnitude + std::fabs(value.lo)) * kBoundMargin;
  const bool powerOfTwo = (bits & ((std::uint64_t{1} << 52) - 1)) == 0;
  if (outward + slack >= halfUlp || slack - outward >= (powerOfTwo ? halfUlp / 2 : halfUlp)) {
    return std::nullopt;
  }
  return value.hi;
}

}  // namespace quadratic::equation::exact
