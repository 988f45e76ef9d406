/*
 * Checks the texts that WriteValues and WriteComplex produce. Both write to a RecordingOutput,
 * whose transcript is compared with the expected text character by character, blanks and line end
 * included. One table covers labels and the form of single numbers; the other covers how a real
 * and an imaginary part are joined, with two digits and no line end. A last test covers the line
 * end of WriteComplex.
 */
#include "numtext/writers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "recording_output.h"

namespace quadratic::numtext {
namespace {

using testing::RecordingOutput;

constexpr double kInf = std::numeric_limits<double>::infinity();

struct ValuesCase {
  std::string label1;
  // When this is empty, the second value is not written: the row with 1.5 and 7 expects just "x1 =
  // 1.50".
  std::string label2;
  double value1;
  double value2;
  int digits;
  bool endLine;
  std::string written;
};

void PrintTo(const ValuesCase& c, std::ostream* os) { *os << c.written; }

class WriteValuesTable : public ::testing::TestWithParam<ValuesCase> {};

TEST_P(WriteValuesTable, WritesLabelsAndValueTexts) {
  const ValuesCase& c = GetParam();
  RecordingOutput output;
  WriteValues(output, c.label1, c.label2, c.value1, c.value2, c.digits, c.endLine);
  EXPECT_EQ(output.transcript(), c.written);
}

// Whole numbers are written without decimals, others with the given number of digits. The test for
// whole looks at the exact value, so 0.9999999999999999 becomes "1.00" and not "1". Ties round
// away from zero: 2.5 with no digits gives 3, and 1.25 with one gives 1.3. A negative zero loses
// its sign, but -0.001 keeps it as "-0.00". In the exponent form a positive number has a blank in
// place of the sign, hence two blanks in "Delta =  4.0E+300".
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteValuesTable,
    ::testing::Values(
        ValuesCase{"Delta = ", "", 0.0, 0, 2, false, "Delta = 0"},
        ValuesCase{"Delta = ", "", -0.0, 0, 2, false, "Delta = 0"},
        ValuesCase{"Delta = ", "", 16, 0, 2, false, "Delta = 16"},
        ValuesCase{"Delta = ", "", -7.25, 0, 2, false, "Delta = -7.25"},
        ValuesCase{"x1 = ", " and x2 = ", -2, 0.5, 3, true, "x1 = -2 and x2 = 0.500\n"},
        ValuesCase{"x1 = ", "", 1.5, 7, 2, false, "x1 = 1.50"},
        ValuesCase{"x1 = ", " and x2 = ", 0.0, -0.0, 0, false, "x1 = 0 and x2 = 0"},
        ValuesCase{"x = ", "", 2.5, 0, 0, true, "x = 3\n"},
        ValuesCase{"x = ", "", 1.0, 0, 2, false, "x = 1"},
        ValuesCase{"x = ", "", 0.9999999999999999, 0, 2, false, "x = 1.00"},
        ValuesCase{"x = ", "", -3.0000000000000004, 0, 1, false, "x = -3.0"},
        ValuesCase{"x = ", "", 4503599627370496.0, 0, 7, false, "x = 4503599627370496"},
        ValuesCase{"x = ", "", 4503599627370495.5, 0, 7, false, "x = 4503599627370495.5000000"},
        ValuesCase{"x = ", "", std::numeric_limits<double>::denorm_min(), 0, 7, false,
                   "x = 0.0000000"},
        ValuesCase{"x = ", "", -0.001, 0, 2, false, "x = -0.00"},
        ValuesCase{"x = ", "", -1e300, 0, 2, false, "x = -1.0E+300"},
        ValuesCase{"Delta = ", "", 4e300, 0, 2, false, "Delta =  4.0E+300"},
        ValuesCase{"x = ", "", kInf, 0, 2, false, "x = +Inf"},
        ValuesCase{"x = ", "", std::nan(""), 0, 2, false, "x = Nan"},
        ValuesCase{"", "", 1.25, 0, 1, false, "1.3"}));

struct ComplexCase {
  double re;
  double im;
  std::string written;
};

void PrintTo(const ComplexCase& c, std::ostream* os) { *os << c.written; }

class WriteComplexTable : public ::testing::TestWithParam<ComplexCase> {};

TEST_P(WriteComplexTable, WritesShape) {
  const ComplexCase& c = GetParam();
  RecordingOutput output;
  WriteComplex(output, ComplexValue{c.re, c.im}, 2, false);
  EXPECT_EQ(output.transcript(), c.written);
}

// A part that is exactly zero is left out, and two zeros give "0"; 0.001 is not zero and stays as
// "0.00". The factor is dropped only for exactly 1 or -1: 1.0000001 still gives "1.00i". The sign
// of the imaginary part is written first and its magnitude after it, so minus infinity becomes "-"
// followed by "+Inf" and "i".
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteComplexTable,
    ::testing::Values(ComplexCase{0.0, 0.0, "0"}, ComplexCase{-0.0, -0.0, "0"},
                      ComplexCase{1.5, 0, "1.50"}, ComplexCase{2, 0, "2"}, ComplexCase{0.0, 1, "i"},
                      ComplexCase{-0.0, 1, "i"}, ComplexCase{0.0, -1, "-i"},
                      ComplexCase{-0.0, -1, "-i"}, ComplexCase{0, 2.5, "2.50i"},
                      ComplexCase{0, -2.5, "-2.50i"}, ComplexCase{-0.5, 1, "-0.50 + i"},
                      ComplexCase{-0.5, -1, "-0.50 - i"}, ComplexCase{-1, 1, "-1 + i"},
                      ComplexCase{1, 2, "1 + 2i"}, ComplexCase{1, -1.41421356, "1 - 1.41i"},
                      ComplexCase{-1.5, 0.8660254037844386, "-1.50 + 0.87i"},
                      ComplexCase{3, 1.0000001, "3 + 1.00i"},
                      ComplexCase{0.001, -0.001, "0.00 - 0.00i"}, ComplexCase{0, -0.001, "-0.00i"},
                      ComplexCase{1e300, 1, " 1.0E+300 + i"}, ComplexCase{0, kInf, "+Infi"},
                      ComplexCase{0, -kInf, "-+Infi"}, ComplexCase{1, kInf, "1 + +Infi"},
                      ComplexCase{-kInf, 2, "-Inf + 2i"},
                      ComplexCase{std::nan(""), 2, "Nan + 2i"}));

// The table passes false for the last argument throughout, so this is where true is tried, with
// the same value both ways.
TEST(WriteComplex, EndsTheLineOnlyWhenAsked) {
  RecordingOutput ended;
  WriteComplex(ended, ComplexValue{-1, 2}, 2, true);
  EXPECT_EQ(ended.transcript(), "-1 + 2i\n");
  RecordingOutput open;
  WriteComplex(open, ComplexValue{-1, 2}, 2, false);
  EXPECT_EQ(open.transcript(), "-1 + 2i");
}

}  // namespace
}  // namespace quadratic::numtext
