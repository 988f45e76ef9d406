// The result of one equation as a record in the chosen output format.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "equation/equation.h"
#include "equation/output_format.h"
#include "equation/solution.h"
#include "numtext/text_output.h"

namespace quadratic::equation {

struct EquationRecord {
  std::string_view file;  // batch: the name of the input the line came from
  std::int64_t line = 0;  // batch: its line number; 0 for none
  Equation equation;
  Solution solution;
};

class RecordWriter {
 public:
  virtual ~RecordWriter() = default;
  virtual void Write(const EquationRecord& record) = 0;
};

// A writer for `format` onto `output`, every value shown with
// `fractionDigits`. The tab-separated format writes its header row now.
//
// The fields are a, b and c (the texts as given), delta, case (two-real,
// one-real, two-complex, no-real, out-of-range), x1 and x2, each value in
// the text the dialogue shows; a field that does not apply is empty (TSV)
// or null (JSON). JSON adds file and line in batch, and under "exact" each
// value in the 17-digit form that reads back to the same binary64 (a
// complex root as {"re", "im"}, an infinity as the string "+Inf" or "-Inf").
std::unique_ptr<RecordWriter> MakeRecordWriter(OutputFormat format, numtext::TextOutput& output,
                                               int fractionDigits);

}  // namespace quadratic::equation
