#include "equation/records.h"

#include <string>

#include "equation/json_records.h"
#include "equation/record_fields.h"
#include "equation/result_rows.h"

namespace quadratic::equation {
namespace {

using numtext::TextOutput;

class TextWriter final : public RecordWriter {
 public:
  TextWriter(TextOutput& output, int digits) : output_(output), digits_(digits) {}
  void Write(const EquationRecord& record) override {
    WriteSolution(output_, record.solution, digits_);
  }

 private:
  TextOutput& output_;
  int digits_;
};

// No field can hold a tab or a line end: accepted coefficients are number
// texts, and the values are the program's own.
class TsvWriter final : public RecordWriter {
 public:
  TsvWriter(TextOutput& output, int digits) : output_(output), digits_(digits) {
    output_.WriteText("a\tb\tc\tdelta\tcase\tx1\tx2");
    output_.WriteLineEnd();
  }

  void Write(const EquationRecord& record) override {
    const ShownValues shown = Show(record.solution, digits_);
    const Equation& e = record.equation;
    for (const std::string_view field :
         {e.a.text, e.b.text, e.c.text, std::string_view(shown.delta),
          CaseName(record.solution.kind), std::string_view(shown.x1)}) {
      output_.WriteText(field);
      output_.WriteText("\t");
    }
    output_.WriteText(shown.x2);
    output_.WriteLineEnd();
  }

 private:
  TextOutput& output_;
  int digits_;
};

}  // namespace

std::unique_ptr<RecordWriter> MakeRecordWriter(OutputFormat format, TextOutput& output,
                                               int fractionDigits) {
  switch (format) {
    case OutputFormat::kTsv: return std::make_unique<TsvWriter>(output, fractionDigits);
    case OutputFormat::kJson: return MakeJsonWriter(output, fractionDigits);
    case OutputFormat::kText: break;
  }
  return std::make_unique<TextWriter>(output, fractionDigits);
}

}  // namespace quadratic::equation
