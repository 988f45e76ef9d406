// The conversion of a decimal w * 10^q to binary64, in integer arithmetic
// only, so that it signals no floating-point exception.
#pragma once

#include <cstdint>

namespace quadratic::numtext_detail {

// w > 0. The nearest binary64 of w * 10^q, ties to even, as its bits:
// infinity above the range, subnormal values and zero below it.
std::uint64_t DecimalToBinary64(std::uint64_t w, std::int64_t q);

}  // namespace quadratic::numtext_detail
