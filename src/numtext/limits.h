// The bounds of the program's number texts, shared by the conversions both
// ways and by their callers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quadratic::numtext {

// The longest number text that is read or written: a longer one is
// refused whole when read, and shown in the exponential form when written.
inline constexpr std::size_t kMaxNumberText = 255;

// The status of a text refused for being longer than kMaxNumberText.
inline constexpr std::int32_t kTooLongStatus = kMaxNumberText + 1;

// Values are shown with 0 to kMaxFractionDigits fraction digits, and with
// kDefaultFractionDigits when no count is chosen.
inline constexpr int kMaxFractionDigits = 7;
inline constexpr int kDefaultFractionDigits = 2;

}  // namespace quadratic::numtext
