#include "equation/working/shown_values.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "equation/record_fields.h"
#include "numtext/parse.h"
#include "numtext/writers.h"

namespace quadratic::equation::working {

Expression& operator<<(Expression& e, ShownExpression shown) {
  std::string_view text = shown.text;
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  std::size_t minus = text.find('-');
  while (minus != std::string_view::npos) {
    e << text.substr(0, minus) << Symbol::kMinus;
    text.remove_prefix(minus + 1);
    minus = text.find('-');
  }
  return e << text;
}

// A decimal text is a fraction only when the fraction ends as a decimal,
// and then written out in as many digits.
bool ShowsExactly(std::string_view text, const Fraction& value) {
  const std::optional<Decimal> exact = DecimalOfFraction(value);
  if (!exact) return false;
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  const numtext::DecimalParse parsed = numtext::ParseDecimal(text);
  if (parsed.real.status != 0) return false;
  const std::optional<Decimal> shown =
      DecimalOfText(text, parsed.decimal, DigitsWrittenOut(*exact));
  return shown && shown->n == exact->n && shown->exponent == exact->exponent;
}

std::string_view ShownText(numtext::NumberTextBuffer& buffer, double value,
                           const std::optional<numtext::DecimalForm>& lost, int digits) {
  return Shown(value, lost).TextIn(buffer, digits);
}

std::string ShownComplexText(const numtext::ComplexValue& z, const LostValues& lost, int digits) {
  return numtext::ComplexText(Shown(z.re, lost.re), Shown(z.im, lost.im), digits);
}

Expression& operator<<(Expression& e, const NamedValue& value) {
  return e << value.name << RelationWithSpaces(value.relation) << ShownExpression{value.text};
}

Expression& operator<<(Expression& e, const NamedValues& values) {
  return e << NamedValue{"x1", values.relation1, values.text1} << ", "
           << NamedValue{"x2", values.relation2, values.text2};
}

namespace {

constexpr std::string_view kToExact = ": --exact solves the equation as typed";

std::string NamesInWords(const std::vector<std::string_view>& names) {
  std::string words;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) words += i + 1 == names.size() ? " and " : ", ";
    words += names[i];
  }
  return words;
}

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The same case and the same binary64 values, none of them lost: the same
// rows, without formatting them.
bool SameValues(const Solution& rows, const Solution& exact) {
  const LostValues& lost = exact.lost;
  if (rows.kind != exact.kind || lost.delta || lost.x1 || lost.x2 || lost.re || lost.im) {
    return false;
  }
  return SameBits(rows.delta, exact.delta) && SameBits(rows.x1, exact.x1) &&
         SameBits(rows.x2, exact.x2) && SameBits(rows.z1.re, exact.z1.re) &&
         SameBits(rows.z1.im, exact.z1.im) && SameBits(rows.z2.im, exact.z2.im);
}

}  // namespace

std::optional<Chain> DifferenceLine(const Solution& rows, const Solution& exact, int digits) {
  if (SameValues(rows, exact)) return std::nullopt;
  std::string line;
  if (rows.kind == SolutionCase::kOutOfRange) {
    line = "the rows above leave the binary64 range";
  } else if (rows.kind != exact.kind) {
    line = "binary64 rounding changes the case in the rows above";
  } else {
    const ShownValues shown = Show(rows, digits);
    const ShownValues exactShown = Show(exact, digits);
    const bool oneRoot = exact.kind == SolutionCase::kOneReal;
    std::vector<std::string_view> names;
    if (shown.delta != exactShown.delta) names.push_back("Delta");
    if (shown.x1 != exactShown.x1) names.push_back(oneRoot ? "x" : "x1");
    if (shown.x2 != exactShown.x2) names.push_back("x2");
    if (names.empty()) return std::nullopt;
    line = "binary64 rounding changes ";
    line += NamesInWords(names);
    line += " in the rows above";
  }
  line += kToExact;
  return Chain{Expression(line)};
}

}  // namespace quadratic::equation::working
