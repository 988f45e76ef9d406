#include "equation/exact/exact_solver.h"

#include <cmath>
#include <optional>

#include "equation/exact/approximation.h"
#include "equation/exact/double_double.h"
#include "equation/exact/rounding.h"
#include "equation/exact/scaled.h"
#include "equation/textbook.h"

namespace quadratic::equation::exact {
namespace {

// A coefficient's exact value: the decimal its text stands for, or zero
// when its binary64 is zero.
Scaled ExactCoefficient(const Coefficient& coefficient) {
  if (coefficient.value == 0) return Scaled{};
  const numtext::DecimalText& decimal = coefficient.decimal;
  const std::string_view text = coefficient.text;
  BigInteger n = BigInteger::FromDigits(decimal.integerDigits.In(text));
  n.MultiplyByPowerOfTen(decimal.fractionDigits.length);
  n += BigInteger::FromDigits(decimal.fractionDigits.In(text));
  if (decimal.negative) n.Negate();
  return Scaled{n, 0, static_cast<std::int32_t>(decimal.exponent - decimal.fractionDigits.length)};
}

Approximation ApproximateCoefficient(const Coefficient& coefficient) {
  if (coefficient.value == 0) return Approximation{};
  return FromDecimal(coefficient.text, coefficient.decimal, coefficient.value);
}

Scaled Integer(std::int64_t value) { return Scaled{BigInteger(value), 0, 0}; }

// The equation's exact numbers, formed only where an approximation could
// not decide, in the frames of those rare calls: they take some kilobytes.
struct ExactEquation {
  explicit ExactEquation(const Equation& equation)
      : a(ExactCoefficient(equation.a)),
        b(ExactCoefficient(equation.b)),
        c(ExactCoefficient(equation.c)),
        delta(b * b - Integer(4) * a * c) {}
  Scaled a, b, c;
  Scaled delta;  // b^2 - 4ac
};

// A value known exactly as an exact number.
class ExactNumber final : public ExactValue {
 public:
  explicit ExactNumber(Scaled value) : value_(std::move(value)) {}
  int Sign() const override { return value_.Sign(); }
  int CompareWith(const Scaled& t) const override { return Compare(value_, t); }

 private:
  Scaled value_;
};

// numerator / denominator.
class Quotient final : public ExactValue {
 public:
  Quotient(Scaled numerator, Scaled denominator)
      : numerator_(std::move(numerator)), denominator_(std::move(denominator)) {}
  int Sign() const override { return numerator_.Sign() * denominator_.Sign(); }
  int CompareWith(const Scaled& t) const override {
    return (numerator_ - t * denominator_).Sign() * denominator_.Sign();
  }

 private:
  Scaled numerator_;
  Scaled denominator_;
};

// The lower or the upper root of a t^2 + b t + c, of a positive
// discriminant. With g(t) = sign(a) f(t) = sign((t - lower)(t - upper)),
// and the vertex h = -b / 2a between the roots: left of h, t is below the
// lower root where g > 0; right of it, above the upper root where g > 0.
class QuadraticRoot final : public ExactValue {
 public:
  enum class Which { kLower, kUpper };
  QuadraticRoot(const ExactEquation& e, Which which) : e_(e), which_(which) {}

  int Sign() const override { return CompareWith(Scaled{}); }

  int CompareWith(const Scaled& t) const override {
    const int signOfA = e_.a.Sign();
    const int g = signOfA * (e_.a * t * t + e_.b * t + e_.c).Sign();
    const int side = signOfA * (Integer(2) * e_.a * t + e_.b).Sign();  // t against h
    if (which_ == Which::kLower) return side <= 0 ? g : -1;
    return side >= 0 ? -g : 1;
  }

 private:
  const ExactEquation& e_;
  Which which_;
};

// sign * sqrt(-delta) / (2 |a|), for a negative delta: compared with t of
// the same sign through the squares, 4 a^2 t^2 against -delta.
class ImaginaryPart final : public ExactValue {
 public:
  ImaginaryPart(const ExactEquation& e, int sign) : e_(e), sign_(sign) {}

  int Sign() const override { return sign_; }

