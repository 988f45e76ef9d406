#include "equation/record_fields.h"

#include "numtext/writers.h"

namespace quadratic::equation {

std::string_view CaseName(SolutionCase kind) {
  switch (kind) {
    case SolutionCase::kTwoReal: return "two-real";
    case SolutionCase::kOneReal: return "one-real";
    case SolutionCase::kTwoComplex: return "two-complex";
    case SolutionCase::kNoReal: return "no-real";
    case SolutionCase::kOutOfRange: return "out-of-range";
  }
  return "";
}

ShownValues Show(const Solution& s, int digits) {
  using numtext::ComplexText;
  using numtext::ValueText;
  const numtext::ShownNumber delta = Shown(s.delta, s.lost.delta);
  switch (s.kind) {
    case SolutionCase::kTwoReal:
      return {ValueText(delta, digits), ValueText(Shown(s.x1, s.lost.x1), digits),
              ValueText(Shown(s.x2, s.lost.x2), digits)};
    case SolutionCase::kOneReal:
      return {ValueText(delta, digits), ValueText(Shown(s.x1, s.lost.x1), digits), ""};
    case SolutionCase::kTwoComplex:
      return {ValueText(delta, digits),
              ComplexText(Shown(s.z1.re, s.lost.re), Shown(s.z1.im, s.lost.im), digits),
              ComplexText(Shown(s.z2.re, s.lost.re), Shown(s.z2.im, s.lost.im), digits)};
    case SolutionCase::kNoReal: return {ValueText(delta, digits), "", ""};
    case SolutionCase::kOutOfRange: break;
  }
  return {};
}

}  // namespace quadratic::equation
