#include "equation/working/number_expressions.h"

#include <optional>

namespace quadratic::equation::working {
namespace {

bool IsOne(const BigInteger& n) { return n == BigInteger(1); }

// `magnitude` as an exact number, after a minus for a negative value.
Expression Signed(bool negative, std::string_view magnitude) {
  Expression e;
  if (negative) e << Symbol::kMinus;
  e.AddNumber(magnitude);
  return e;
}

Expression InParenthesesIfNegative(bool negative, const Expression& e) {
  if (!negative) return e;
  Expression operand("(");
  return operand << e << ")";
}

Expression Number(const BigInteger& magnitude) {
  Expression e;
  e.AddNumber(magnitude.DecimalText());
  return e;
}

// The part after the sign: q√m, q·i√m, or the plain q and qi for m = 1.
Expression SecondTerm(const RootParts& parts) {
  const bool hasRoot = !IsOne(parts.m);
  const bool qWritten = !IsOne(parts.q) || (!hasRoot && !parts.imaginary);
  Expression e;
  if (qWritten) e << Number(parts.q);
  if (parts.imaginary) e << "i";
  if (hasRoot) {
    if (qWritten || parts.imaginary) e << Symbol::kBeforeRoot;
    e << Symbol::kRoot << Number(parts.m) << Symbol::kRootEnd;
  }
  return e;
}

}  // namespace

Expression SignedNumber(const BigInteger& n) {
  BigInteger magnitude = n;
  if (n.Sign() < 0) magnitude.Negate();
  return Signed(n.Sign() < 0, magnitude.DecimalText());
}

Expression SignedNumber(const Decimal& a) { return Signed(a.Sign() < 0, MagnitudeText(a)); }

Expression Operand(const BigInteger& n) {
  return InParenthesesIfNegative(n.Sign() < 0, SignedNumber(n));
}

Expression Operand(const Decimal& a) {
  return InParenthesesIfNegative(a.Sign() < 0, SignedNumber(a));
}

Expression FractionNumber(const Fraction& f) {
  Expression e = SignedNumber(f.numerator);
  if (f.IsWhole()) return e;
  e << "/";
  return e << Number(f.denominator);
}

Expression RationalNumber(const Fraction& f) {
  if (const std::optional<Decimal> decimal = DecimalOfFraction(f)) return SignedNumber(*decimal);
  return FractionNumber(f);
}

Expression RootForm(const RootParts& parts, Between between, std::string_view bar) {
  const bool pWritten = !parts.p.IsZero();
  Expression top;
  if (pWritten) top << SignedNumber(parts.p) << " ";
  switch (between) {
    case Between::kPlusMinus: top << Symbol::kPlusMinus; break;
    case Between::kPlus:
      if (pWritten) top << "+";
      break;
    case Between::kMinus: top << Symbol::kMinus; break;
  }
  if (pWritten) top << " ";
  top << SecondTerm(parts);
  if (IsOne(parts.r)) return top;
  Expression form;
  if (pWritten) {
    form << "(" << top << ")";
  } else {
    form << top;
  }
  return form << bar << Operand(parts.r);
}

}  // namespace quadratic::equation::working
