#include "equation/working/exact_root_fields.h"

#include <algorithm>
#include <optional>

#include "equation/working/expression.h"
#include "equation/working/number_expressions.h"
#include "equation/working/root_forms.h"
#include "equation/working/working.h"

namespace quadratic::equation::working {
namespace {

struct RootExpressions {
  Expression x1;
  Expression x2;
};

std::optional<RootExpressions> RootsOf(const TypedEquation& e, const Decimal& delta,
                                       bool complexRoots) {
  RootExpressions roots;
  if (delta.IsZero()) {
    roots.x1 << FractionNumber{FractionOf(-e.b) / FractionOf(Times(2, e.a))};
    return roots;
  }
  if (delta.Sign() < 0 && !complexRoots) return std::nullopt;
  const std::optional<RootForms> f = RootFormsOf(e, delta, kMaxExactDigits);
  if (!f) return std::nullopt;
  if (f->IsRational()) {
    roots.x1 << FractionNumber{FirstRoot(*f)};
    roots.x2 << FractionNumber{SecondRoot(*f)};
    return roots;
  }
  const RootParts parts{f->p, f->q, f->root.inside, f->r, f->imaginary};
  const Between first = f->firstSign > 0 ? Between::kPlus : Between::kMinus;
  const Between second = f->firstSign > 0 ? Between::kMinus : Between::kPlus;
  roots.x1 << RootForm{parts, first, "/"};
  roots.x2 << RootForm{parts, second, "/"};
  return roots;
}

}  // namespace

ExactRootTexts ExactRootFields(const Equation& equation, bool complexRoots) {
  const std::optional<TypedEquation> typed = TypedEquationOf(equation, kMaxExactDigits);
  if (!typed) return {};
  const DeltaTerms terms = DeltaOf(*typed);
  if (DigitsWrittenOut(terms.delta) > kMaxExactDigits) return {};
  const std::optional<RootExpressions> roots = RootsOf(*typed, terms.delta, complexRoots);
  if (!roots || std::max(roots->x1.longestNumber(), roots->x2.longestNumber()) > kMaxExactDigits) {
    return {};
  }
  return {TextOf(roots->x1, Charset::kAscii), TextOf(roots->x2, Charset::kAscii)};
}

}  // namespace quadratic::equation::working
