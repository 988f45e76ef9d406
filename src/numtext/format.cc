#include "numtext/format.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "numtext/digit_form.h"

namespace quadratic {
namespace {

using numtext_detail::DigitForm;
using numtext_detail::SeventeenDigitForm;

// A first dropped 4 still rounds up when the form lies just below the
// half-way point: at least four digits dropped, nines up to the last two,
// and the last but one an 8 or 9.
bool FourRoundsUp(const DigitForm& f, int k) {
  if (f.n < k + 4) return false;
  for (int i = k + 1; i <= f.n - 3; ++i) {
    if (f.s[i] != '9') return false;
  }
  return f.s[f.n - 2] >= '8';
}

// Rounds S half up to its first k digits, 0 <= k < n.
void DisplayRound(DigitForm& f, int k) {
  const char first_dropped = f.s[k];
  const bool up = first_dropped >= '5' || (first_dropped == '4' && FourRoundsUp(f, k));
  if (!up) {
    f.n = k;
    return;
  }
  int i = k - 1;
  while (i >= 0 && f.s[i] == '9') --i;
  if (i < 0) {
    f.s[0] = '1';
    f.n = 1;
    ++f.e;
    return;
  }
  ++f.s[i];
  f.n = i + 1;
}

void CutToShownPlaces(DigitForm& f, int fraction_digits) {
  const int k = f.e + fraction_digits;
  if (k < 0) {
    f.n = 0;
  } else if (k < f.n) {
    DisplayRound(f, k);
  }
}

int IntegerDigitCount(const DigitForm& f) { return (f.e <= 0 || f.n == 0) ? 1 : f.e; }

std::size_t FixedLength(const DigitForm& f, bool negative, int fraction_digits) {
  const int point_and_fraction = fraction_digits > 0 ? 1 + fraction_digits : 0;
  return static_cast<std::size_t>((negative ? 1 : 0) + IntegerDigitCount(f) + point_and_fraction);
}

// The text starts as all zeros, its final length: only the sign, the digits
// of S and the point are then put in place, every other place being a zero.
std::string FixedText(const DigitForm& f, bool negative, int fraction_digits) {
  std::string text(FixedLength(f, negative, fraction_digits), '0');
  char* out = text.data();
  if (negative) *out++ = '-';
  const int integer_from_s = (f.e <= 0 || f.n == 0) ? 0 : (f.e < f.n ? f.e : f.n);
  std::memcpy(out, f.s.data(), static_cast<std::size_t>(integer_from_s));
  out += IntegerDigitCount(f);
  if (fraction_digits > 0) {
    *out++ = '.';
    const int leading_zeros = f.e < 0 ? (-f.e < fraction_digits ? -f.e : fraction_digits) : 0;
    std::memcpy(out + leading_zeros, f.s.data() + integer_from_s,
                static_cast<std::size_t>(f.n - integer_from_s));
  }
  return text;
}

// " 1.0E+300": sign or blank, two significant digits, a signed exponent of
// at least three digits.
std::string ExponentialText(DigitForm f, bool negative) {
  if (f.n > 2) DisplayRound(f, 2);
  const int exponent = f.e - 1;
  const int magnitude = exponent < 0 ? -exponent : exponent;
  return {negative ? '-' : ' ',
          f.s[0],
          '.',
          f.n >= 2 ? f.s[1] : '0',
          'E',
          exponent < 0 ? '-' : '+',
          static_cast<char>('0' + magnitude / 100),
          static_cast<char>('0' + magnitude / 10 % 10),
          static_cast<char>('0' + magnitude % 10)};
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

}  // namespace

std::string FormatExact(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const std::uint64_t magnitude_bits = bits & ~(std::uint64_t{1} << 63);
  constexpr std::uint64_t kInfinityBits = 0x7FF0000000000000u;
  if (magnitude_bits >= kInfinityBits) return FormatFixed(value, 0);
  if (magnitude_bits == 0) return negative ? "-0" : "0";
  return ScientificText(SeventeenDigitForm(magnitude_bits), negative);
}

std::string FormatFixed(double value, int fractionDigits) {
  // Counts outside 0..7 are never passed; keeping to that range keeps every
  // text within its bound.
  if (fractionDigits < 0) fractionDigits = 0;
  if (fractionDigits > kMaxFractionDigits) fractionDigits = kMaxFractionDigits;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const std::uint64_t magnitude_bits = bits & ~(std::uint64_t{1} << 63);
  constexpr std::uint64_t kInfinityBits = 0x7FF0000000000000u;
  if (magnitude_bits > kInfinityBits) return "Nan";
  if (magnitude_bits == kInfinityBits) return negative ? "-Inf" : "+Inf";
  // Zero has no digits: its text is all zeros, with the sign of -0.
  if (magnitude_bits == 0) return FixedText(DigitForm{}, negative, fractionDigits);

  const DigitForm form = SeventeenDigitForm(magnitude_bits);
  DigitForm shown = form;
  CutToShownPlaces(shown, fractionDigits);
  if (FixedLength(shown, negative, fractionDigits) > kMaxNumberText) {
    return ExponentialText(form, negative);
  }
  return FixedText(shown, negative, fractionDigits);
}

}  // namespace quadratic
