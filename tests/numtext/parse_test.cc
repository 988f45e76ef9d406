/*
 * Runs ParseReal, ParseInteger and ParseDecimal over tables of texts with known results. A row
 * holds a text, the expected value and a status; small helper functions build the rows, and one
 * parameterised test per row type parses the text and compares. Status 0 means accepted, and a
 * refusal gives a place in the text, counted from 1, or 256 when the text has more than 255
 * characters. Two tests stand apart from the tables: one parses with floating-point traps on, the
 * other holds ParseDecimal against ParseReal.
 */
#include "numtext/parse.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "floating_point_traps.h"

namespace quadratic::numtext {
namespace {

// Comparing bit patterns tells -0.0 from 0.0 and lets a NaN match itself; == on doubles does
// neither.
std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

constexpr double kInf = std::numeric_limits<double>::infinity();
// A quiet NaN with the sign bit set. The rows expect this one pattern for "nan", "+nan" and "-Nan"
// alike, so the sign in the text must not change the value.
constexpr std::uint64_t kNanBits = 0xFFF8000000000000u;
constexpr std::uint64_t kMinusZeroBits = 0x8000000000000000u;

struct RealCase {
  std::string text;
  std::uint64_t bits;
  // For "1,5" this is 2, the place of the comma. A text that ends too early gives one past its
  // end: 3 for "1e", 1 for the empty text.
  std::int32_t status;
};

// GoogleTest finds this overload through the namespace of RealCase, so the two must stay together.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const RealCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseRealTable : public ::testing::TestWithParam<RealCase> {};

TEST_P(ParseRealTable, GivesValueAndStatus) {
  const RealCase& c = GetParam();
  const RealParse result = ParseReal(c.text);
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(Bits(result.value), c.bits) << std::hexfloat << result.value;
}

RealCase Ok(std::string text, double value) { return {std::move(text), Bits(value), 0}; }
RealCase OkBits(std::string text, std::uint64_t bits) { return {std::move(text), bits, 0}; }
// A refused text must give +0.0 and not the part read before the refusal: "1.2.3" expects bits 0,
// not those of 1.2.
RealCase No(std::string text, std::int32_t status) { return {std::move(text), 0, status}; }

// Leading blanks are skipped, but a tab, a trailing blank or a blank after the sign is refused. A
// number may lack digits altogether: ".", "E5" and ".e-" are all 0. An exponent sign without
// digits is accepted, so "1e+" is 1, while a bare "1e" is refused at 3.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ParseRealTable,
    ::testing::Values(No("", 1), No("   ", 4), No("-", 2), No(" - 5", 3), No("\t1", 1), No("1 ", 2),
                      No("1,5", 2), No("1.2.3", 4), No("0x10", 2), No("$10", 1), No("1e+-5", 4),
                      No("1.5e+1.0", 7), No("E", 2), No("1e", 3), No("-e", 3), No("1.5E", 5),
                      No("+-1", 2), No("1e5 ", 4), No("\xC3\xA9", 1), No("1\xB9", 2), Ok(".", 0.0),
                      Ok("E5", 0.0), Ok(".e-", 0.0), OkBits("-.", kMinusZeroBits),
                      OkBits("-0", kMinusZeroBits), OkBits("-0.0", kMinusZeroBits),
                      OkBits("-0e999", kMinusZeroBits), Ok("1e+", 1.0), Ok("1e-", 1.0),
                      Ok("  12.5e-1", 1.25), Ok("00012", 12.0),
                      Ok("1e" + std::string(40, '0') + "5", 100000.0), Ok("+7", 7.0), Ok("1.", 1.0),
                      Ok(".5", 0.5), Ok("-.5E1", -5.0)));

// The words match in any mix of cases, but only as the whole rest of the text. Otherwise the
// refusal points at the start of the word, not at the odd character: "  nanx" gives 3 and "Inf "
// gives 1.
INSTANTIATE_TEST_SUITE_P(SpecialWords, ParseRealTable,
                         ::testing::Values(Ok("inf", kInf), Ok("INF", kInf), Ok("iNf", kInf),
                                           Ok("+Inf", kInf), Ok("-inf", -kInf),
                                           Ok("   -inf", -kInf), OkBits("nan", kNanBits),
                                           OkBits("NaN", kNanBits), OkBits("nAN", kNanBits),
                                           OkBits("-Nan", kNanBits), OkBits("+nan", kNanBits),
                                           No("Infinity", 1), No("Inf ", 1), No("In", 1),
                                           No("- Inf", 2), No("  nanx", 3), No("x", 1)));

// Overflow and underflow are accepted with status 0 and give infinity or a signed zero. The pairs
// straddle rounding limits: half the smallest subnormal is about 2.47e-324, so the text ending in
// 27 gives 0 and the one ending in 28 gives bits 1. Exponents of 200 nines fit no integer type,
// yet must still act as huge. With 252 zeros the text is exactly 255 characters long and still
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Range, ParseRealTable,
    ::testing::Values(Ok("1e400", kInf), Ok("-1e400", -kInf),
                      Ok("1.7976931348623158e308", std::numeric_limits<double>::max()),
                      Ok("1.7976931348623159e308", kInf), Ok("1e-400", 0.0),
                      OkBits("-1e-400", kMinusZeroBits), OkBits("4e-324", 1), OkBits("5e-324", 1),
                      Ok("1e-324", 0.0), OkBits("2.4703282292062327e-324", 0),
                      OkBits("2.4703282292062328e-324", 1),
                      OkBits("2.2250738585072011e-308", 0x000FFFFFFFFFFFFFu),
                      OkBits("2.2250738585072014e-308", 0x0010000000000000u),
                      Ok("1e" + std::string(252, '0') + "5", 100000.0),
                      No("1e" + std::string(100000, '0') + "5", 256),
                      Ok("1e" + std::string(200, '9'), kInf),
                      Ok("1e-" + std::string(200, '9'), 0.0)));

