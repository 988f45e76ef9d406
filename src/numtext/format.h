// Number display: the fixed-point text of one binary64 value.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "numtext/decimal_form.h"
#include "numtext/limits.h"

namespace quadratic::numtext {

// The value reduced to 17 significant digits (correctly rounded from its
// exact decimal expansion), then rounded half up to fractionDigits (0..7)
// places (counts outside 0..7 are taken as the nearer end), where a 17-digit form that lies just
// below a half-way point (a first dropped 4 followed by nines, then an 8 or 9) rounds up as if it
// lay on it. At most 255 characters; longer texts become the exponential form " 1.0E+300".
// Infinities give "+Inf" and "-Inf", a NaN "Nan".
std::string FormatFixed(double value, int fractionDigits);

// Room for any text of FormatFixed.
using NumberTextBuffer = std::array<char, kMaxNumberText>;

// The text of FormatFixed, formed in `buffer` (or a constant) without an
// allocation, for writers that pass it straight on; valid while the
// buffer is.
std::string_view FormatFixedIn(NumberTextBuffer& buffer, double value, int fractionDigits);

// The 17-digit form as a number text that reads back to the same binary64:
// "-1.6e1", "1.0000000000000001e-1", "0" and "-0"; "+Inf", "-Inf" and
// "Nan" as FormatFixed gives them.
std::string FormatExact(double value);

// The same texts for a value given by its 17-digit form, which may lie
// beyond the binary64 range or below it: FormatFixed's text as the value
// would have it ("1.0E+400" beyond the range), and FormatExact's
// ("1.0000000000000001e400").
std::string_view FormatFormIn(NumberTextBuffer& buffer, const DecimalForm& form, bool negative,
                              int fractionDigits);
std::string FormatExactForm(const DecimalForm& form, bool negative);

}  // namespace quadratic::numtext
