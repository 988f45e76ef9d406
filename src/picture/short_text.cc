#include "picture/short_text.h"

#include <charconv>
#include <string_view>

namespace quadratic::picture {
namespace {

// Nine significant digits and more never fit beside a sign or a point.
constexpr int kMostDigits = 8;
// The plain form is used from 0.0001 up to 99999999.
constexpr int kLowestPlainExponent = -4;
constexpr int kHighestPlainExponent = 7;

// A magnitude rounded to a number of significant digits: the digits,
// trailing zeros dropped, and the decimal exponent of the first.
struct Rounded {
  std::string digits;
  int exponent;
};

Rounded RoundTo(double magnitude, int significantDigits) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, magnitude,
                                    std::chars_format::scientific, significantDigits - 1);
  const std::string_view written(text, static_cast<std::size_t>(result.ptr - text));
  const std::size_t e = written.find('e');
  Rounded rounded{std::string(1, written[0]), 0};
  if (e > 1) rounded.digits.append(written.substr(2, e - 2));
  while (rounded.digits.size() > 1 && rounded.digits.back() == '0') rounded.digits.pop_back();
  std::string_view exponent = written.substr(e + 1);
  const bool negative = exponent.front() == '-';
  exponent.remove_prefix(1);
  int value = 0;
  static_cast<void>(std::from_chars(exponent.data(), exponent.data() + exponent.size(), value));
  rounded.exponent = negative ? -value : value;
  return rounded;
}

std::string PlainForm(const Rounded& r) {
  if (r.exponent < 0) {
    std::string text = "0.";
    text.append(static_cast<std::size_t>(-r.exponent - 1), '0');
    return text + r.digits;
  }
  const auto wholeDigits = static_cast<std::size_t>(r.exponent) + 1;
  std::string text = r.digits.substr(0, wholeDigits);
  if (r.digits.size() <= wholeDigits) return text.append(wholeDigits - r.digits.size(), '0');
  text += '.';
  return text.append(r.digits, wholeDigits);
}

std::string ExponentForm(const Rounded& r) {
  std::string text(1, r.digits.front());
  if (r.digits.size() > 1) {
    text += '.';
    text.append(r.digits, 1);
  }
  text += 'e';
  text += std::to_string(r.exponent);
  return text;
}

}  // namespace

std::string ShortText(double value) {
  if (value == 0) return "0";
  const std::string sign = value < 0 ? "-" : "";
  const double magnitude = value < 0 ? -value : value;
  for (int digits = kMostDigits; digits > 1; --digits) {
    const Rounded rounded = RoundTo(magnitude, digits);
    if (rounded.exponent >= kLowestPlainExponent && rounded.exponent <= kHighestPlainExponent) {
      const std::string plain = sign + PlainForm(rounded);
      if (plain.size() <= kMaxLabelText) return plain;
    }
    const std::string exponent = sign + ExponentForm(rounded);
    if (exponent.size() <= kMaxLabelText) return exponent;
  }
  // One digit: "-5e-324" is the longest there is.
  return sign + ExponentForm(RoundTo(magnitude, 1));
}

}  // namespace quadratic::picture
