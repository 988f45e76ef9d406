// Rounding an exact value that is known only through comparisons: the
// binary64 nearest to it, and for a value that binary64 cannot hold, its
// first 17 significant digits. Both are found by exact comparisons with
// the midpoints between candidates, starting from a guess and widening the
// search until the midpoints bracket the value, so a guess that is close
// costs two comparisons.
#pragma once

#include <optional>

#include "equation/exact/scaled.h"
#include "numtext/decimal_form.h"

namespace quadratic::equation::exact {

// A real number that the exact solving has no closed form of, but can
// compare with any exact number.
class ExactValue {
 public:
  virtual ~ExactValue() = default;
  virtual int Sign() const = 0;
  // The sign of value - t.
  virtual int CompareWith(const Scaled& t) const = 0;

 protected:
  ExactValue() = default;
  ExactValue(const ExactValue&) = default;
  ExactValue& operator=(const ExactValue&) = default;
};

struct Rounded {
  // The nearest binary64, ties to even: infinite beyond the range, zero
  // below it, with the value's sign.
  double nearest;
  // For a value that is not zero but whose nearest binary64 is infinite or
  // zero: its 17 significant digits, ties to even.
  std::optional<numtext::DecimalForm> lost;
};

// `guess` is a binary64 near the value, of its sign: the closer, the fewer
// comparisons. `formGuess` likewise for the 17 digits, used only when the
// value is lost.
Rounded RoundExactly(const ExactValue& value, double guess, const numtext::DecimalForm& formGuess);

// The 17 significant digits of a value that is not zero, ties to even.
numtext::DecimalForm DecimalFormExactly(const ExactValue& value, const numtext::DecimalForm& guess);

}  // namespace quadratic::equation::exact
