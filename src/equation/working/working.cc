#include "equation/working/working.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "equation/exact/exact_solver.h"
#include "equation/working/equation_line.h"
#include "equation/working/exact_numbers.h"
#include "equation/working/number_expressions.h"
#include "equation/working/root_forms.h"
#include "equation/working/shown_values.h"

namespace quadratic::equation::working {
namespace {

constexpr std::string_view kBar = " / ";
// Room for the lines of most workings, made once.
constexpr std::size_t kUsualLines = 16;

Chain Line(Expression start) { return Chain{std::move(start), {}}; }

// A line whose steps are still to come, with room for those of most lines.
Chain StepsFrom(Expression start) {
  constexpr std::size_t kUsualSteps = 6;
  Chain chain{std::move(start), {}};
  chain.steps.reserve(kUsualSteps);
  return chain;
}

Step Equals(Expression e) { return Step{Relation::kEquals, std::move(e)}; }

Expression Magnitude(const Decimal& a) {
  Expression e;
  return e.AddNumber(MagnitudeText(a));
}

Expression SquareRootOf(const Expression& operand) {
  Expression e;
  return e << Symbol::kRoot << operand << Symbol::kRootEnd;
}

// √6.25, or √(−16) for a negative radicand.
Expression SquareRootOf(bool negative, const Expression& magnitude) {
  if (!negative) return SquareRootOf(magnitude);
  Expression e;
  return e << Symbol::kRootOpen << Symbol::kMinus << magnitude << Symbol::kRootClose;
}

Expression RootOfDelta() { return SquareRootOf(Expression("Delta")); }

Expression DeltaFormula() {
  Expression e("b");
  return e << Symbol::kSquared << " " << Symbol::kMinus << " 4ac";
}

// ---- The case.

int DeltaSignOf(SolutionCase kind) {
  switch (kind) {
    case SolutionCase::kTwoReal: return 1;
    case SolutionCase::kOneReal: return 0;
    case SolutionCase::kTwoComplex:
    case SolutionCase::kNoReal:
    case SolutionCase::kOutOfRange: break;
  }
  return -1;
}

Chain CaseLine(int deltaSign, bool complexRoots) {
  Expression e;
  if (deltaSign > 0) {
    e << "Delta > 0: two real roots, x1 with " << Symbol::kMinus << RootOfDelta()
      << " and x2 with +" << RootOfDelta();
  } else if (deltaSign == 0) {
    e << "Delta = 0: one real root, a double root, as " << RootOfDelta() << " = 0";
  } else if (complexRoots) {
    Expression minusDelta;
    minusDelta << Symbol::kMinus << "Delta";
    e << "Delta < 0: two complex roots, as " << RootOfDelta() << " = i" << Symbol::kBeforeRoot
      << Symbol::kRootOpen << minusDelta << Symbol::kRootClose;
  } else {
    e << "Delta < 0: no real roots, as " << RootOfDelta() << " is not a real number";
  }
  return Line(std::move(e));
}

int LongestNumber(const std::vector<Chain>& lines) {
  int longest = 0;
  for (const Chain& chain : lines) {
    longest = std::max(longest, chain.start.longestNumber());
    for (const Step& step : chain.steps) {
      longest = std::max(longest, step.expression.longestNumber());
    }
  }
  return longest;
}

// ---- The exact working.

class ExactWorking {
 public:
  ExactWorking(const TypedEquation& typed, const Solution& exact, bool complexRoots, int digits)
      : e_(typed),
        terms_(DeltaOf(typed)),
        exact_(exact),
        complexRoots_(complexRoots),
        digits_(digits) {}

  const DeltaTerms& terms() const { return terms_; }

  // The lines from Delta on, and the difference line after the roots;
  // nothing when an exact form would need a number of more than
  // kMaxExactDigits digits.
  std::optional<std::vector<Chain>> Lines(std::optional<Chain> difference) {
    lines_.reserve(kUsualLines);
    lines_.push_back(DeltaChain());
    const int deltaSign = terms_.delta.Sign();
    lines_.push_back(CaseLine(deltaSign, complexRoots_));
    if (deltaSign == 0) {
      DoubleRoot();
    } else if ((deltaSign > 0 || complexRoots_) && !TwoRoots()) {
      return std::nullopt;
    }
    if (difference) lines_.push_back(std::move(*difference));
    if (factored_) lines_.push_back(std::move(*factored_));
    VertexLines();
    if (check_) {
      lines_.push_back(std::move(check_->first));
      lines_.push_back(std::move(check_->second));
    }
    if (LongestNumber(lines_) > kMaxExactDigits) return std::nullopt;
    return std::move(lines_);
  }

