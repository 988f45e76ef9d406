#include "equation/working/chain.h"

namespace quadratic::equation::working {

namespace {

Expression Spaced(Relation relation) {
  Expression e(" ");
  if (relation == Relation::kEquals) {
    e << "=";
  } else {
    e << Symbol::kApproximately;
  }
  return e << " ";
}

}  // namespace

// Made once: every step of every working stands after one of the two.
const Expression& RelationWithSpaces(Relation relation) {
  static const Expression kEquals = Spaced(Relation::kEquals);
  static const Expression kApproximately = Spaced(Relation::kApproximately);
  return relation == Relation::kEquals ? kEquals : kApproximately;
}

}  // namespace quadratic::equation::working
