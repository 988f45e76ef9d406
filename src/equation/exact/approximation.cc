#include "equation/exact/approximation.h"

#include <bit>
#include <cmath>
#include <limits>

#include "equation/exact/double_double.h"
#include "numtext/pow5.h"

namespace quadratic::equation::exact {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// 2^k, exactly, for a k of the normal range.
double PowerOfTwo(int k) {
  return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
}

// floor(log2 |x|) of a normal x.
int BinaryExponent(double x) {
  return static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7FF) - 1023;
}

// hi + lo scaled so that hi lies in [1, 2), |lo| at most half its last
// place. hi and lo are normal or zero and within a few binades of 1, as
// every operation leaves them, so the scaling is exact.
Approximation Normalized(double hi, double lo, std::int64_t exponent, double error) {
  const Pair sum = FastTwoSum(hi, lo);
  if (sum.hi == 0) return Approximation{0, 0, 0, error};
  const int shift = BinaryExponent(sum.hi);
  const double scale = PowerOfTwo(-shift);
  return Approximation{sum.hi * scale, sum.lo * scale, exponent + shift, error};
}

double Bound(double error) { return (error + kRoundingError) * kBoundMargin; }

// |a| as a double times 2^shift, for bounds.
double Magnitude(const Approximation& a, std::int64_t shift) {
  if (shift > 1000) return kInfinity;
  if (shift < -1000) return 0;
  return std::fabs(a.hi) * PowerOfTwo(static_cast<int>(shift)) * (1 + 0x1p-52);
}

}  // namespace

Approximation FromUnsigned(std::uint64_t value) {
  const double hi = static_cast<double>(value);
  // The rest fits in a double: it is below 2^11 in magnitude.
  const auto rest = static_cast<std::int64_t>(value - static_cast<std::uint64_t>(hi));
  if (hi == 0) return Approximation{};
  return Normalized(hi, static_cast<double>(rest), 0, 0);
}

// 10^q = 5^q * 2^q, with 5^q from the table of 128-bit significands that
// the number conversions use (truncated, so short by less than 2^-127 of
// the value); past the table, as a product of two powers.
Approximation PowerOfTen(std::int64_t exponent) {
  using numtext::detail::kPow5MaxExponent;
  using numtext::detail::kPow5MinExponent;
  if (exponent < kPow5MinExponent || exponent > kPow5MaxExponent) {
    const std::int64_t half = exponent / 2;
    return PowerOfTen(half) * PowerOfTen(exponent - half);
  }
  const numtext::detail::Pow5Entry& power = numtext::detail::Pow5(static_cast<int>(exponent));
  // The significand hi:lo, with hi's top bit set, as top + low units of
  // 2^64; exact up to 5^45, which takes at most 106 bits.
  const double top = static_cast<double>(power.hi);
  const auto rest = static_cast<std::int64_t>(power.hi - static_cast<std::uint64_t>(top));
  const double low = static_cast<double>(rest) + static_cast<double>(power.lo) * 0x1p-64;
  const double error = exponent >= 0 && exponent <= 45 ? 0 : 0x1p-104;
  return Normalized(top * 0x1p-63, low * 0x1p-63, power.exponent + 127 + exponent, error);
}

Approximation ApproximationOf(double value) {
  if (value == 0) return Approximation{};
  return Normalized(value, 0, 0, 0);
}

namespace {

// Whether the decimal n * 10^q is `value` exactly: n and 10^|q| are exact
// binary64 values, and so is their product or the value times 10^-q, with
// nothing left over, exactly when the decimal is the value.
bool IsExactly(double value, std::uint64_t n, std::int64_t q) {
  constexpr std::uint64_t kExactIntegers = std::uint64_t{1} << 53;
  static constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (n >= kExactIntegers || q < -22 || q > 22 || !std::isnormal(value)) return false;
  const double magnitude = std::fabs(value);
  const double whole = static_cast<double>(n);
  const Pair product =
      q >= 0 ? TwoProduct(whole, kExactPowers[q]) : TwoProduct(magnitude, kExactPowers[-q]);
  return product.lo == 0 && product.hi == (q >= 0 ? magnitude : whole);
}

}  // namespace