 private:
  Chain DeltaChain() const {
    Chain chain = StepsFrom(Expression("Delta"));
    chain.steps.push_back(Equals(DeltaFormula()));
    Expression values = Operand(e_.b);
    values << Symbol::kSquared << " " << Symbol::kMinus << " 4" << Symbol::kTimes << Operand(e_.a)
           << Symbol::kTimes << Operand(e_.c);
    chain.steps.push_back(Equals(std::move(values)));
    if (!terms_.bSquared.IsZero() && !terms_.fourAC.IsZero()) {
      Expression sum = Magnitude(terms_.bSquared);
      if (terms_.fourAC.Sign() > 0) {
        sum << " " << Symbol::kMinus << " ";
      } else {
        sum << " + ";
      }
      chain.steps.push_back(Equals(sum << Magnitude(terms_.fourAC)));
    }
    chain.steps.push_back(Equals(SignedNumber(terms_.delta)));
    return chain;
  }

  static Expression Formula() {
    Expression e("(");
    return e << Symbol::kMinus << "b " << Symbol::kPlusMinus << " " << RootOfDelta() << ")" << kBar
             << "(2a)";
  }

  // (top ± root) / denominator.
  static Expression WithValues(const Expression& top, const Expression& root,
                               const Expression& denominator) {
    Expression e("(");
    return e << top << " " << Symbol::kPlusMinus << " " << root << ")" << kBar << denominator;
  }

  // False when the formula's whole numbers are too long to show.
  bool TwoRoots() {
    const std::optional<RootForms> forms = RootFormsOf(e_, terms_.delta, kMaxExactDigits);
    if (!forms) return false;
    const RootForms& f = *forms;
    Chain chain = StepsFrom(Expression("x"));
    chain.steps.push_back(Equals(Formula()));
    chain.steps.push_back(
        Equals(WithValues(SignedNumber(f.minusB),
                          SquareRootOf(f.imaginary, Magnitude(terms_.delta)), Operand(f.twoA))));
    if (f.IsRational()) {
      TwoRationalRoots(f, std::move(chain));
      return true;
    }
    if (f.scale > 0) {
      Expression d0;
      d0.AddNumber(f.d0.DecimalText());
      chain.steps.push_back(
          Equals(WithValues(SignedNumber(f.p0), SquareRootOf(f.imaginary, d0), Operand(f.r0))));
    }
    const BigInteger& s = f.root.outside;
    if (f.imaginary || !(s == BigInteger(1))) {
      chain.steps.push_back(
          Equals(RootForm({f.p0, s, f.root.inside, f.r0, f.imaginary}, Between::kPlusMinus, kBar)));
    }
    if (!(f.p == f.p0 && f.q == s && f.r == f.r0)) {
      chain.steps.push_back(
          Equals(RootForm({f.p, f.q, f.root.inside, f.r, f.imaginary}, Between::kPlusMinus, kBar)));
    }
    lines_.push_back(std::move(chain));
    lines_.push_back(Line(f.imaginary ? ComplexValues(f) : SurdValues()));
    check_ = CheckLines(Reduced(f.p * BigInteger(2), f.r), SurdProduct(f), false);
    return true;
  }

  Expression SurdValues() const {
    return NamedValues(Relation::kApproximately, ShownText(exact_.x1, exact_.lost.x1, digits_),
                       Relation::kApproximately, ShownText(exact_.x2, exact_.lost.x2, digits_));
  }

