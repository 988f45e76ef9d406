#include "equation/exact/exact_solver.h"

#include <cmath>
#include <optional>

#include "equation/exact/approximation.h"
#include "equation/exact/rounding.h"
#include "equation/exact/scaled.h"
#include "equation/textbook.h"

namespace quadratic::equation::exact {
namespace {

// A coefficient's exact value: the decimal its text stands for, or zero
// when its binary64 is zero. The exact integers are formed only when a
// value needs them.
class ExactCoefficient {
 public:
  explicit ExactCoefficient(const Coefficient& coefficient)
      : coefficient_(coefficient), zero_(coefficient.value == 0) {
    if (!zero_) {
      approximation_ = FromDecimal(coefficient.text, coefficient.decimal);
      if (coefficient.decimal.negative) approximation_ = -approximation_;
    }
  }

  const Approximation& approximation() const { return approximation_; }
  double binary64() const { return coefficient_.value; }

  const Scaled& Exact() const {
    if (!exact_) exact_ = zero_ ? Scaled{} : ExactDecimal();
    return *exact_;
  }

 private:
  Scaled ExactDecimal() const {
    const numtext::DecimalText& decimal = coefficient_.decimal;
    const std::string_view text = coefficient_.text;
    BigInteger n = BigInteger::FromDigits(decimal.integerDigits.In(text));
    n.MultiplyByPowerOfTen(decimal.fractionDigits.length);
    n += BigInteger::FromDigits(decimal.fractionDigits.In(text));
    if (decimal.negative) n.Negate();
    return Scaled{n, 0,
                  static_cast<std::int32_t>(decimal.exponent - decimal.fractionDigits.length)};
  }

  const Coefficient& coefficient_;
  bool zero_;
  Approximation approximation_;
  mutable std::optional<Scaled> exact_;
};

Scaled Integer(std::int64_t value) { return Scaled{BigInteger(value), 0, 0}; }

// b^2 - 4ac.
Scaled ExactDelta(const ExactCoefficient& a, const ExactCoefficient& b, const ExactCoefficient& c) {
  return b.Exact() * b.Exact() - Integer(4) * a.Exact() * c.Exact();
}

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
  QuadraticRoot(const ExactCoefficient& a, const ExactCoefficient& b, const ExactCoefficient& c,
                Which which)
      : a_(a), b_(b), c_(c), which_(which) {}

  int Sign() const override { return CompareWith(Scaled{}); }

  int CompareWith(const Scaled& t) const override {
    const int signOfA = a_.Exact().Sign();
    const int g = signOfA * (a_.Exact() * t * t + b_.Exact() * t + c_.Exact()).Sign();
    const int side = signOfA * (Integer(2) * a_.Exact() * t + b_.Exact()).Sign();  // t vs h
    if (which_ == Which::kLower) return side <= 0 ? g : -1;
    return side >= 0 ? -g : 1;
  }

 private:
  const ExactCoefficient& a_;
  const ExactCoefficient& b_;
  const ExactCoefficient& c_;
  Which which_;
};

// sign * sqrt(-delta) / (2 |a|), for a negative delta: compared with t of
// the same sign through the squares, 4 a^2 t^2 against -delta.
class ImaginaryPart final : public ExactValue {
 public:
  ImaginaryPart(Scaled delta, const ExactCoefficient& a, int sign)
      : delta_(std::move(delta)), a_(a), sign_(sign) {}

  int Sign() const override { return sign_; }

  int CompareWith(const Scaled& t) const override {
    const Scaled magnitude = sign_ > 0 ? t : -t;  // |value| against this
    if (magnitude.Sign() <= 0) return sign_;
    const Scaled twiceAT = Integer(2) * a_.Exact() * magnitude;
    return sign_ * (-(delta_ + twiceAT * twiceAT)).Sign();
  }

 private:
  Scaled delta_;
  const ExactCoefficient& a_;
  int sign_;
};

// The binary64 nearest to a value: proven from its approximation where the
// error bound allows, else found by exact comparisons.
template <typename MakeExact>
Rounded Nearest(const Approximation& approximation, MakeExact makeExact) {
  if (const std::optional<double> proven = ProvenNearestBinary64(approximation)) {
    return Rounded{*proven, std::nullopt};
  }
  const numtext::DecimalForm formGuess = approximation.IsZero()
                                             ? numtext::DecimalForm{10000000000000000u, 0, false}
                                             : GuessDecimalForm(approximation);
  return RoundExactly(makeExact(), Guess(approximation), formGuess);
}

// An exact zero takes the sign that the textbook's division gives it.
double WithZeroSign(double value, bool negativeZero) {
  return value == 0 ? std::copysign(0.0, negativeZero ? -1.0 : 1.0) : value;
}

class EquationSolver {
 public:
  EquationSolver(const Equation& equation, bool complexRoots, Solution& solution)
      : a_(equation.a), b_(equation.b), c_(equation.c), complexRoots_(complexRoots), s_(solution) {}

