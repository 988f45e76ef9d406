// Double-double arithmetic: a number as the unevaluated sum hi + lo of two
// binary64 values, |lo| at most half a unit in hi's last place, in plain
// binary64 operations (no fused multiply-add, so that every target computes
// the same). The error-free transformations give their results exactly;
// each operation on double-doubles has a relative error of at most a few
// u^2 (u = 2^-53): 3 u^2 for the sum, 5 u^2 for the product, 15 u^2 for the
// quotient, 25/8 u^2 for the square root, as long as nothing overflows or
// underflows.
#pragma once

#include <cmath>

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

// For x >= 0, not zero.
inline Pair SquareRoot(Pair x) {
  const double root = std::sqrt(x.hi);
  const Pair square = TwoProduct(root, root);
  return FastTwoSum(root, (((x.hi - square.hi) - square.lo) + x.lo) / (2 * root));
}

}  // namespace quadratic::equation::exact
