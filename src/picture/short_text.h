// The short number texts of the picture's labels.
#pragma once

#include <cstddef>
#include <string>

namespace quadratic::picture {

// The longest label text.
inline constexpr std::size_t kMaxLabelText = 8;

// A finite value in at most kMaxLabelText characters, with as many
// significant digits as fit: "0", "-0.25", "1234567", "1.235e7",
// "1e200", "-1.5e-300". Plain decimals for exponents from -4 to 7, the
// exponent form otherwise or when it keeps more digits; trailing zeros of
// a fraction dropped. Reads no locale.
std::string ShortText(double value);

}  // namespace quadratic::picture
