// The writers of shown values: each piece of text goes to the console the
// moment it is formed.
#pragma once

#include <string>
#include <string_view>

#include "numtext/complex_value.h"
#include "numtext/format.h"
#include "numtext/text_output.h"

namespace quadratic::numtext {

// label1, the value text of value1, and when label2 is not empty label2 and
// the value text of value2; then a line end when endLine is true. The value
// text of zero is the digit 0; a whole number has no fraction digits.
void WriteValues(TextOutput& output, std::string_view label1, std::string_view label2,
                 double value1, double value2, int fractionDigits, bool endLine);

// The same for one value: WriteValues with an empty second label.
void WriteValue(TextOutput& output, std::string_view label, double value, int fractionDigits,
                bool endLine);

// The value text alone: "0" for zero of either sign, a whole number
// without fraction digits, anything else with fractionDigits of them.
std::string ValueText(double value, int fractionDigits);

// The same text formed in `buffer` (or a constant), for a writer that
// passes it straight on.
std::string_view ValueTextIn(NumberTextBuffer& buffer, double value, int fractionDigits);

// The text WriteComplex writes, without a line end.
std::string ComplexText(const ComplexValue& value, int fractionDigits);

// One complex root in the shape a + bi (or a - bi, bi, -i, 0, ...).
void WriteComplex(TextOutput& output, const ComplexValue& value, int fractionDigits, bool endLine);

}  // namespace quadratic::numtext
