#include "equation/solution.h"

#include <cmath>

namespace quadratic::equation {
namespace {

// The operations of the solving, each noting whether it went out of range:
// an infinite result from finite operands overflowed, and a NaN was
// invalid (no NaN comes in). The tests are classifications and quiet
// comparisons, which raise no flag of their own.
class CheckedArithmetic {
 public:
  double Multiply(double x, double y) { return Note(x * y, x, y); }
  // A product that Delta is made of also fails when it underflows: zero or
  // a subnormal from operands that are not zero has lost what it was, and
  // the case would be decided on what is left. Roots may be tiny.
  double MultiplyWhole(double x, double y) {
    const double product = Multiply(x, y);
    const bool underflowed =
        (product == 0.0 || std::fpclassify(product) == FP_SUBNORMAL) && x != 0.0 && y != 0.0;
    if (underflowed) failed_ = true;
    return product;
  }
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
  const double twiceA = op.Multiply(2.0, a);
  s.x1 = op.Divide(op.Subtract(-b, root), twiceA);
  s.x2 = op.Divide(op.Add(-b, root), twiceA);
}

// (-b) / (2a) keeps the sign of zero: b = 0 with a > 0 gives -0.
void SolveOneReal(CheckedArithmetic& op, double a, double b, Solution& s) {
  s.x1 = op.Divide(-b, op.Multiply(2.0, a));
}

void SolveTwoComplex(CheckedArithmetic& op, double a, double b, Solution& s) {
  const double twiceA = op.Multiply(2.0, a);
  const double re = op.Divide(-b, twiceA);
  const double im = op.Divide(op.SquareRoot(-s.delta), twiceA);
  s.z1 = numtext::ComplexValue{re, im};
  s.z2 = numtext::ComplexValue{re, -im};
}

}  // namespace

void Solve(const Equation& equation, bool complexRoots, Solution& s) {
  const double a = equation.a.value;
  const double b = equation.b.value;
  const double c = equation.c.value;
  CheckedArithmetic op;
  s.delta = op.Subtract(op.MultiplyWhole(b, b), op.MultiplyWhole(op.MultiplyWhole(4.0, a), c));
  if (op.failed()) {
    s.kind = SolutionCase::kOutOfRange;
    return;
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
}

}  // namespace quadratic::equation
