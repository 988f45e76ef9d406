/*
 * Turns a solved equation into output text in one of three forms: the dialogue's own rows,
 * tab-separated fields or a JSON object. A factory picks the writer once, and every record then
 * goes through its Write, which ends by sending text to the TextOutput it was given. The
 * tab-separated and JSON writers take their shown texts from one helper that goes by the
 * solution's case, and JSON adds exact values from a second helper built the same way. The writers
 * keep only a reference to the output, so it must outlive them.
 */
#include "script/records.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "numtext/format.h"
#include "numtext/writers.h"

namespace quadratic::script {
namespace {

// These words are data in both the tab-separated and the JSON output, so a changed word changes
// what scripts match on.
std::string_view CaseName(SolutionCase kind) {
  switch (kind) {
    case SolutionCase::kTwoReal: return "two-real";
    case SolutionCase::kOneReal: return "one-real";
    case SolutionCase::kTwoComplex: return "two-complex";
    case SolutionCase::kNoReal: return "no-real";
    case SolutionCase::kOutOfRange: return "out-of-range";
  }
  return "";
}

// The shown texts of delta and the roots, empty where they do not apply.
struct ShownValues {
  std::string delta, x1, x2;
};

// Which fields are filled depends on the case alone. JsonWriter reads an empty x1 or x2 as "does
// not apply", so a case that has a root must fill its text here: kOneReal fills delta and x1 and
// leaves x2 empty.
ShownValues Show(const Solution& s, int digits) {
  switch (s.kind) {
    case SolutionCase::kTwoReal:
      return {ValueText(s.delta, digits), ValueText(s.x1, digits), ValueText(s.x2, digits)};
    case SolutionCase::kOneReal: return {ValueText(s.delta, digits), ValueText(s.x1, digits), ""};
    case SolutionCase::kTwoComplex:
      return {ValueText(s.delta, digits), ComplexText(s.z1, digits), ComplexText(s.z2, digits)};
    case SolutionCase::kNoReal: return {ValueText(s.delta, digits), "", ""};
    case SolutionCase::kOutOfRange: break;
  }
  return {};
}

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
  // The header goes out on construction, so it stands before any record and appears even when no
  // record follows.
  TsvWriter(TextOutput& output, int digits) : output_(output), digits_(digits) {
    output_.WriteText("a\tb\tc\tdelta\tcase\tx1\tx2");
    output_.WriteLineEnd();
  }

  void Write(const EquationRecord& record) override {
    const ShownValues shown = Show(record.solution, digits_);
    for (const std::string_view text : record.coefficients.texts) {
      output_.WriteText(text);
      output_.WriteText("\t");
    }
    // A tab follows each field in this loop, so x2, the last column, is written after it. An empty
    // field still gets its tab, which keeps every row at seven columns.
    for (const std::string_view field :
         {std::string_view(shown.delta), CaseName(record.solution.kind),
          std::string_view(shown.x1)}) {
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

// A JSON string: quotes, backslashes and control bytes escaped; bytes from
// 0x80 up, which no accepted text holds, as the code points they are in
// Latin-1, so that every line is valid UTF-8.
std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20 || byte >= 0x7f) {
      // Holds the longest result: a backslash, u, four hex digits and the terminating null make
      // seven.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + '"';
}

// A finite value as a JSON number; an infinity as a string.
std::string JsonNumber(double value) {
  // JSON has no number for infinity, so that text must go in quotes.
  const std::string exact = FormatExact(value);
  return std::isinf(value) ? JsonString(exact) : exact;
}

std::string JsonComplex(const ComplexValue& z) {
  return "{\"re\":" + JsonNumber(z.re) + ",\"im\":" + JsonNumber(z.im) + "}";
}

// The exact values of the roots, "null" where they do not apply.
struct ExactValues {
  std::string delta = "null", x1 = "null", x2 = "null";
};

ExactValues Exact(const Solution& s) {
  ExactValues exact;
  // Out of range leaves all three null, delta included, as Show leaves all three texts empty.
  if (s.kind == SolutionCase::kOutOfRange) return exact;
  exact.delta = JsonNumber(s.delta);
  if (s.kind == SolutionCase::kTwoReal || s.kind == SolutionCase::kOneReal)
    exact.x1 = JsonNumber(s.x1);
  if (s.kind == SolutionCase::kTwoReal) exact.x2 = JsonNumber(s.x2);
  if (s.kind == SolutionCase::kTwoComplex) {
    exact.x1 = JsonComplex(s.z1);
    exact.x2 = JsonComplex(s.z2);
  }
  return exact;
}

// The null is bare, without quotes, so a reader can tell it from a text.
std::string JsonStringOrNull(const std::string& text, bool applies) {
  return applies ? JsonString(text) : "null";
}

class JsonWriter final : public RecordWriter {
 public:
  JsonWriter(TextOutput& output, int digits) : output_(output), digits_(digits) {}

  void Write(const EquationRecord& record) override {
    const Solution& s = record.solution;
    const ShownValues shown = Show(s, digits_);
    const ExactValues exact = Exact(s);
    const auto& texts = record.coefficients.texts;
    const auto& values = record.coefficients.values;
    std::string json = "{";
    // Batch counts lines from 1, so 0 marks an equation that came from no file, and both keys are
    // left out.
    if (record.line != 0) {
      json +=
          "\"file\":" + JsonString(record.file) + ",\"line\":" + std::to_string(record.line) + ",";
    }
    // The coefficients appear twice: at the top as strings, just as they were given, and under
    // "exact" as the numbers they were read as. The last two braces close "exact" and then the
    // record.
    json += "\"a\":" + JsonString(texts[0]) + ",\"b\":" + JsonString(texts[1]) +
            ",\"c\":" + JsonString(texts[2]) + ",\"case\":" + JsonString(CaseName(s.kind)) +
            ",\"delta\":" + JsonStringOrNull(shown.delta, s.kind != SolutionCase::kOutOfRange) +
            ",\"x1\":" + JsonStringOrNull(shown.x1, !shown.x1.empty()) +
            ",\"x2\":" + JsonStringOrNull(shown.x2, !shown.x2.empty()) +
            ",\"exact\":{\"a\":" + JsonNumber(values[0]) + ",\"b\":" + JsonNumber(values[1]) +
            ",\"c\":" + JsonNumber(values[2]) + ",\"delta\":" + exact.delta +
            ",\"x1\":" + exact.x1 + ",\"x2\":" + exact.x2 + "}}";
    output_.WriteText(json);
    output_.WriteLineEnd();
  }

 private:
  TextOutput& output_;
  int digits_;
};

}  // namespace

// kText leaves the switch and shares the final return, so a value outside the enumeration also
// gets the text writer.
std::unique_ptr<RecordWriter> MakeRecordWriter(OutputFormat format, TextOutput& output,
                                               int fractionDigits) {
  switch (format) {
    case OutputFormat::kTsv: return std::make_unique<TsvWriter>(output, fractionDigits);
    case OutputFormat::kJson: return std::make_unique<JsonWriter>(output, fractionDigits);
    case OutputFormat::kText: break;
  }
  return std::make_unique<TextWriter>(output, fractionDigits);
}

}  // namespace quadratic::script