  // Exact where both parts are shown exactly: only rational parts can be.
  Expression ComplexValues(const RootForms& f) const {
    const auto text = [this](const numtext::ComplexValue& z) {
      return ShownComplexText(z, exact_.lost, digits_);
    };
    const auto relation = [&](const numtext::ComplexValue& z, int imaginarySign) {
      if (!(f.root.inside == BigInteger(1))) return Relation::kApproximately;
      BigInteger im = f.q;
      if (imaginarySign < 0) im.Negate();
      const bool exact =
          ShowsExactly(ShownText(z.re, exact_.lost.re, digits_), Reduced(f.p, f.r)) &&
          ShowsExactly(ShownText(z.im, exact_.lost.im, digits_), Reduced(im, f.r));
      return exact ? Relation::kEquals : Relation::kApproximately;
    };
    return NamedValues(relation(exact_.z1, f.firstSign), text(exact_.z1),
                       relation(exact_.z2, -f.firstSign), text(exact_.z2));
  }

  // (p + q√m)(p − q√m) / r^2 = (p^2 − q^2 m) / r^2; with i, p^2 + q^2 m.
  static Fraction SurdProduct(const RootForms& f) {
    BigInteger squares = f.q * f.q * f.root.inside;
    if (!f.imaginary) squares.Negate();
    return Reduced(f.p * f.p + squares, f.r * f.r);
  }

  void TwoRationalRoots(const RootForms& f, Chain chain) {
    const Decimal root{f.root.outside, -f.scale};
    chain.steps.push_back(
        Equals(WithValues(SignedNumber(f.minusB), Magnitude(root), Operand(f.twoA))));
    lines_.push_back(std::move(chain));
    const Fraction x1 = FirstRoot(f);
    const Fraction x2 = SecondRoot(f);
    lines_.push_back(RationalRootChain("x1", f, root, -1, x1, exact_.x1, exact_.lost.x1));
    lines_.push_back(RationalRootChain("x2", f, root, 1, x2, exact_.x2, exact_.lost.x2));
    factored_ = FactoredLine(x1, x2, false);
    check_ = CheckLines(x1 + x2, x1 * x2, false);
  }

  // "x1 = (5 − 3) / 4 = 2 / 4 = 1/2 = 0.50".
  Chain RationalRootChain(std::string_view name, const RootForms& f, const Decimal& root, int sign,
                          const Fraction& value, double shown,
                          const std::optional<numtext::DecimalForm>& lost) const {
    Chain chain = StepsFrom(Expression(name));
    Expression withRoot("(");
    withRoot << SignedNumber(f.minusB) << " ";
    if (sign < 0) {
      withRoot << Symbol::kMinus;
    } else {
      withRoot << "+";
    }
    withRoot << " " << Magnitude(root) << ")" << kBar << Operand(f.twoA);
    chain.steps.push_back(Equals(std::move(withRoot)));
    const Decimal numerator = sign < 0 ? f.minusB - root : f.minusB + root;
    AddQuotientSteps(chain, numerator, f.twoA, value);
    AddShownStep(chain, value, ShownText(shown, lost, digits_));
    return chain;
  }

  // "= 2 / 4 = 1/2": the quotient of decimals, left out where it is over 1
  // or in lowest terms already, then the lowest terms.
  static void AddQuotientSteps(Chain& chain, const Decimal& numerator, const Decimal& denominator,
                               const Fraction& value) {
    const bool lowestAlready = FractionDigits(numerator) == 0 && FractionDigits(denominator) == 0 &&
                               Equals(denominator, value.denominator, BigInteger(1));
    if (!lowestAlready && !Equals(denominator, BigInteger(1), BigInteger(1))) {
      Expression quotient = SignedNumber(numerator);
      chain.steps.push_back(Equals(quotient << kBar << Operand(denominator)));
    }
    chain.steps.push_back(Equals(FractionNumber(value)));
  }

  // The shown value, unless its text is the exact one.
  static void AddShownStep(Chain& chain, const Fraction& value, const std::string& text) {
    if (text == TextOf(FractionNumber(value), Charset::kAscii)) return;
    const Relation relation =
        ShowsExactly(text, value) ? Relation::kEquals : Relation::kApproximately;
    chain.steps.push_back(Step{relation, ShownExpression(text)});
  }