// Digits beyond the 19th are rounded away before the conversion to binary, so rounding happens
// twice. 4611686018427388416 is 2^62 + 512, the midpoint between neighbours 1024 apart; the ".01"
// behind it is cut off, and the tie goes to the even 2^62, although the full text lies above the
// midpoint. The last rows set the length limit: 255 characters pass, and 300 times "x" gives 256
// instead of 1, so length counts before content.
INSTANTIATE_TEST_SUITE_P(
    Rounding, ParseRealTable,
    ::testing::Values(
        OkBits("0.1", 0x3FB999999999999Au), Ok("9007199254740993", 9007199254740992.0),
        Ok("9007199254740995", 9007199254740996.0),
        // Binary fractions written in decimal lie exactly on a representable
        // value or a midpoint: the ties go to even.
        Ok("4503599627370496.5", 4503599627370496.0), Ok("4503599627370497.5", 4503599627370498.0),
        Ok("0.375", 0.375), Ok("-2.75e0", -2.75), Ok("1125899906842624.125", 1125899906842624.0),
        Ok("0.000000059604644775390625", 0x1p-24),
        Ok("4611686018427388416.01", 4611686018427387904.0),
        Ok("4611686018427388416.5", 4611686018427387904.0),
        // Rounding the 20th digit up makes 19 nines into 10^19.
        Ok("99999999999999999995", 1e20), Ok("9999999999999999999.4", 9999999999999999999.0),
        Ok("." + std::string(28, '0') + "1", 1e-29), Ok("1" + std::string(254, '0'), 1e254),
        No("1" + std::string(255, '0'), 256), No(std::string(255, ' '), 256),
        No(std::string(300, 'x'), 256)));

