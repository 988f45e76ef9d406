// The bit patterns of binary64 values that the conversions build or test
// for, read and written as bits so that no floating-point operation, and so
// no floating-point exception, is involved.
#pragma once

#include <cstdint>

namespace quadratic::numtext {

inline constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
// The positive infinity; every larger magnitude is a NaN.
inline constexpr std::uint64_t kInfinityBits = 0x7FF0000000000000u;
// The one NaN the program knows: quiet, with the sign bit set.
inline constexpr std::uint64_t kNanBits = 0xFFF8000000000000u;

}  // namespace quadratic::numtext
