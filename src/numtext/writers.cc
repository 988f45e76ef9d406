#include "numtext/writers.h"

#include <cmath>
#include <string>
#include <utility>

#include "numtext/format.h"

namespace quadratic {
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

}  // namespace

// Zero is the bare digit 0 and a whole number has no fraction digits. The
// comparisons are quiet, so a NaN falls through to "Nan" without raising
// the invalid-operation flag.
std::string_view ValueTextIn(NumberTextBuffer& buffer, double value, int fractionDigits) {
  if (value == 0) return "0";
  if (std::trunc(value) == value) return FormatFixedIn(buffer, value, 0);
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

void WriteComplex(TextOutput& output, const ComplexValue& value, int fractionDigits, bool endLine) {
  const double re = value.re;
  const double im = value.im;
  NumberTextBuffer buffer;
  const bool re_zero = re == 0;
  const bool im_zero = im == 0;
  if (re_zero && im_zero) {
    output.WriteText("0");
  } else {
    if (!re_zero) {
      output.WriteText(ValueTextIn(buffer, re, fractionDigits));
      if (std::isgreater(im, 0.0)) output.WriteText(" + ");
      if (std::isless(im, 0.0)) output.WriteText(" - ");
    }
    if (!im_zero) {
      if (re_zero && std::isless(im, 0.0)) output.WriteText("-");
      if (im != 1 && im != -1) output.WriteText(ValueTextIn(buffer, std::fabs(im), fractionDigits));
      output.WriteText("i");
    }
  }
  if (endLine) output.WriteLineEnd();
}

}  // namespace quadratic