  int CompareWith(const Scaled& t) const override {
    const Scaled magnitude = sign_ > 0 ? t : -t;  // |value| against this
    if (magnitude.Sign() <= 0) return sign_;
    const Scaled twiceAT = Integer(2) * e_.a * magnitude;
    return sign_ * (-(e_.delta + twiceAT * twiceAT)).Sign();
  }

 private:
  const ExactEquation& e_;
  int sign_;
};

// Which of the equation's values is rounded.
enum class Value { kDelta, kLowerRoot, kUpperRoot, kVertex, kVertexHeight, kImaginaryPart };

// The value rounded by exact comparisons, starting from its approximation.
// Out of line: its exact numbers take some kilobytes of stack, which the
// usual equation, decided by its approximations, then does without.
[[gnu::noinline]] Rounded RoundByComparison(const Equation& equation, Value value,
                                            const Approximation& approximation) {
  const ExactEquation e(equation);
  const numtext::DecimalForm formGuess = approximation.IsZero()
                                             ? numtext::DecimalForm{10000000000000000u, 0, false}
                                             : GuessDecimalForm(approximation);
  const double guess = Guess(approximation);
  switch (value) {
    case Value::kDelta: return RoundExactly(ExactNumber(e.delta), guess, formGuess);
    case Value::kLowerRoot:
      return RoundExactly(QuadraticRoot(e, QuadraticRoot::Which::kLower), guess, formGuess);
    case Value::kUpperRoot:
      return RoundExactly(QuadraticRoot(e, QuadraticRoot::Which::kUpper), guess, formGuess);
    case Value::kVertex: return RoundExactly(Quotient(-e.b, Integer(2) * e.a), guess, formGuess);
    case Value::kVertexHeight:
      return RoundExactly(Quotient(-e.delta, Integer(4) * e.a), guess, formGuess);
    case Value::kImaginaryPart: break;
  }
  return RoundExactly(ImaginaryPart(e, e.a.Sign()), guess, formGuess);
}

[[gnu::noinline]] int ExactDeltaSign(const Equation& equation) {
  return ExactEquation(equation).delta.Sign();
}

// The binary64 nearest to a value: proven from its approximation where the
// error bound allows, else found by exact comparisons, which are counted.
Rounded NearestOf(const Equation& equation, Value value, const Approximation& approximation,
                  int& byComparison) {
  if (const std::optional<double> proven = ProvenNearestBinary64(approximation)) {
    return Rounded{*proven, std::nullopt};
  }
  ++byComparison;
  return RoundByComparison(equation, value, approximation);
}

// An exact zero takes the sign that the textbook's division gives it.
double WithZeroSign(double value, bool negativeZero) {
  return value == 0 ? std::copysign(0.0, negativeZero ? -1.0 : 1.0) : value;
}

class EquationSolver {
 public:
  EquationSolver(const Equation& equation, bool complexRoots, Solution& solution)
      : equation_(equation),
        a_(ApproximateCoefficient(equation.a)),
        b_(ApproximateCoefficient(equation.b)),
        c_(ApproximateCoefficient(equation.c)),
        complexRoots_(complexRoots),
        s_(solution) {}

  // How many values exact comparisons decided.
  int byComparison() const { return byComparison_; }

  void Solve() {
    delta_ = b_ * b_ - TimesPowerOfTwo(a_ * c_, 2);
    const std::optional<int> proven = ProvenSign(delta_);
    if (!proven) ++byComparison_;
    const int sign = proven ? *proven : ExactDeltaSign(equation_);
    const Rounded delta = Nearest(Value::kDelta, delta_);
    s_.delta = delta.nearest;
    s_.lost.delta = delta.lost;
    if (sign > 0) {
      s_.kind = SolutionCase::kTwoReal;
      SolveTwoReal();
    } else if (sign == 0) {
      s_.kind = SolutionCase::kOneReal;
      SolveOneReal();
    } else if (complexRoots_) {
      s_.kind = SolutionCase::kTwoComplex;
      SolveTwoComplex();
    } else {
      s_.kind = SolutionCase::kNoReal;
    }
  }

