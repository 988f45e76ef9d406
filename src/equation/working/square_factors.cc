#include "equation/working/square_factors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace quadratic::equation::working {
namespace {

using exact::BigInteger;

// After 2, 3 and 5 the candidates are the numbers prime to 30: from 7 on,
// these steps in turn.
constexpr std::array<std::uint32_t, 8> kWheelSteps = {4, 2, 4, 2, 4, 6, 2, 6};

class Factoring {
 public:
  explicit Factoring(const BigInteger& n) : rest_(n) {}

  SquareFactors Finish() {
    for (const std::uint32_t prime : {2u, 3u, 5u}) TakeOut(prime);
    std::size_t step = 0;
    for (std::uint32_t candidate = 7;
         candidate < kTrialDivisionBound && !RestHasAtMostTwoFactors(candidate);
         candidate += kWheelSteps[step], step = (step + 1) % kWheelSteps.size()) {
      TakeOut(candidate);
    }
    if (rest_ == BigInteger(1)) return SquareFactors{outside_, inside_};
    const BigInteger root = FloorSquareRoot(rest_);
    if (root * root == rest_) return SquareFactors{outside_ * root, inside_};
    return SquareFactors{outside_, inside_ * rest_};
  }

 private:
  // Every factor of the rest is at least `candidate`: with candidate^3 above
  // the rest there are at most two, so the rest is a square or square-free.
  bool RestHasAtMostTwoFactors(std::uint32_t candidate) const {
    if (rest_.BitLength() > 64) return false;
    const std::uint64_t cube = std::uint64_t{candidate} * candidate * candidate;
    return cube > rest_.BitsFrom(0);
  }

  void TakeOut(std::uint32_t divisor) {
    int count = 0;
    while (rest_.RemainderSmall(divisor) == 0) {
      rest_.DivideSmall(divisor);
      ++count;
    }
    for (int i = 0; i + 1 < count; i += 2) outside_.MultiplySmall(divisor);
    if (count % 2 != 0) inside_.MultiplySmall(divisor);
  }

  BigInteger rest_;
  BigInteger outside_ = 1;
  BigInteger inside_ = 1;
};

// Below 2^32, so that its square does not wrap around.
constexpr std::uint64_t kLargestRoot64 = 0xFFFFFFFFu;

std::uint64_t FloorSquareRoot64(std::uint64_t n) {
  auto root =
      std::min(static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n))), kLargestRoot64);
  while (root * root > n) --root;
  while (root < kLargestRoot64 && (root + 1) * (root + 1) <= n) ++root;
  return root;
}

}  // namespace

// A square, as the Delta of every equation with rational roots is, needs
// no trial division.
SquareFactors TakeOutSquares(const BigInteger& n) {
  const BigInteger root = FloorSquareRoot(n);
  if (root * root == n) return SquareFactors{root, 1};
  return Factoring(n).Finish();
}

// Newton's iteration from above: from any start at least the root, each
// step stays at least the root until the first that does not go down. A
// magnitude of 64 bits takes the binary64 root instead, which is off by at
// most one.
BigInteger FloorSquareRoot(const BigInteger& n) {
  if (n.IsZero()) return n;
  if (n.FitsIn64Bits()) return BigInteger::FromUnsigned(FloorSquareRoot64(n.Low64()));
  BigInteger x = 1;
  x.ShiftLeft((n.BitLength() + 1) / 2);
  while (true) {
    BigInteger next = x + n / x;
    next.DivideSmall(2);
    if (!(next < x)) return x;
    x = next;
  }
}

}  // namespace quadratic::equation::working
