#include "equation/working/chain.h"

namespace quadratic::equation::working {

Expression RelationWithSpaces(Relation relation) {
  Expression e(" ");
  if (relation == Relation::kEquals) {
    e << "=";
  } else {
    e << Symbol::kApproximately;
  }
  return e << " ";
}

}  // namespace quadratic::equation::working
