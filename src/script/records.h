// The result of one scripted equation, written in the chosen format.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "dialogue/solution.h"
#include "numtext/text_output.h"
#include "script/coefficients.h"
#include "script/output_format.h"

namespace quadratic::script {

struct EquationRecord {
  std::string_view file;  // batch: the file the line came from
  std::int64_t line = 0;  // batch: its line number; 0 for none
  Coefficients coefficients;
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
std::unique_ptr<RecordWriter> MakeRecordWriter(OutputFormat format, TextOutput& output,
                                               int fractionDigits);

}  // namespace quadratic::script