// With every trap enabled, any floating-point exception would stop the
// process with SIGFPE; the flags are checked as well.
TEST(ParseReal, RaisesNoFloatingPointException) {
  const std::string texts[] = {"0.1",
                               "1e400",
                               "-1e-400",
                               "4e-324",
                               "2.2250738585072011e-308",
                               "nan",
                               "-inf",
                               "123456789012345678901234567890",
                               "1e-330",
                               "9007199254740993",
                               "4611686018427388416.01",
                               "1e",
                               "2.4703282292062328e-324",
                               "1.7976931348623159e308",
                               "1e" + std::string(253, '7'),
                               "-1e-" + std::string(252, '7')};
  // Results are only collected while the traps are on; the assertions wait until they are off, so
  // that a trap can come from nothing but the parsing loop.
  std::vector<RealParse> trapped;
  // Flags left over from earlier code would make the check for zero below fail.
  std::feclearexcept(FE_ALL_EXCEPT);
  testing::EnableFloatingPointTraps();
  for (const auto& text : texts) trapped.push_back(ParseReal(text));
  testing::DisableFloatingPointTraps();
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  // With the traps on, every text still gets its own value and status.
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    // This second parse comes after the flags have been read, so whatever it raises cannot affect
    // that check.
    const RealParse free = ParseReal(texts[i]);
    EXPECT_EQ(Bits(trapped[i].value), Bits(free.value)) << texts[i];
    EXPECT_EQ(trapped[i].status, free.status) << texts[i];
  }
}

struct IntegerCase {
  std::string text;
  // The low 32 bits of the number read, as a signed value; 0 for a refused text.
  std::int32_t value;
  std::int32_t status;
};

void PrintTo(const IntegerCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseIntegerTable : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ParseIntegerTable, GivesValueAndStatus) {
  const IntegerCase& c = GetParam();
  const IntegerParse result = ParseInteger(c.text);
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.value, c.value);
}

IntegerCase IOk(std::string text, std::int32_t value) { return {std::move(text), value, 0}; }
IntegerCase INo(std::string text, std::int32_t status) { return {std::move(text), 0, status}; }

// Unlike ParseReal, leading tabs are skipped here as well as blanks. The sign comes before the
// base prefix: "-$10" is -16, but "$-10" is refused at 2. "$", "x" and "0x" mean hexadecimal, "%"
// binary and "&" octal; a digit too large for its base is refused where it stands, as the 2 in
// "%102" at 4.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ParseIntegerTable,
    ::testing::Values(INo("", 1), INo(" ", 2), INo("  ", 3), INo("\t", 2), INo("-", 2), INo("$", 2),
                      INo("x", 2), INo("%", 2), INo("&", 2), INo("0x", 3), INo("-0x", 4),
                      IOk("5", 5), IOk(" 5", 5), IOk("\t5", 5), IOk(" \t 5", 5), INo("5 ", 2),
                      IOk("-5", -5), IOk("+5", 5), INo("--5", 2), INo("- 5", 2), IOk("$1F", 31),
                      IOk("$1f", 31), IOk("x1F", 31), IOk("X1f", 31), IOk("0x1F", 31),
                      IOk("0X1f", 31), INo("00x1F", 3), IOk("-$10", -16), INo("$-10", 2),
                      IOk("%101", 5), INo("%102", 4), IOk("&17", 15), INo("&18", 3), IOk("0", 0),
                      IOk("000", 0), IOk("007", 7), INo("A", 1), INo("1.5", 2), INo("1e3", 2),
                      INo(std::string(256, '1'), 256), IOk(std::string(254, '0') + "7", 7)));

