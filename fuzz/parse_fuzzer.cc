// ParseReal and ParseInteger on any bytes: the status is in range, a refused
// text has the value zero, and plain decimals of at most 19 significant
// digits give what glibc's correctly rounded strtod gives.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "numtext/parse.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Digits with at most one point, an optional sign in front and an optional
// exponent of at most four digits: a shape strtod reads the same way.
bool IsPlainDecimal(std::string_view text, std::size_t& significant) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  bool point = false;
  bool anyDigit = false;
  significant = 0;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      if (point) return false;
      point = true;
    } else if (text[i] >= '0' && text[i] <= '9') {
      anyDigit = true;
      if (significant > 0 || text[i] != '0') ++significant;
    } else {
      return false;
    }
  }
  if (!anyDigit) return false;
  if (i == text.size()) return true;
  ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const std::size_t digitsBegin = i;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return i > digitsBegin && i - digitsBegin <= 4;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const quadratic::numtext::RealParse real = quadratic::numtext::ParseReal(text);
  Check(real.status >= 0 && real.status <= 256);
  if (real.status != 0) Check(std::bit_cast<std::uint64_t>(real.value) == 0);
  std::size_t significant = 0;
  if (text.size() <= 255 && IsPlainDecimal(text, significant) && significant <= 19) {
    Check(real.status == 0);
    const double reference = std::strtod(text.c_str(), nullptr);
    Check(std::bit_cast<std::uint64_t>(real.value) == std::bit_cast<std::uint64_t>(reference));
  }

  const quadratic::numtext::IntegerParse integer = quadratic::numtext::ParseInteger(text);
  Check(integer.status >= 0 && integer.status <= 256);
  if (integer.status != 0) Check(integer.value == 0);
  return 0;
}
