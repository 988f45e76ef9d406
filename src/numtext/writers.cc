#include "numtext/writers.h"

#include <bit>
#include <cmath>
#include <cstdint>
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

std::string ValueText(double value, int fractionDigits) {
  NumberTextBuffer buffer;
  return std::string(ValueTextIn(buffer, value, fractionDigits));
}

std::string ComplexText(const ComplexValue& value, int fractionDigits) {
  StringOutput output;
  WriteComplex(output, value, fractionDigits, false);
  return std::move(output.text());
}

void WriteValues(TextOutput& output, std::string_view label1, std::string_view label2,
                 double value1, double value2, int fractionDigits, bool endLine) {
  NumberTextBuffer buffer;
  if (!label1.empty()) output.WriteText(label1);
  output.WriteText(ValueTextIn(buffer, value1, fractionDigits));
  if (!label2.empty()) {
    output.WriteText(label2);
    output.WriteText(ValueTextIn(buffer, value2, fractionDigits));
  }
  if (endLine) output.WriteLineEnd();
}

void WriteValue(TextOutput& output, std::string_view label, double value, int fractionDigits,
                bool endLine) {
  WriteValues(output, label, {}, value, 0.0, fractionDigits, endLine);
}

void WriteComplex(TextOutput& output, const ComplexValue& value, int fractionDigits, bool endLine) {
  const double re = value.re;
  const double im = value.im;
  NumberTextBuffer buffer;
  const bool reZero = re == 0;
  const bool imZero = im == 0;
  if (reZero && imZero) {
    output.WriteText("0");
  } else {
    if (!reZero) {
      output.WriteText(ValueTextIn(buffer, re, fractionDigits));
      if (std::isgreater(im, 0.0)) output.WriteText(" + ");
      if (std::isless(im, 0.0)) output.WriteText(" - ");
    }
    if (!imZero) {
      if (reZero && std::isless(im, 0.0)) output.WriteText("-");
      if (im != 1 && im != -1) output.WriteText(ValueTextIn(buffer, std::fabs(im), fractionDigits));
      output.WriteText("i");
    }
  }
  if (endLine) output.WriteLineEnd();
}

}  // namespace quadratic::numtext
