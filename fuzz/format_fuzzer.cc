// FormatFixed for any bit pattern and 0..7 digits: at most 255 characters
// of the allowed alphabet, and a fixed-point text reads back as the value
// within half a unit of the last shown place plus the little that the
// 17-digit form and the rounding of a dropped 4 add. A dropped 4 rounds up
// from as far as 20 units of the last digit of the 17-digit form below the
// half-way point; when a carry has shortened that form (684.7687499999995
// has the form 6847687499999995), its last digit is coarser than the 17th.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "numtext/digit_form.h"
#include "numtext/format.h"
#include "numtext/parse.h"

namespace {

using quadratic::numtext::detail::DigitForm;
using quadratic::numtext::detail::SeventeenDigitForm;

void Check(bool condition) {
  if (!condition) std::abort();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// " 1.0E+300" or "-1.8E+308".
bool IsExponentialForm(const std::string& t) {
  return t.size() == 9 && (t[0] == ' ' || t[0] == '-') && IsDigit(t[1]) && t[2] == '.' &&
         IsDigit(t[3]) && t[4] == 'E' && (t[5] == '+' || t[5] == '-') && IsDigit(t[6]) &&
         IsDigit(t[7]) && IsDigit(t[8]);
}

// An optional minus, integer digits, and a point with exactly d digits when
// d > 0.
bool IsFixedForm(const std::string& t, int d) {
  std::size_t i = t.empty() || t[0] != '-' ? 0 : 1;
  const std::size_t integerBegin = i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  if (i == integerBegin) return false;
  if (d == 0) return i == t.size();
  if (i == t.size() || t[i] != '.') return false;
  const std::size_t fractionBegin = ++i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  return i == t.size() && i - fractionBegin == static_cast<std::size_t>(d);
}

long double PowerOfTen(int exponent) { return std::pow(10.0L, static_cast<long double>(exponent)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 9) return 0;
  std::uint64_t bits;
  std::memcpy(&bits, data, sizeof bits);
  const int d = data[8] % 8;
  const double value = std::bit_cast<double>(bits);
  const std::string text = quadratic::numtext::FormatFixed(value, d);
  Check(text.size() <= 255);

  if (std::isnan(value)) {
    Check(text == "Nan");
    return 0;
  }
  if (std::isinf(value)) {
    Check(text == (value > 0 ? "+Inf" : "-Inf"));
    return 0;
  }
  if (IsExponentialForm(text)) {
    // Only a value whose fixed-point text would pass 255 characters, and
    // two significant digits of it.
    const int signAndFraction = (std::signbit(value) ? 1 : 0) + (d > 0 ? d + 1 : 0);
    Check(std::fabs(value) >= 0.99L * PowerOfTen(254 - signAndFraction));
    // Read in long double: 1.8E+308 is beyond the binary64 range.
    const long double back = std::strtold(text.c_str(), nullptr);
    Check(std::fabs(back / value - 1) <= 0.05L);
    return 0;
  }
  Check(IsFixedForm(text, d));
  Check((text[0] == '-') == std::signbit(value));

  const quadratic::numtext::RealParse back = quadratic::numtext::ParseReal(text);
  Check(back.status == 0);
  const long double halfPlace = 0.5L * std::pow(10.0L, -d);
  const long double error = std::fabs(static_cast<long double>(back.value) - value);
  // Reading the text back rounds it to binary64 once more: one unit in the
  // last place of the value covers that.
  const long double readBack = std::nextafter(std::fabs(value), INFINITY) - std::fabs(value);
  long double formSlack = 0;
  if (value != 0) {
    const DigitForm form = SeventeenDigitForm(bits & ~(std::uint64_t{1} << 63));
    formSlack = 0.5L * PowerOfTen(form.e - 17) + 20 * PowerOfTen(form.e - form.n);
  }
  Check(error <= halfPlace + formSlack + readBack);
  return 0;
}