  void DoubleRoot() {
    const Decimal minusB = -e_.b;
    const Decimal twoA = Times(2, e_.a);
    const Fraction x = FractionOf(minusB) / FractionOf(twoA);
    Chain chain = StepsFrom(Expression("x"));
    Expression formula;
    formula << Symbol::kMinus << "b" << kBar << "(2a)";
    chain.steps.push_back(Equals(std::move(formula)));
    Expression values = SignedNumber(minusB);
    chain.steps.push_back(Equals(values << kBar << Operand(twoA)));
    const bool lowestAlready = FractionDigits(minusB) == 0 && FractionDigits(twoA) == 0 &&
                               Equals(twoA, x.denominator, BigInteger(1)) && !x.IsWhole();
    if (!lowestAlready) chain.steps.push_back(Equals(FractionNumber(x)));
    AddShownStep(chain, x, ShownText(exact_.x1, exact_.lost.x1, digits_));
    lines_.push_back(std::move(chain));
    factored_ = FactoredLine(x, x, true);
    check_ = CheckLines(x + x, x * x, true);
  }

  // (r x − p) for the root p / r; the plain x for the root 0.
  static Expression LinearFactor(const Fraction& root) {
    Expression e;
    if (root.numerator.IsZero()) return e << "x";
    e << "(";
    if (!root.IsWhole()) e.AddNumber(root.denominator.DecimalText());
    e << "x ";
    if (root.Sign() > 0) {
      e << Symbol::kMinus;
    } else {
      e << "+";
    }
    BigInteger magnitude = root.numerator;
    if (magnitude.Sign() < 0) magnitude.Negate();
    return e << " " << SignedNumber(magnitude) << ")";
  }

  // a (x − x1)(x − x2) as k (r1 x − p1)(r2 x − p2), k = a / (r1 r2): the
  // factor of x first.
  Chain FactoredLine(const Fraction& x1, const Fraction& x2, bool doubleRoot) const {
    const Fraction k = FractionOf(e_.a) / Fraction{x1.denominator * x2.denominator, 1};
    Expression e("factored: ");
    if (k.IsWhole() && k.numerator == BigInteger(-1)) {
      e << Symbol::kMinus;
    } else if (!(k.IsWhole() && k.numerator == BigInteger(1))) {
      e << RationalNumber(k);
    }
    if (doubleRoot) {
      e << LinearFactor(x1) << Symbol::kSquared;
    } else if (x2.numerator.IsZero()) {
      e << LinearFactor(x2) << LinearFactor(x1);
    } else {
      e << LinearFactor(x1) << LinearFactor(x2);
    }
    return Line(e << " = 0");
  }

  // "vertex = (−b/(2a), −Delta/(4a)) = (0.5, −22.5)", then the axis and
  // the opening.
  void VertexLines() {
    const Fraction h = FractionOf(-e_.b) / FractionOf(Times(2, e_.a));
    const Fraction k = FractionOf(-terms_.delta) / FractionOf(Times(4, e_.a));
    Chain vertex = StepsFrom(Expression("vertex"));
    Expression formula("(");
    formula << Symbol::kMinus << "b/(2a), " << Symbol::kMinus << "Delta/(4a))";
    vertex.steps.push_back(Equals(std::move(formula)));
    Expression point("(");
    vertex.steps.push_back(Equals(point << RationalNumber(h) << ", " << RationalNumber(k) << ")"));
    lines_.push_back(std::move(vertex));
    Expression axis("axis x = ");
    axis << RationalNumber(h)
         << (e_.a.Sign() > 0 ? "; a > 0: the parabola opens upward"
                             : "; a < 0: the parabola opens downward");
    lines_.push_back(Line(std::move(axis)));
  }

  // "check: x1 + x2 = 1 = −b/a" and under it "x1·x2 = −11 = c/a".
  static std::pair<Chain, Chain> CheckLines(const Fraction& sum, const Fraction& product,
                                            bool doubleRoot) {
    const std::string_view first = doubleRoot ? "x" : "x1";
    const std::string_view second = doubleRoot ? "x" : "x2";
    constexpr std::string_view kLabel = "check: ";
    Expression sumStart(kLabel);
    sumStart << first << " + " << second;
    Expression minusBOverA;
    minusBOverA << Symbol::kMinus << "b/a";
    Chain sumLine{std::move(sumStart), {Equals(RationalNumber(sum)), Equals(minusBOverA)}};
    Expression productStart(std::string(kLabel.size(), ' '));
    productStart << first << Symbol::kTimes << second;
    Chain productLine{std::move(productStart),
                      {Equals(RationalNumber(product)), Equals(Expression("c/a"))}};
    return {std::move(sumLine), std::move(productLine)};
  }

