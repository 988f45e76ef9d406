#include "numtext/writers.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "numtext/format.h"

namespace quadratic::numtext {
namespace {

// Collects what a writer writes.
class StringOutput final : public TextOutput {
 public:
  void WriteText(std::string_view text) override { text_ += text; }
  void WriteLineEnd() override { text_ += '\n'; }
  std::string& text() { return text_; }

 private:
  std::string text_;
};

// Whether the value has no fraction part, read from its bits: no library
// call and no floating-point operation. Infinities and NaNs count as whole
// (their texts have no digits to cut).
bool IsWholeNumber(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int lowestBitExponent = static_cast<int>((bits >> 52) & 0x7FF) - 1075;
  if (lowestBitExponent >= 0) return true;
  if (lowestBitExponent < -52) return (bits << 1) == 0;  // below 1: only zero
  const std::uint64_t fractionBits = (std::uint64_t{1} << -lowestBitExponent) - 1;
  return (bits & fractionBits) == 0;
}

}  // namespace

// Zero is the bare digit 0 and a whole number has no fraction digits. The
// comparison is quiet, so a NaN goes on to "Nan" without raising the
// invalid-operation flag.
std::string_view ValueTextIn(NumberTextBuffer& buffer, double value, int fractionDigits) {
  if (value == 0) return "0";
  if (IsWholeNumber(value)) return FormatFixedIn(buffer, value, 0);
  return FormatFixedIn(buffer, value, fractionDigits);
}

ShownNumber ShownNumber::Lost(double nearest, const DecimalForm& form) {
  ShownNumber lost(std::isinf(nearest)
                       ? nearest
                       : std::copysign(std::numeric_limits<double>::denorm_min(), nearest));
  lost.form_ = form;
  lost.beyond_ = std::isinf(nearest);
  lost.lost_ = true;
  return lost;
}

// Quiet comparisons: no flag for a NaN.
bool ShownNumber::IsPositive() const { return std::isgreater(value_, 0.0); }
bool ShownNumber::IsNegative() const { return std::isless(value_, 0.0); }

ShownNumber ShownNumber::Magnitude() const {
  ShownNumber magnitude = *this;
  magnitude.value_ = std::fabs(value_);
  return magnitude;
}

std::string_view ShownNumber::TextIn(NumberTextBuffer& buffer, int fractionDigits) const {
  if (beyond_) return FormatFormIn(buffer, form_, std::signbit(value_), 0);
  return ValueTextIn(buffer, value_, fractionDigits);
}

std::string ShownNumber::ExactText() const {
  return lost_ ? FormatExactForm(form_, std::signbit(value_)) : FormatExact(value_);
}

std::string ValueText(ShownNumber value, int fractionDigits) {
  NumberTextBuffer buffer;
  return std::string(value.TextIn(buffer, fractionDigits));
}

std::string ComplexText(ShownNumber re, ShownNumber im, int fractionDigits) {
  StringOutput output;
  WriteComplex(output, re, im, fractionDigits, false);
  return std::move(output.text());
}

void WriteValues(TextOutput& output, std::string_view label1, std::string_view label2,
                 ShownNumber value1, ShownNumber value2, int fractionDigits, bool endLine) {
  NumberTextBuffer buffer;
  if (!label1.empty()) output.WriteText(label1);
  output.WriteText(value1.TextIn(buffer, fractionDigits));
  if (!label2.empty()) {
    output.WriteText(label2);
    output.WriteText(value2.TextIn(buffer, fractionDigits));
  }
  if (endLine) output.WriteLineEnd();
}

void WriteValue(TextOutput& output, std::string_view label, ShownNumber value, int fractionDigits,
                bool endLine) {
  WriteValues(output, label, {}, value, 0.0, fractionDigits, endLine);
}

void WriteComplex(TextOutput& output, const ComplexValue& value, int fractionDigits, bool endLine) {
  WriteComplex(output, value.re, value.im, fractionDigits, endLine);
}

void WriteComplex(TextOutput& output, ShownNumber re, ShownNumber im, int fractionDigits,
                  bool endLine) {
  NumberTextBuffer buffer;
  const bool reZero = re.IsZero();
  const bool imZero = im.IsZero();
  if (reZero && imZero) {
    output.WriteText("0");
  } else {
    if (!reZero) {
      output.WriteText(re.TextIn(buffer, fractionDigits));
      if (im.IsPositive()) output.WriteText(" + ");
      if (im.IsNegative()) output.WriteText(" - ");
    }
    if (!imZero) {
      if (reZero && im.IsNegative()) output.WriteText("-");
      if (!im.IsUnit()) output.WriteText(im.Magnitude().TextIn(buffer, fractionDigits));
      output.WriteText("i");
    }
  }
  if (endLine) output.WriteLineEnd();
}

}  // namespace quadratic::numtext