// Numbers are read in 64 bits and then cut to the low 32: 4294967298 is 2^32 + 2 and gives 2.
// Decimal texts must fit a signed 64-bit integer, while the other bases may fill all 64 bits. A
// number too large is refused at the digit that overflows, so twenty nines give 19.
// "-$FFFFFFFFFFFFFFFF" gives 1, because negating 2^64 - 1 wraps round to 1.
INSTANTIATE_TEST_SUITE_P(
    RangeAndWrap, ParseIntegerTable,
    ::testing::Values(IOk("2147483647", 2147483647), IOk("2147483648", -2147483647 - 1),
                      IOk("4294967295", -1), IOk("4294967296", 0), IOk("4294967298", 2),
                      IOk("-2147483648", -2147483647 - 1), IOk("-2147483649", 2147483647),
                      IOk("9223372036854775807", -1), INo("9223372036854775808", 19),
                      IOk("-9223372036854775808", 0), INo("-9223372036854775809", 20),
                      INo("99999999999999999999", 19), IOk("$FFFFFFFF", -1), IOk("$100000000", 0),
                      IOk("$7FFFFFFF", 2147483647), IOk("$80000000", -2147483647 - 1),
                      IOk("$FFFFFFFFFFFFFFFF", -1), INo("$10000000000000000", 18),
                      IOk("-$FFFFFFFFFFFFFFFF", 1), IOk("%" + std::string(64, '1'), -1),
                      INo("%1" + std::string(64, '0'), 66), IOk("&1777777777777777777777", -1),
                      INo("&2000000000000000000000", 23)));

// The parts of an accepted text, as written, beside its value; a refused
// text has none.
struct DecimalCase {
  std::string text;
  DecimalText::Kind kind;
  bool negative;
  std::string integerDigits, fractionDigits;
  // The exponent as written, not shifted by the fraction digits: "12.50e-3" keeps -3.
  std::int64_t exponent;
  bool exponentWithoutDigits;
};

TEST(ParseDecimal, GivesThePartsAsWrittenBesideTheValue) {
  using K = DecimalText::Kind;
  // Leading and trailing zeros stay in the digit strings, as in "007" and "50". An exponent too
  // large to keep is held at the limit, so "1e-9999999999" gives -kMaxDecimalExponent. For "-nan"
  // the parts keep the sign, though the value does not depend on it.
  const DecimalCase cases[] = {
      {"12.50e-3", K::kNumber, false, "12", "50", -3, false},
      {"  -007", K::kNumber, true, "007", "", 0, false},
      {"+.5", K::kNumber, false, "", "5", 0, false},
      {"-.", K::kNumber, true, "", "", 0, false},
      {"E5", K::kNumber, false, "", "", 5, false},
      {"1e+", K::kNumber, false, "1", "", 0, true},
      {"2.e-0", K::kNumber, false, "2", "", 0, false},
      {"1e400", K::kNumber, false, "1", "", 400, false},
      {"1e-9999999999", K::kNumber, false, "1", "", -kMaxDecimalExponent, false},
      {" -iNf", K::kInfinity, true, "", "", 0, false},
      {"-nan", K::kNan, true, "", "", 0, false},
  };
  for (const DecimalCase& c : cases) {
    const DecimalParse parse = ParseDecimal(c.text);
    const RealParse real = ParseReal(c.text);
    EXPECT_EQ(parse.real.status, 0) << c.text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(parse.real.value), std::bit_cast<std::uint64_t>(real.value))
        << c.text;
    EXPECT_EQ(parse.decimal.kind, c.kind) << c.text;
    EXPECT_EQ(parse.decimal.negative, c.negative) << c.text;
    EXPECT_EQ(parse.decimal.integerDigits, c.integerDigits) << c.text;
    EXPECT_EQ(parse.decimal.fractionDigits, c.fractionDigits) << c.text;
    EXPECT_EQ(parse.decimal.exponent, c.exponent) << c.text;
    EXPECT_EQ(parse.decimal.exponentWithoutDigits, c.exponentWithoutDigits) << c.text;
  }
  // "1,5" and "1e" are refused only after a digit has been read; that digit must not remain in the
  // parts.
  for (const std::string refused : {"1,5", "", "1e", "Infinity"}) {
    const DecimalParse parse = ParseDecimal(refused);
    EXPECT_EQ(parse.real.status, ParseReal(refused).status) << refused;
    EXPECT_EQ(parse.decimal.integerDigits, "") << refused;
    EXPECT_EQ(parse.decimal.exponent, 0) << refused;
  }
}

}  // namespace
}  // namespace quadratic::numtext
