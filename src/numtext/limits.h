// The bounds of the program's number texts, shared by the conversions both
// ways and by their callers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quadratic {

// The longest number text that is read or written: a longer one is
// refused whole when read, and shown in the exponential form when written.
inline constexpr std::size_t kMaxNumberText = 255;

// The status of a text refused for being longer than kMaxNumberText.
inline constexpr std::int32_t kTooLongStatus = kMaxNumberText + 1;

// Values are shown with 0 to this many fraction digits.
inline constexpr int kMaxFractionDigits = 7;

}  // namespace quadratic