bool IsTheDecimal(double binary64, const numtext::DecimalText& decimal) {
  if (!decimal.significand) return false;
  if (*decimal.significand == 0) return binary64 == 0;
  return IsExactly(binary64, *decimal.significand,
                   decimal.exponent - static_cast<std::int64_t>(decimal.fractionDigits.length));
}

Approximation FromDecimal(std::string_view text, const numtext::DecimalText& decimal,
                          double binary64) {
  const auto fractionLength = static_cast<std::int64_t>(decimal.fractionDigits.length);
  const std::int64_t q = decimal.exponent - fractionLength;
  if (decimal.significand) {
    if (*decimal.significand == 0) return Approximation{};
    if (IsTheDecimal(binary64, decimal)) return ApproximationOf(binary64);
    const Approximation magnitude = FromUnsigned(*decimal.significand) * PowerOfTen(q);
    return decimal.negative ? -magnitude : magnitude;
  }
  // The first 19 significant digits, and how many follow them.
  std::uint64_t first = 0;
  int taken = 0;
  std::int64_t left = 0;
  bool restNonZero = false;
  for (const numtext::TextSpan span : {decimal.integerDigits, decimal.fractionDigits}) {
    for (const char c : span.In(text)) {
      const auto digit = static_cast<std::uint64_t>(c - '0');
      if (taken == 0 && digit == 0) continue;
      if (taken < 19) {
        first = first * 10 + digit;
        ++taken;
      } else {
        ++left;
        restNonZero = restNonZero || digit != 0;
      }
    }
  }
  Approximation value = FromUnsigned(first) * PowerOfTen(q + left);
  if (restNonZero) value.error = Bound(value.error + 1e-18);
  return decimal.negative ? -value : value;
}

// A zero approximation is exact, or says nothing of the value (error
// infinite: it came of a cancellation); so is a product or quotient with it.
bool IsExactZero(const Approximation& a) { return a.IsZero() && a.error == 0; }
constexpr Approximation kUnknown{0, 0, 0, kInfinity};

Approximation operator*(const Approximation& a, const Approximation& b) {
  if (IsExactZero(a) || IsExactZero(b)) return Approximation{};
  if (a.IsZero() || b.IsZero()) return kUnknown;
  const Pair p = Multiply(Pair{a.hi, a.lo}, Pair{b.hi, b.lo});
  return Normalized(p.hi, p.lo, a.exponent + b.exponent,
                    Bound(a.error + b.error + a.error * b.error));
}

Approximation operator/(const Approximation& a, const Approximation& b) {
  if (IsExactZero(a) && !b.IsZero()) return Approximation{};
  if (a.IsZero() || b.IsZero()) return kUnknown;
  if (b.error >= 0.5) return Approximation{a.hi / b.hi, 0, a.exponent - b.exponent, kInfinity};
  const Pair q = Divide(Pair{a.hi, a.lo}, Pair{b.hi, b.lo});
  return Normalized(q.hi, q.lo, a.exponent - b.exponent,
                    Bound((a.error + b.error) / (1 - b.error)));
}

// Terms more than this many binades apart: the smaller one is below the
// larger's rounding error, and is counted in the error bound instead.
constexpr std::int64_t kNegligibleShift = 110;

Approximation operator+(const Approximation& a, const Approximation& b) {
  if (a.IsZero() || b.IsZero()) {
    Approximation sum = a.IsZero() ? b : a;
    if (!IsExactZero(a.IsZero() ? a : b)) sum.error = kInfinity;
    return sum;
  }
  const Approximation& larger = a.exponent >= b.exponent ? a : b;
  const Approximation& smaller = a.exponent >= b.exponent ? b : a;
  const std::int64_t shift = larger.exponent - smaller.exponent;
  if (shift > kNegligibleShift) {
    Approximation sum = larger;
    sum.error = Bound(larger.error + (1 + smaller.error) * PowerOfTwo(static_cast<int>(2 - shift)));
    return sum;
  }
  const double scale = shift == 0 ? 1.0 : PowerOfTwo(static_cast<int>(-shift));
  const double smallHi = smaller.hi * scale;
  const double smallLo = smaller.lo * scale;
  const Pair s = Add(Pair{larger.hi, larger.lo}, Pair{smallHi, smallLo});
  Approximation sum = Normalized(s.hi, s.lo, larger.exponent, 0);
  if (sum.IsZero()) {
    sum.error = larger.error == 0 && smaller.error == 0 ? 0 : kInfinity;
    return sum;
  }
  if (larger.error == 0 && smaller.error == 0) {
    sum.error = Bound(0);
    return sum;
  }
  const std::int64_t toSum = larger.exponent - sum.exponent;
  const double carried =
      larger.error * Magnitude(larger, toSum) + smaller.error * Magnitude(smaller, toSum - shift);
  sum.error = Bound(carried / std::fabs(sum.hi));
  return sum;
}