 private:
  // q = -(b + sign(b) sqrt(delta)) / 2 adds numbers of one sign, so that
  // q / a and c / q are both accurate: they are x1 and x2, in an order
  // that b's sign gives.
  void SolveTwoReal() {
    const Approximation root = SquareRoot(delta_);
    const bool bNegative = b_.Sign() < 0;
    const Approximation q = TimesPowerOfTwo(-(b_ + (bNegative ? -root : root)), -1);
    const Approximation byQ = q / a_;
    const Approximation intoQ = c_ / q;
    // x1 carries -sqrt(delta): the lower root for a > 0, the upper for a < 0.
    const bool aPositive = a_.Sign() > 0;
    const Rounded x1 =
        Nearest(aPositive ? Value::kLowerRoot : Value::kUpperRoot, bNegative ? intoQ : byQ);
    const Rounded x2 =
        Nearest(aPositive ? Value::kUpperRoot : Value::kLowerRoot, bNegative ? byQ : intoQ);
    const bool aNegative = std::signbit(equation_.a.value);
    s_.x1 = WithZeroSign(x1.nearest, aNegative);
    s_.x2 = WithZeroSign(x2.nearest, aNegative);
    s_.lost.x1 = x1.lost;
    s_.lost.x2 = x2.lost;
  }

  // -b / (2a), the double root and the complex roots' real part.
  Rounded Vertex() {
    Rounded vertex = Nearest(Value::kVertex, -b_ / TimesPowerOfTwo(a_, 1));
    const bool negativeZero = !std::signbit(equation_.b.value) != std::signbit(equation_.a.value);
    vertex.nearest = WithZeroSign(vertex.nearest, negativeZero);
    return vertex;
  }

  void SolveOneReal() {
    const Rounded x = Vertex();
    s_.x1 = x.nearest;
    s_.lost.x1 = x.lost;
  }

  // z1 carries +sqrt(-delta) / (2a): its imaginary part is negative for a < 0.
  void SolveTwoComplex() {
    const Rounded re = Vertex();
    const Rounded im = Nearest(Value::kImaginaryPart, SquareRoot(-delta_) / TimesPowerOfTwo(a_, 1));
    s_.z1 = numtext::ComplexValue{re.nearest, im.nearest};
    s_.z2 = numtext::ComplexValue{re.nearest, -im.nearest};
    s_.lost.re = re.lost;
    s_.lost.im = im.lost;
  }

  Rounded Nearest(Value value, const Approximation& approximation) {
    return NearestOf(equation_, value, approximation, byComparison_);
  }

  const Equation& equation_;
  Approximation a_, b_, c_;
  bool complexRoots_;
  Solution& s_;
  Approximation delta_;
  int byComparison_ = 0;
};

// The usual equation: coefficients whose binary64 values are their
// decimals exactly, and of magnitudes between 2^-400 and 2^400 (or zero),
// so that no double-double value of the solving comes near the ends of the
// range. Delta is then within 3 u^2 of its double-double (its products are
// exact), and exactly zero when that is; every root, a few double-double
// operations on from exact operands, within 32 u^2 (u = 2^-53). Each bound
// proves almost every binary64 nearest to a value; where one does not,
// nothing is written and the general solving decides.
class QuickSolver {
 public:
  static constexpr double kDeltaError = 0x1p-102;  // above 3 u^2
  static constexpr double kRootError = 0x1p-100;   // above 32 u^2

  QuickSolver(const Equation& equation, bool complexRoots)
      : a_(equation.a.value),
        b_(equation.b.value),
        c_(equation.c.value),
        complexRoots_(complexRoots) {}

  static bool Applies(const Equation& equation) {
    return Fits(equation.a) && Fits(equation.b) && Fits(equation.c);
  }

  // False, with `solution` untouched, when a bound does not prove a value.
  bool Solve(Solution& solution) const {
    const Pair ac = TwoProduct(a_, c_);
    const Pair delta = Add(TwoProduct(b_, b_), Pair{-4 * ac.hi, -4 * ac.lo});
    Values v;
    if (delta.hi == 0) {
      v.kind = SolutionCase::kOneReal;
      v.delta = 0;
      if (!Vertex(v.x1)) return false;
    } else {
      const std::optional<double> nearest = ProvenNearest(delta, kDeltaError);
      if (!nearest) return false;
      v.delta = *nearest;
      if (delta.hi > 0) {
        v.kind = SolutionCase::kTwoReal;
        if (!TwoReal(delta, v)) return false;
      } else if (complexRoots_) {
        v.kind = SolutionCase::kTwoComplex;
        if (!TwoComplex(delta, v)) return false;
      } else {
        v.kind = SolutionCase::kNoReal;
      }
    }
    v.WriteTo(solution);
    return true;
  }

