// The writers of shown values: each piece of text goes to the console the
// moment it is formed.
#pragma once

#include <string_view>

#include "console/console.h"
#include "numtext/complex_value.h"

namespace quadratic {

// label1, the value text of value1, and when label2 is not empty label2 and
// the value text of value2; then a line end when endLine is true. The value
// text of zero is the digit 0; a whole number has no fraction digits.
void WriteValues(Console& console, std::string_view label1,
                 std::string_view label2, double value1, double value2,
                 int fractionDigits, bool endLine);

// One complex root in the shape a + bi (or a - bi, bi, -i, 0, ...).
void WriteComplex(Console& console, const ComplexValue& value,
                  int fractionDigits, bool endLine);

}  // namespace quadratic
