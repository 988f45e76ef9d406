#pragma once

namespace quadratic {

struct ComplexValue {
  double re;
  double im;
};

}  // namespace quadratic