 private:
  // The solving's values, kept apart from the solution until all are
  // proven; x1 and x2 are the complex roots' parts in that case.
  struct Values {
    SolutionCase kind;
    double delta = 0, x1 = 0, x2 = 0;

    void WriteTo(Solution& s) const {
      s.kind = kind;
      s.delta = delta;
      if (kind == SolutionCase::kTwoComplex) {
        s.z1 = numtext::ComplexValue{x1, x2};
        s.z2 = numtext::ComplexValue{x1, -x2};
      } else {
        s.x1 = x1;
        s.x2 = x2;
      }
      s.lost = LostValues{};
    }
  };

  static bool Fits(const Coefficient& c) {
    const double magnitude = std::fabs(c.value);
    return IsTheDecimal(c.value, c.decimal) &&
           (magnitude == 0 || (magnitude >= 0x1p-400 && magnitude <= 0x1p400));
  }

  static bool Nearest(Pair value, double& nearest) {
    if (value.hi == 0) {
      nearest = 0;
      return true;
    }
    const std::optional<double> proven = ProvenNearest(value, kRootError);
    if (proven) nearest = *proven;
    return proven.has_value();
  }

  // -b / (2a), its zero signed as the textbook's division signs it.
  bool Vertex(double& x) const {
    if (!Nearest(Divide(Pair{-b_, 0}, 2 * a_), x)) return false;
    x = WithZeroSign(x, !std::signbit(b_) != std::signbit(a_));
    return true;
  }

  bool TwoReal(Pair delta, Values& v) const {
    const Pair root = exact::SquareRoot(delta);
    const bool bNegative = b_ < 0;
    const Pair sum = Add(Pair{b_, 0}, bNegative ? Pair{-root.hi, -root.lo} : root);
    const Pair q{-sum.hi / 2, -sum.lo / 2};
    double byQ = 0;
    double intoQ = 0;
    if (!Nearest(Divide(q, a_), byQ) || !Nearest(Divide(Pair{c_, 0}, q), intoQ)) {
      return false;
    }
    const bool aNegative = std::signbit(a_);
    v.x1 = WithZeroSign(bNegative ? intoQ : byQ, aNegative);
    v.x2 = WithZeroSign(bNegative ? byQ : intoQ, aNegative);
    return true;
  }

  // The real part in x1, the imaginary part of z1 in x2.
  bool TwoComplex(Pair delta, Values& v) const {
    return Vertex(v.x1) &&
           Nearest(Divide(exact::SquareRoot(Pair{-delta.hi, -delta.lo}), 2 * a_), v.x2);
  }

  double a_, b_, c_;
  bool complexRoots_;
};

bool AnyInfinite(const Equation& equation) {
  return std::isinf(equation.a.value) || std::isinf(equation.b.value) ||
         std::isinf(equation.c.value);
}

}  // namespace

Vertex VertexExactly(const Equation& equation) {
  const Approximation a = ApproximateCoefficient(equation.a);
  const Approximation b = ApproximateCoefficient(equation.b);
  const Approximation c = ApproximateCoefficient(equation.c);
  const Approximation delta = b * b - TimesPowerOfTwo(a * c, 2);
  int byComparison = 0;
  const Rounded x = NearestOf(equation, Value::kVertex, -b / TimesPowerOfTwo(a, 1), byComparison);
  const Rounded y =
      NearestOf(equation, Value::kVertexHeight, -delta / TimesPowerOfTwo(a, 2), byComparison);
  return Vertex{x.nearest, y.nearest};
}

int SolveExactly(const Equation& equation, bool complexRoots, Solution& solution) {
  if (QuickSolver::Applies(equation) && QuickSolver(equation, complexRoots).Solve(solution)) {
    return 0;
  }
  solution.lost = LostValues{};
  if (AnyInfinite(equation)) {
    SolveByFormula(equation, complexRoots, solution);
    return 0;
  }
  EquationSolver solver(equation, complexRoots, solution);
  solver.Solve();
  return solver.byComparison();
}

}  // namespace quadratic::equation::exact
