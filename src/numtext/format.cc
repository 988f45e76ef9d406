#include "numtext/format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "numtext/binary64.h"
#include "numtext/decimal_digits.h"
#include "numtext/digit_form.h"

namespace quadratic::numtext {
namespace {

using detail::DigitForm;
using detail::kFormDigits;
using detail::kPowersOfTen;
using detail::SeventeenDigitForm;
using detail::SeventeenDigits;
using detail::SeventeenDigitsOf;

// Up to this many digits kept, the shown value counted in units of its last
// place fits in 64 bits (10^19 < 2^64).
constexpr int kMaxKeptInAWord = 19;

// Dropped digits that start with a 4 still round up when they lie just
// below the half-way point: at least four of them, nines up to the last
// two, and the last but one an 8 or 9. Trailing zeros that are padding are
// no digits of the form.
bool FourRoundsUp(std::uint64_t dropped, int count, bool zerosArePadding) {
  if (zerosArePadding) {
    while (dropped % 10 == 0) {
      dropped /= 10;
      --count;
    }
  }
  return count >= 4 && dropped >= 5 * kPowersOfTen[count - 1] - 20;
}

// The form rounded half up to its first `kept` digits (kept <= 19), as a
// count of units of the last kept place: 0 when not even the first digit is
// kept, one more digit when nines round up to a power of ten.
std::uint64_t ShownUnits(const SeventeenDigits& f, int kept) {
  if (kept < 0) return 0;
  if (kept >= kFormDigits) return f.digits * kPowersOfTen[kept - kFormDigits];
  const int dropped = kFormDigits - kept;
  const std::uint64_t rest = f.digits % kPowersOfTen[dropped];
  const std::uint64_t tenth = kPowersOfTen[dropped - 1];
  const bool up =
      rest >= 5 * tenth || (rest >= 4 * tenth && FourRoundsUp(rest, dropped, f.zerosArePadding));
  return f.digits / kPowersOfTen[dropped] + (up ? 1 : 0);
}

// units * 10^-fraction_digits in fixed point: at least one integer digit,
// exactly fraction_digits after the point; written at the buffer's end.
std::string_view UnitsText(NumberTextBuffer& buffer, std::uint64_t units, bool negative,
                           int fractionDigits) {
  char* const end = buffer.data() + buffer.size();
  char* begin = end;
  if (fractionDigits > 0) {
    const std::uint64_t scale = kPowersOfTen[fractionDigits];
    // Eight digits, of which the last fraction_digits are the fraction; the
    // ones before it are written over next.
    detail::WriteEightDigits(static_cast<std::uint32_t>(units % scale), end - 8);
    begin = end - fractionDigits;
    *--begin = '.';
    units /= scale;
  }
  begin = detail::WriteDigitsBefore(units, begin);
  if (negative) *--begin = '-';
  return {begin, static_cast<std::size_t>(end - begin)};
}

// " 1.0E+300": sign or blank, two significant digits, a signed exponent of
// at least three digits.
std::string_view ExponentialText(NumberTextBuffer& buffer, const SeventeenDigits& f,
                                 bool negative) {
  std::uint64_t units = ShownUnits(f, 2);
  int exponent = f.e - 1;
  if (units == 100) {
    units = 10;
    ++exponent;
  }
  const int magnitude = exponent < 0 ? -exponent : exponent;
  const char text[] = {negative ? '-' : ' ',
                       static_cast<char>('0' + units / 10),
                       '.',
                       static_cast<char>('0' + units % 10),
                       'E',
                       exponent < 0 ? '-' : '+',
                       static_cast<char>('0' + magnitude / 100),
                       static_cast<char>('0' + magnitude / 10 % 10),
                       static_cast<char>('0' + magnitude % 10)};
  std::memcpy(buffer.data(), text, sizeof text);
  return {buffer.data(), sizeof text};
}

// Every digit of the form shown (E >= 13 here): its 17 digits with the
// point among or after them, then zeros; the exponential form beyond 255
// characters. Out of line: large values are rare, and the usual ones then
// need no registers saved.
[[gnu::noinline]] std::string_view AllDigitsText(NumberTextBuffer& buffer, const SeventeenDigits& f,
                                                 bool negative, int fractionDigits) {
  const std::size_t length = static_cast<std::size_t>(
      (negative ? 1 : 0) + f.e + (fractionDigits > 0 ? 1 + fractionDigits : 0));
  if (length > kMaxNumberText) return ExponentialText(buffer, f, negative);
  char digits[kFormDigits];
  detail::WriteSeventeenDigits(f.digits, digits);
  std::memset(buffer.data(), '0', length);
  char* out = buffer.data();
  if (negative) *out++ = '-';
  const int integerDigits = std::min(f.e, kFormDigits);
  std::memcpy(out, digits, static_cast<std::size_t>(integerDigits));
  if (fractionDigits > 0) {
    out[f.e] = '.';
    std::memcpy(out + f.e + 1, digits + integerDigits,
                static_cast<std::size_t>(kFormDigits - integerDigits));
  }
  return {buffer.data(), length};
}

// "s1.s2...sne(E-1)": the point after the first digit, none for one digit.
std::string ScientificText(const DigitForm& f, bool negative) {
  std::string text;
  if (negative) text += '-';
  text += f.s[0];
  if (f.n > 1) {
    text += '.';
    text.append(f.s.data() + 1, static_cast<std::size_t>(f.n - 1));
  }
  return text + 'e' + std::to_string(f.e - 1);
}

// Counts outside 0..7 are never passed; keeping to that range keeps every
// text within its bound.
int WithinRange(int fractionDigits) {
  if (fractionDigits < 0) return 0;
  return fractionDigits > kMaxFractionDigits ? kMaxFractionDigits : fractionDigits;
}

std::string_view FormTextIn(NumberTextBuffer& buffer, const DecimalForm& form, bool negative,
                            int fractionDigits) {
  const int kept = form.e + fractionDigits;
  if (kept > kMaxKeptInAWord) return AllDigitsText(buffer, form, negative, fractionDigits);
  return UnitsText(buffer, ShownUnits(form, kept), negative, fractionDigits);
}

}  // namespace

std::string FormatExact(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const std::uint64_t magnitudeBits = bits & ~kSignBit;
  if (magnitudeBits >= kInfinityBits) return FormatFixed(value, 0);
  if (magnitudeBits == 0) return negative ? "-0" : "0";
  return ScientificText(SeventeenDigitForm(magnitudeBits), negative);
}

std::string FormatExactForm(const DecimalForm& form, bool negative) {
  return ScientificText(detail::DigitFormOf(form), negative);
}

std::string_view FormatFixedIn(NumberTextBuffer& buffer, double value, int fractionDigits) {
  fractionDigits = WithinRange(fractionDigits);
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const std::uint64_t magnitudeBits = bits & ~kSignBit;
  if (magnitudeBits > kInfinityBits) return "Nan";
  if (magnitudeBits == kInfinityBits) return negative ? "-Inf" : "+Inf";
  if (magnitudeBits == 0) return UnitsText(buffer, 0, negative, fractionDigits);
  return FormTextIn(buffer, SeventeenDigitsOf(magnitudeBits), negative, fractionDigits);
}

std::string_view FormatFormIn(NumberTextBuffer& buffer, const DecimalForm& form, bool negative,
                              int fractionDigits) {
  return FormTextIn(buffer, form, negative, WithinRange(fractionDigits));
}

std::string FormatFixed(double value, int fractionDigits) {
  NumberTextBuffer buffer;
  return std::string(FormatFixedIn(buffer, value, fractionDigits));
}

}  // namespace quadratic::numtext