Approximation operator-(const Approximation& a) {
  return Approximation{-a.hi, -a.lo, a.exponent, a.error};
}

// sqrt(1 + d) lies within 0.6 |d| of 1 for |d| <= 1/4.
Approximation SquareRoot(const Approximation& a) {
  if (a.IsZero()) return a;  // exact, or unknown as it was
  if (a.error > 0.25) return Approximation{std::sqrt(a.hi), 0, a.exponent / 2, kInfinity};
  // An even exponent halves exactly; hi in [1, 4) then.
  const bool odd = (a.exponent & 1) != 0;
  const double hi = odd ? a.hi * 2 : a.hi;
  const double lo = odd ? a.lo * 2 : a.lo;
  const Pair root = exact::SquareRoot(Pair{hi, lo});
  return Normalized(root.hi, root.lo, (a.exponent - (odd ? 1 : 0)) / 2, Bound(0.6 * a.error));
}

Approximation TimesPowerOfTwo(Approximation a, std::int64_t twos) {
  if (!a.IsZero()) a.exponent += twos;
  return a;
}

std::optional<int> ProvenSign(const Approximation& a) {
  if (a.IsZero()) return a.error == 0 ? std::optional<int>(0) : std::nullopt;
  if (a.error < 1) return a.Sign();
  return std::nullopt;
}

// With hi in [1, 2) the neighbours of hi lie 2^-52 above it and 2^-52
// below it, or 2^-53 below 1: half of those is what the value may stray.
std::optional<double> ProvenNearestBinary64(const Approximation& a) {
  if (a.IsZero()) return a.error == 0 ? std::optional<double>(0.0) : std::nullopt;
  if (a.exponent < -1022 || a.exponent > 1023) return std::nullopt;
  const double magnitude = std::fabs(a.hi);
  const double lo = a.hi > 0 ? a.lo : -a.lo;
  const double slack = a.error * (magnitude + std::fabs(lo)) * kBoundMargin;
  const double halfAbove = 0x1p-53;
  const double halfBelow = magnitude == 1 ? 0x1p-54 : 0x1p-53;
  if (lo + slack >= halfAbove || slack - lo >= halfBelow) return std::nullopt;
  return a.hi * PowerOfTwo(static_cast<int>(a.exponent));
}

double Guess(const Approximation& a) {
  if (a.IsZero()) return 0;
  if (a.exponent > 1023) return std::copysign(std::numeric_limits<double>::max(), a.hi);
  if (a.exponent < -1074) return std::copysign(std::numeric_limits<double>::denorm_min(), a.hi);
  const double value = std::ldexp(a.hi + a.lo, static_cast<int>(a.exponent));
  if (std::isinf(value)) return std::copysign(std::numeric_limits<double>::max(), a.hi);
  if (value == 0) return std::copysign(std::numeric_limits<double>::denorm_min(), a.hi);
  return value;
}

numtext::DecimalForm GuessDecimalForm(const Approximation& a) {
  constexpr double kLog10Of2 = 0.30102999566398120;
  const double log10 = (static_cast<double>(a.exponent) + std::log2(std::fabs(a.hi))) * kLog10Of2;
  auto e = static_cast<std::int64_t>(std::floor(log10)) + 1;
  Approximation magnitude = a.hi < 0 ? -a : a;
  const Approximation scaled = magnitude * PowerOfTen(17 - e);
  const double digits = std::ldexp(scaled.hi + scaled.lo, static_cast<int>(scaled.exponent));
  auto guess = static_cast<std::uint64_t>(std::llround(digits));
  constexpr std::uint64_t kTen16 = 10000000000000000u;
  if (guess < kTen16) guess = kTen16;
  if (guess >= 10 * kTen16) guess = 10 * kTen16 - 1;
  return numtext::DecimalForm{guess, static_cast<int>(e), false};
}

}  // namespace quadratic::equation::exact
