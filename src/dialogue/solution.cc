#include "dialogue/solution.h"

#include <cmath>

#include "dialogue/screen_texts.h"
#include "numtext/writers.h"

namespace quadratic {
namespace {

// The operations of the solving, each noting whether it went out of range:
// an infinite result from finite operands overflowed, and a NaN was
// invalid (no NaN comes in). The tests are classifications, which raise no
// flag of their own.
class CheckedArithmetic {
 public:
  double Multiply(double x, double y) { return Note(x * y, x, y); }
  double Divide(double x, double y) { return Note(x / y, x, y); }
  double Add(double x, double y) { return Note(x + y, x, y); }
  double Subtract(double x, double y) { return Note(x - y, x, y); }
  double SquareRoot(double x) { return Note(std::sqrt(x), x, x); }

  bool failed() const { return failed_; }

 private:
  double Note(double result, double x, double y) {
    if (std::isnan(result) || (std::isinf(result) && std::isfinite(x) && std::isfinite(y))) {
      failed_ = true;
    }
    return result;
  }

  bool failed_ = false;
};

void SolveTwoReal(CheckedArithmetic& op, double a, double b, Solution& s) {
  const double root = op.SquareRoot(s.delta);
  const double twice_a = op.Multiply(2.0, a);
  s.x1 = op.Divide(op.Subtract(-b, root), twice_a);
  s.x2 = op.Divide(op.Add(-b, root), twice_a);
}

// (-b) / (2a) keeps the sign of zero: b = 0 with a > 0 gives -0.
void SolveOneReal(CheckedArithmetic& op, double a, double b, Solution& s) {
  s.x1 = op.Divide(-b, op.Multiply(2.0, a));
}

void SolveTwoComplex(CheckedArithmetic& op, double a, double b, Solution& s) {
  const double twice_a = op.Multiply(2.0, a);
  const double re = op.Divide(-b, twice_a);
  const double im = op.Divide(op.SquareRoot(-s.delta), twice_a);
  s.z1 = ComplexValue{re, im};
  s.z2 = ComplexValue{re, -im};
}

void WriteLine(TextOutput& output, std::string_view text) {
  output.WriteText(text);
  output.WriteLineEnd();
}

// "Delta = 16: " and the case's heading, which end the row.
void WriteDeltaRow(TextOutput& output, double delta, int fractionDigits, std::string_view heading) {
  WriteValues(output, screen::kDeltaLabel, "", delta, 0.0, fractionDigits, false);
  output.WriteText(screen::kDeltaSeparator);
  WriteLine(output, heading);
}

void WriteComplexRoots(TextOutput& output, const Solution& s, int fractionDigits) {
  output.WriteText(screen::kFirstRootLabel);
  WriteComplex(output, s.z1, fractionDigits, false);
  output.WriteText(screen::kSecondRootLabel);
  WriteComplex(output, s.z2, fractionDigits, true);
}

}  // namespace

Solution Solve(double a, double b, double c, bool complexRoots) {
  CheckedArithmetic op;
  Solution s{};
  s.delta = op.Subtract(op.Multiply(b, b), op.Multiply(op.Multiply(4.0, a), c));
  if (op.failed()) {
    s.kind = SolutionCase::kOutOfRange;
    return s;
  }
  // isgreater and == are quiet comparisons; delta is no NaN here anyway.
  if (std::isgreater(s.delta, 0.0)) {
    s.kind = SolutionCase::kTwoReal;
    SolveTwoReal(op, a, b, s);
  } else if (s.delta == 0.0) {
    s.kind = SolutionCase::kOneReal;
    SolveOneReal(op, a, b, s);
  } else if (complexRoots) {
    s.kind = SolutionCase::kTwoComplex;
    SolveTwoComplex(op, a, b, s);
  } else {
    s.kind = SolutionCase::kNoReal;
  }
  if (op.failed()) s.kind = SolutionCase::kOutOfRange;
  return s;
}

void WriteSolution(TextOutput& output, const Solution& s, int fractionDigits) {
  switch (s.kind) {
    case SolutionCase::kTwoReal:
      WriteDeltaRow(output, s.delta, fractionDigits, screen::kTwoReal);
      WriteValues(output, screen::kFirstRootLabel, screen::kSecondRootLabel, s.x1, s.x2,
                  fractionDigits, true);
      break;
    case SolutionCase::kOneReal:
      WriteDeltaRow(output, s.delta, fractionDigits, screen::kOneReal);
      WriteValues(output, screen::kDoubleRootLabel, "", s.x1, 0.0, fractionDigits, true);
      break;
    case SolutionCase::kTwoComplex:
      WriteDeltaRow(output, s.delta, fractionDigits, screen::kTwoComplex);
      WriteComplexRoots(output, s, fractionDigits);
      break;
    case SolutionCase::kNoReal:
      WriteDeltaRow(output, s.delta, fractionDigits, screen::kNoReal);
      break;
    case SolutionCase::kOutOfRange: WriteLine(output, screen::kOutOfRange); break;
  }
}

}  // namespace quadratic