  void Solve() {
    const Approximation& a = a_.approximation();
    const Approximation& b = b_.approximation();
    const Approximation& c = c_.approximation();
    delta_ = b * b - FromUnsigned(4) * a * c;
    const int sign = DeltaSign();
    const Rounded delta = Nearest(delta_, [this] { return ExactNumber(ExactDeltaValue()); });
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
  int DeltaSign() {
    if (const std::optional<int> sign = ProvenSign(delta_)) return *sign;
    return ExactDeltaValue().Sign();
  }

  const Scaled& ExactDeltaValue() {
    if (!exactDelta_) exactDelta_ = ExactDelta(a_, b_, c_);
    return *exactDelta_;
  }

  // q = -(b + sign(b) sqrt(delta)) / 2 adds numbers of one sign, so that
  // q / a and c / q are both accurate: they are x1 and x2, in an order
  // that b's sign gives.
  void SolveTwoReal() {
    const Approximation& a = a_.approximation();
    const Approximation& b = b_.approximation();
    const Approximation root = SquareRoot(delta_);
    const bool bNegative = b.Sign() < 0;
    const Approximation q = TimesPowerOfTwo(-(b + (bNegative ? -root : root)), -1);
    const Approximation byQ = q / a;
    const Approximation intoQ = c_.approximation() / q;
    // x1 carries -sqrt(delta): the lower root for a > 0, the upper for a < 0.
    const bool aPositive = a.Sign() > 0;
    const auto x1Which = aPositive ? QuadraticRoot::Which::kLower : QuadraticRoot::Which::kUpper;
    const auto x2Which = aPositive ? QuadraticRoot::Which::kUpper : QuadraticRoot::Which::kLower;
    const Rounded x1 = Root(bNegative ? intoQ : byQ, x1Which);
    const Rounded x2 = Root(bNegative ? byQ : intoQ, x2Which);
    const bool aNegativeZero = std::signbit(a_.binary64());
    s_.x1 = WithZeroSign(x1.nearest, aNegativeZero);
    s_.x2 = WithZeroSign(x2.nearest, aNegativeZero);
    s_.lost.x1 = x1.lost;
    s_.lost.x2 = x2.lost;
  }

  Rounded Root(const Approximation& approximation, QuadraticRoot::Which which) {
    return Nearest(approximation, [&] { return QuadraticRoot(a_, b_, c_, which); });
  }

  // -b / (2a), the double root and the complex roots' real part.
  Rounded Vertex() {
    const Approximation x = -b_.approximation() / TimesPowerOfTwo(a_.approximation(), 1);
    Rounded vertex = Nearest(x, [this] { return Quotient(-b_.Exact(), Integer(2) * a_.Exact()); });
    const bool negativeZero = !std::signbit(b_.binary64()) != std::signbit(a_.binary64());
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
    const Approximation& a = a_.approximation();
    const Approximation imaginary = SquareRoot(-delta_) / TimesPowerOfTwo(a, 1);
    const Rounded im =
        Nearest(imaginary, [&] { return ImaginaryPart(ExactDeltaValue(), a_, a.Sign()); });
    s_.z1 = numtext::ComplexValue{re.nearest, im.nearest};
    s_.z2 = numtext::ComplexValue{re.nearest, -im.nearest};
    s_.lost.re = re.lost;
    s_.lost.im = im.lost;
  }

  ExactCoefficient a_;
  ExactCoefficient b_;
  ExactCoefficient c_;
  bool complexRoots_;
  Solution& s_;
  Approximation delta_;
  std::optional<Scaled> exactDelta_;
};

bool AnyInfinite(const Equation& equation) {
  return std::isinf(equation.a.value) || std::isinf(equation.b.value) ||
         std::isinf(equation.c.value);
}

}  // namespace

void SolveExactly(const Equation& equation, bool complexRoots, Solution& solution) {
  solution.lost = LostValues{};
  if (AnyInfinite(equation)) return SolveByFormula(equation, complexRoots, solution);
  EquationSolver(equation, complexRoots, solution).Solve();
}

}  // namespace quadratic::equation::exact