  const TypedEquation& e_;
  DeltaTerms terms_;
  const Solution& exact_;
  bool complexRoots_;
  int digits_;
  std::vector<Chain> lines_;
  std::optional<Chain> factored_;
  std::optional<std::pair<Chain, Chain>> check_;
};

// ---- The decimal values alone.

std::vector<Chain> DecimalValueLines(const Solution& exact, bool complexRoots, int digits,
                                     std::optional<Chain> difference) {
  std::vector<Chain> lines;
  Chain delta = StepsFrom(Expression("Delta"));
  delta.steps.push_back(Equals(DeltaFormula()));
  delta.steps.push_back(Step{Relation::kApproximately,
                             ShownExpression(ShownText(exact.delta, exact.lost.delta, digits))});
  lines.push_back(std::move(delta));
  lines.push_back(CaseLine(DeltaSignOf(exact.kind), complexRoots));
  const Relation about = Relation::kApproximately;
  switch (exact.kind) {
    case SolutionCase::kTwoReal:
      lines.push_back(Line(NamedValues(about, ShownText(exact.x1, exact.lost.x1, digits), about,
                                       ShownText(exact.x2, exact.lost.x2, digits))));
      break;
    case SolutionCase::kOneReal:
      lines.push_back(Line(NamedValue("x", about, ShownText(exact.x1, exact.lost.x1, digits))));
      break;
    case SolutionCase::kTwoComplex: {
      lines.push_back(Line(NamedValues(about, ShownComplexText(exact.z1, exact.lost, digits), about,
                                       ShownComplexText(exact.z2, exact.lost, digits))));
      break;
    }
    case SolutionCase::kNoReal:
    case SolutionCase::kOutOfRange: break;
  }
  if (difference) lines.push_back(std::move(*difference));
  std::string reason = "the exact forms need numbers of more than ";
  reason += std::to_string(kMaxExactDigits);
  reason += " digits: the values are rounded";
  lines.push_back(Line(Expression(reason)));
  return lines;
}

bool IsFinite(const Coefficient& c) {
  return c.decimal.kind == numtext::DecimalText::Kind::kNumber && std::isfinite(c.value);
}

// The exact working, when the coefficients, Delta and every exact form
// have numbers of at most kMaxExactDigits digits.
std::optional<std::vector<Chain>> ExactLines(const Equation& equation, const Solution& exact,
                                             bool complexRoots, int digits,
                                             const std::optional<Chain>& difference) {
  const std::optional<TypedEquation> typed = TypedEquationOf(equation, kMaxExactDigits);
  if (!typed) return std::nullopt;
  ExactWorking working(*typed, exact, complexRoots, digits);
  if (DigitsWrittenOut(working.terms().delta) > kMaxExactDigits) return std::nullopt;
  return working.Lines(difference);
}

}  // namespace

Working BuildWorking(const Equation& equation, const Solution& shownRows, bool complexRoots,
                     int fractionDigits) {
  Working working;
  working.lines.reserve(kUsualLines);
  working.lines.push_back(Line(EquationAsTyped(equation)));
  if (!IsFinite(equation.a) || !IsFinite(equation.b) || !IsFinite(equation.c)) {
    working.lines.push_back(
        Line(Expression("a coefficient is not finite: there is nothing exact to work with")));
    return working;
  }
  Solution exact;
  exact::SolveExactly(equation, complexRoots, exact);
  std::optional<Chain> difference = DifferenceLine(shownRows, exact, fractionDigits);
  std::optional<std::vector<Chain>> lines =
      ExactLines(equation, exact, complexRoots, fractionDigits, difference);
  if (!lines) lines = DecimalValueLines(exact, complexRoots, fractionDigits, std::move(difference));
  std::move(lines->begin(), lines->end(), std::back_inserter(working.lines));
  return working;
}

}  // namespace quadratic::equation::working
