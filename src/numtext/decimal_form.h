// A number by its first 17 significant decimal digits, as every shown
// value is first reduced to them.
#pragma once

#include <cstdint>

namespace quadratic::numtext {

// The magnitude 0.d1d2...d17 * 10^e, the 17 digits as one integer in
// [10^16, 10^17) (so e is the count of digits before the point for a
// magnitude of 1 or more). Trailing zeros of `digits` are digits of the
// exact expansion only when its rounding to 17 digits went down; otherwise
// (rounded up, or the expansion ended) they are padding, which the
// rounding to the shown places must know.
struct DecimalForm {
  std::uint64_t digits;
  int e;
  bool zerosArePadding;
};

}  // namespace quadratic::numtext
