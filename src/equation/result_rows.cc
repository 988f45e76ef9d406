#include "equation/result_rows.h"

#include <string_view>

#include "equation/result_texts.h"
#include "numtext/writers.h"

namespace quadratic::equation {
namespace {

using numtext::TextOutput;

void WriteLine(TextOutput& output, std::string_view line) {
  output.WriteText(line);
  output.WriteLineEnd();
}

// "Delta = 16: " and the case's heading, which end the row.
void WriteDeltaRow(TextOutput& output, double delta, int fractionDigits, std::string_view heading) {
  numtext::WriteValue(output, text::kDeltaLabel, delta, fractionDigits, false);
  output.WriteText(text::kDeltaSeparator);
  WriteLine(output, heading);
}

void WriteComplexRoots(TextOutput& output, const Solution& s, int fractionDigits) {
  output.WriteText(text::kFirstRootLabel);
  numtext::WriteComplex(output, s.z1, fractionDigits, false);
  output.WriteText(text::kSecondRootLabel);
  numtext::WriteComplex(output, s.z2, fractionDigits, true);
}

}  // namespace

void WriteSolution(TextOutput& output, const Solution& s, int fractionDigits) {
  switch (s.kind) {
    case SolutionCase::kTwoReal:
      WriteDeltaRow(output, s.delta, fractionDigits, text::kTwoReal);
      numtext::WriteValues(output, text::kFirstRootLabel, text::kSecondRootLabel, s.x1, s.x2,
                           fractionDigits, true);
      break;
    case SolutionCase::kOneReal:
      WriteDeltaRow(output, s.delta, fractionDigits, text::kOneReal);
      numtext::WriteValue(output, text::kDoubleRootLabel, s.x1, fractionDigits, true);
      break;
    case SolutionCase::kTwoComplex:
      WriteDeltaRow(output, s.delta, fractionDigits, text::kTwoComplex);
      WriteComplexRoots(output, s, fractionDigits);
      break;
    case SolutionCase::kNoReal:
      WriteDeltaRow(output, s.delta, fractionDigits, text::kNoReal);
      break;
    case SolutionCase::kOutOfRange: WriteLine(output, text::kOutOfRange); break;
  }
}

}  // namespace quadratic::equation
