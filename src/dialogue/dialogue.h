// The equation dialogue: the program's state and its main loop.
#pragma once

#include <cstdint>
#include <string>

#include "console/console.h"
#include "numtext/complex_value.h"

namespace quadratic {

// Everything the program remembers. Value-initialised it is all zero or empty,
// which is how the program starts.
struct DialogueState {
  std::int32_t fractionDigits;  // 0..7 once the digits question is answered
  std::int32_t entryStatus;     // 0 when the last entry parsed whole
  std::string entryText;        // the last line read, lower-cased after the y/n question
  std::uint8_t lastKey;         // first code of the key that answered the continue prompt
  double a;                     // never zero once accepted
  double b;
  double c;
  double delta;
  double x1;  // first real root, or the double root
  double x2;  // second real root
  ComplexValue z1;
  ComplexValue z2;
  bool firstEquation;  // the two questions are asked only while this holds
  bool complexRoots;   // a negative delta shows complex roots instead of "no real solution"
};

enum class DialogueEnd {
  kEscape,                 // Escape answered the continue prompt
  kInputEndedBetween,      // input ended at the continue prompt or before any answer to an equation
  kInputEndedMidEquation,  // input ended after an equation had been partly entered
};

// Runs equations until Escape at the continue prompt or the end of input.
// Talks to the person only through the console.
DialogueEnd RunDialogue(Console& console, DialogueState& state);

}  // namespace quadratic
