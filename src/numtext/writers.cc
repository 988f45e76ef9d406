#include "numtext/writers.h"

#include <cmath>
#include <string>

#include "numtext/format.h"

namespace quadratic {
namespace {

// Zero is the bare digit 0 and a whole number has no fraction digits. The
// comparisons are quiet, so a NaN falls through to "Nan" without raising
// the invalid-operation flag.
std::string ValueText(double value, int fractionDigits) {
  if (value == 0) return "0";
  if (std::trunc(value) == value) return FormatFixed(value, 0);
  return FormatFixed(value, fractionDigits);
}

}  // namespace

void WriteValues(Console& console, std::string_view label1, std::string_view label2,
                 double value1, double value2, int fractionDigits, bool endLine) {
  if (!label1.empty()) console.WriteText(label1);
  console.WriteText(ValueText(value1, fractionDigits));
  if (!label2.empty()) {
    console.WriteText(label2);
    console.WriteText(ValueText(value2, fractionDigits));
  }
  if (endLine) console.WriteLineEnd();
}

void WriteComplex(Console& console, const ComplexValue& value, int fractionDigits,
                  bool endLine) {
  const double re = value.re;
  const double im = value.im;
  const bool re_zero = re == 0;
  const bool im_zero = im == 0;
  if (re_zero && im_zero) {
    console.WriteText("0");
  } else {
    if (!re_zero) {
      console.WriteText(ValueText(re, fractionDigits));
      if (std::isgreater(im, 0.0)) console.WriteText(" + ");
      if (std::isless(im, 0.0)) console.WriteText(" - ");
    }
    if (!im_zero) {
      if (re_zero && std::isless(im, 0.0)) console.WriteText("-");
      if (im != 1 && im != -1) console.WriteText(ValueText(std::fabs(im), fractionDigits));
      console.WriteText("i");
    }
  }
  if (endLine) console.WriteLineEnd();
}

}  // namespace quadratic
