// The full 128-bit product of two 64-bit words, which the scaling by powers
// of ten and the big integers are built on. GCC and Clang have unsigned
// __int128 on 64-bit targets and multiply in one instruction there; 32-bit
// targets and MSVC have no such type, and four 32x32-bit products make the
// same result. Both forms stay callable so that the tests can hold the
// portable one against the built-in one on machines that have both.
#pragma once

#include <cstdint>

namespace quadratic::numtext_detail {

struct Product128 {
  std::uint64_t hi;
  std::uint64_t lo;

  friend bool operator==(const Product128&, const Product128&) = default;
};

// Schoolbook multiplication on 32-bit halves. The middle column is at most
// (2^32 - 1)^2 + 2 * (2^32 - 1) = 2^64 - 1, so no carry out of it is lost.
constexpr Product128 Multiply64Portable(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kLow32 = 0xFFFFFFFFu;
  const std::uint64_t a_lo = a & kLow32;
  const std::uint64_t a_hi = a >> 32;
  const std::uint64_t b_lo = b & kLow32;
  const std::uint64_t b_hi = b >> 32;
  const std::uint64_t lo_lo = a_lo * b_lo;
  const std::uint64_t hi_lo = a_hi * b_lo;
  const std::uint64_t lo_hi = a_lo * b_hi;
  const std::uint64_t hi_hi = a_hi * b_hi;
  const std::uint64_t middle = (lo_lo >> 32) + (hi_lo & kLow32) + lo_hi;
  return {hi_hi + (hi_lo >> 32) + (middle >> 32), (middle << 32) | (lo_lo & kLow32)};
}

#if defined(__SIZEOF_INT128__)

constexpr Product128 Multiply64Builtin(std::uint64_t a, std::uint64_t b) {
  __extension__ typedef unsigned __int128 Uint128;
  const Uint128 product = static_cast<Uint128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
}

constexpr Product128 Multiply64(std::uint64_t a, std::uint64_t b) {
  return Multiply64Builtin(a, b);
}

#else

constexpr Product128 Multiply64(std::uint64_t a, std::uint64_t b) {
  return Multiply64Portable(a, b);
}

#endif

}  // namespace quadratic::numtext_detail
