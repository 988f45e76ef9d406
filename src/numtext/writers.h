// The writers of shown values: each piece of text goes to the output the
// moment it is formed.
#pragma once

#include <string>
#include <string_view>

#include "numtext/complex_value.h"
#include "numtext/decimal_form.h"
#include "numtext/format.h"
#include "numtext/text_output.h"

namespace quadratic::numtext {

// A value as the writers show it: a binary64, or an exact value whose
// nearest binary64 would lose it, by its 17-digit form. Beyond the binary64
// range such a value is whole and shown from its form, in the exponential
// form FormatFixed gives large values; below it, it is shown as the
// smallest subnormal of its sign is shown ("0.00", "-0.00"), never as the 0
// of an exact zero.
class ShownNumber {
 public:
  // Every binary64 is shown as itself.
  ShownNumber(double value) : value_(value) {}  // NOLINT(google-explicit-constructor)

  // `nearest`, the binary64 nearest to the value, is infinite (the value
  // lies beyond the range) or zero (below it), with the value's sign.
  static ShownNumber Lost(double nearest, const DecimalForm& form);

  bool IsZero() const { return value_ == 0; }
  bool IsPositive() const;
  bool IsNegative() const;
  // Exactly 1 or -1.
  bool IsUnit() const { return !beyond_ && (value_ == 1 || value_ == -1); }
  ShownNumber Magnitude() const;

  // The value text: "0" for zero of either sign, a whole number without
  // fraction digits, anything else with fractionDigits of them.
  std::string_view TextIn(NumberTextBuffer& buffer, int fractionDigits) const;

  // A number text that reads back as the value: FormatExact's 17-digit
  // form, of the binary64 or of a lost value.
  std::string ExactText() const;

 private:
  double value_;  // for a lost value, infinite beyond the range, the smallest subnormal below
  DecimalForm form_{};
  bool beyond_ = false;
  bool lost_ = false;
};

// label1, the value text of value1, and when label2 is not empty label2 and
// the value text of value2; then a line end when endLine is true.
void WriteValues(TextOutput& output, std::string_view label1, std::string_view label2,
                 ShownNumber value1, ShownNumber value2, int fractionDigits, bool endLine);

// The same for one value: WriteValues with an empty second label.
void WriteValue(TextOutput& output, std::string_view label, ShownNumber value, int fractionDigits,
                bool endLine);

// The value text alone.
std::string ValueText(ShownNumber value, int fractionDigits);

// The same text formed in `buffer` (or a constant), for a writer that
// passes it straight on.
std::string_view ValueTextIn(NumberTextBuffer& buffer, double value, int fractionDigits);

// One complex root in the shape a + bi (or a - bi, bi, -i, 0, ...).
void WriteComplex(TextOutput& output, const ComplexValue& value, int fractionDigits, bool endLine);
void WriteComplex(TextOutput& output, ShownNumber re, ShownNumber im, int fractionDigits,
                  bool endLine);

// The text WriteComplex writes, without a line end.
std::string ComplexText(ShownNumber re, ShownNumber im, int fractionDigits);
inline std::string ComplexText(const ComplexValue& value, int fractionDigits) {
  return ComplexText(value.re, value.im, fractionDigits);
}

}  // namespace quadratic::numtext
