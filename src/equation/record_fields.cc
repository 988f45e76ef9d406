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
  switch (s.kind) {
    case SolutionCase::kTwoReal:
      return {ValueText(s.delta, digits), ValueText(s.x1, digits), ValueText(s.x2, digits)};
    case SolutionCase::kOneReal: return {ValueText(s.delta, digits), ValueText(s.x1, digits), ""};
    case SolutionCase::kTwoComplex:
      return {ValueText(s.delta, digits), ComplexText(s.z1, digits), ComplexText(s.z2, digits)};
    case SolutionCase::kNoReal: return {ValueText(s.delta, digits), "", ""};
    case SolutionCase::kOutOfRange: break;
  }
  return {};
}

}  // namespace quadratic::equation
