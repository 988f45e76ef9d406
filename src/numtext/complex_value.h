/*
 * Carries a complex number as a plain pair of doubles.
 */
#pragma once

namespace quadratic::numtext {

struct ComplexValue {
  double re;
  double im;
};

}  // namespace quadratic::numtext
