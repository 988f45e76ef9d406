#include "equation/exact/rounding.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace quadratic::equation::exact {
namespace {

constexpr std::uint64_t kInfinityBits = 0x7FF0000000000000u;
constexpr std::uint64_t kTen16 = 10000000000000000u;
constexpr std::uint64_t kTen17 = 10 * kTen16;

// The sign of |value| - t for t >= 0, where `sign` is the value's.
int CompareMagnitude(const ExactValue& value, int sign, const Scaled& t) {
  return sign * value.CompareWith(sign > 0 ? t : -t);
}

// The smallest k in [low, high] for which `above(k)` is false, where above
// holds up to some point and not from there on; high + 1 when it holds
// throughout. Steps out from `start` in doubling strides to bracket the
// answer, then halves the bracket, so an answer near the start takes a
// few tests.
std::uint64_t FirstNotAbove(std::uint64_t low, std::uint64_t high, std::uint64_t start,
                            const std::function<bool(std::uint64_t)>& above) {
  start = std::clamp(start, low, high);
  std::uint64_t lastAbove;      // above(lastAbove) holds
  std::uint64_t firstNotAbove;  // above(firstNotAbove) does not
  if (above(start)) {
    lastAbove = start;
    for (std::uint64_t step = 1;; step *= 2) {
      if (lastAbove == high) return high + 1;
      const std::uint64_t probe = high - lastAbove < step ? high : lastAbove + step;
      if (!above(probe)) {
        firstNotAbove = probe;
        break;
      }
      lastAbove = probe;
    }
  } else {
    firstNotAbove = start;
    for (std::uint64_t step = 1;; step *= 2) {
      if (firstNotAbove == low) return low;
      const std::uint64_t probe = firstNotAbove - low < step ? low : firstNotAbove - step;
      if (above(probe)) {
        lastAbove = probe;
        break;
      }
      firstNotAbove = probe;
    }
  }
  while (firstNotAbove - lastAbove > 1) {
    const std::uint64_t middle = lastAbove + (firstNotAbove - lastAbove) / 2;
    if (above(middle)) {
      lastAbove = middle;
    } else {
      firstNotAbove = middle;
    }
  }
  return firstNotAbove;
}

// The midpoint between the binary64 magnitudes of bits m and m + 1; beyond
// the largest finite one, the point from which values round to infinity.
Scaled Midpoint(std::uint64_t m) {
  if (m + 1 == kInfinityBits) {
    return Scaled{(BigInteger(1).ShiftLeft(54) - BigInteger(1)), 970, 0};
  }
  const Scaled low = FromBinary64(std::bit_cast<double>(m));
  const Scaled high = FromBinary64(std::bit_cast<double>(m + 1));
  Scaled sum = low + high;
  sum.twos -= 1;
  return sum;
}

bool IsEvenBits(std::uint64_t m) { return (m & 1) == 0; }

}  // namespace

numtext::DecimalForm DecimalFormExactly(const ExactValue& value,
                                        const numtext::DecimalForm& guess) {
  const int sign = value.Sign();
  // The decimal exponent e: 10^(e-1) <= |value| < 10^e. Every value of an
  // equation lies far within 10^+/-kMostDecimalExponent.
  constexpr int kMostDecimalExponent = 2000;
  int e = std::clamp(guess.e, -kMostDecimalExponent, kMostDecimalExponent);
  while (e > -kMostDecimalExponent &&
         CompareMagnitude(value, sign, Scaled{BigInteger(1), 0, e - 1}) < 0) {
    --e;
  }
  while (e < kMostDecimalExponent &&
         CompareMagnitude(value, sign, Scaled{BigInteger(1), 0, e}) >= 0) {
    ++e;
  }
  // The least N whose upper midpoint (N + 1/2) * 10^(e - 17) is not below |value|.
  const auto upperMidpoint = [e](std::uint64_t n) {
    return Scaled{BigInteger::FromUnsigned(2 * n + 1), -1, e - 17};
  };
  std::uint64_t n = FirstNotAbove(kTen16, kTen17 - 1, guess.digits, [&](std::uint64_t k) {
    return CompareMagnitude(value, sign, upperMidpoint(k)) > 0;
  });
  if (n < kTen17 && CompareMagnitude(value, sign, upperMidpoint(n)) == 0 && !IsEvenBits(n)) ++n;
  if (n == kTen17) return numtext::DecimalForm{kTen16, e + 1, true};
  const int atDigits =
      CompareMagnitude(value, sign, Scaled{BigInteger::FromUnsigned(n), 0, e - 17});
  return numtext::DecimalForm{n, e, atDigits <= 0};
}

Rounded RoundExactly(const ExactValue& value, double guess, const numtext::DecimalForm& formGuess) {
  const int sign = value.Sign();
  if (sign == 0) return Rounded{0.0, std::nullopt};
  const double magnitudeGuess = std::fabs(guess);
  const std::uint64_t start = std::isfinite(magnitudeGuess)
                                  ? std::bit_cast<std::uint64_t>(magnitudeGuess)
                                  : kInfinityBits - 1;
  // The least magnitude m whose upper midpoint is not below |value|: the
  // nearest, or on a tie the lower of the two.
  std::uint64_t m = FirstNotAbove(0, kInfinityBits - 1, start, [&](std::uint64_t k) {
    return CompareMagnitude(value, sign, Midpoint(k)) > 0;
  });
  if (m < kInfinityBits && CompareMagnitude(value, sign, Midpoint(m)) == 0 && !IsEvenBits(m)) ++m;
  const double nearest = std::copysign(std::bit_cast<double>(m), static_cast<double>(sign));
  if (m != 0 && m != kInfinityBits) return Rounded{nearest, std::nullopt};
  return Rounded{nearest, DecimalFormExactly(value, formGuess)};
}

}  // namespace quadratic::equation::exact
