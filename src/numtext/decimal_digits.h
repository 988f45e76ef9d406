// Decimal digits written two at a time from a table, and the powers of ten
// that cut a number into them.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace quadratic::numtext::detail {

inline constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (auto& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline void WriteTwoDigits(std::uint32_t pair, char* out) {
  std::memcpy(out, kDigitPairs + 2 * pair, 2);
}

// The 8 digits of a value below 10^8, zero-filled.
inline void WriteEightDigits(std::uint32_t value, char* out) {
  const std::uint32_t high = value / 10000;
  const std::uint32_t low = value % 10000;
  WriteTwoDigits(high / 100, out);
  WriteTwoDigits(high % 100, out + 2);
  WriteTwoDigits(low / 100, out + 4);
  WriteTwoDigits(low % 100, out + 6);
}

// The 17 digits of a value below 10^17, zero-filled.
inline void WriteSeventeenDigits(std::uint64_t value, char* out) {
  constexpr std::uint64_t kTen8 = 100000000u;
  const auto low = static_cast<std::uint32_t>(value % kTen8);
  const auto high = static_cast<std::uint32_t>(value / kTen8);  // below 10^9
  out[0] = static_cast<char>('0' + high / kTen8);
  WriteEightDigits(high % static_cast<std::uint32_t>(kTen8), out + 1);
  WriteEightDigits(low, out + 9);
}

// The digits of value, at least one, written to end just before `end`;
// returns where they begin.
inline char* WriteDigitsBefore(std::uint64_t value, char* end) {
  while (value >= 100) {
    end -= 2;
    WriteTwoDigits(static_cast<std::uint32_t>(value % 100), end);
    value /= 100;
  }
  if (value >= 10) {
    end -= 2;
    WriteTwoDigits(static_cast<std::uint32_t>(value), end);
  } else {
    *--end = static_cast<char>('0' + value);
  }
  return end;
}

}  // namespace quadratic::numtext::detail
