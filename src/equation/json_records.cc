#include "equation/json_records.h"

#include <cmath>
#include <cstdio>

#include "equation/record_fields.h"
#include "numtext/format.h"

namespace quadratic::equation {
namespace {

using numtext::ComplexValue;

// A finite value as a JSON number; an infinity as a string.
std::string JsonNumber(double value) {
  const std::string exact = numtext::FormatExact(value);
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

std::string JsonStringOrNull(const std::string& text, bool applies) {
  return applies ? JsonString(text) : "null";
}

class JsonWriter final : public RecordWriter {
 public:
  JsonWriter(numtext::TextOutput& output, int digits) : output_(output), digits_(digits) {}

  void Write(const EquationRecord& record) override {
    const Solution& s = record.solution;
    const Equation& e = record.equation;
    const ShownValues shown = Show(s, digits_);
    const ExactValues exact = Exact(s);
    std::string json = "{";
    if (record.line != 0) {
      json +=
          "\"file\":" + JsonString(record.file) + ",\"line\":" + std::to_string(record.line) + ",";
    }
    json += "\"a\":" + JsonString(e.a.text) + ",\"b\":" + JsonString(e.b.text) +
            ",\"c\":" + JsonString(e.c.text) + ",\"case\":" + JsonString(CaseName(s.kind)) +
            ",\"delta\":" + JsonStringOrNull(shown.delta, s.kind != SolutionCase::kOutOfRange) +
            ",\"x1\":" + JsonStringOrNull(shown.x1, !shown.x1.empty()) +
            ",\"x2\":" + JsonStringOrNull(shown.x2, !shown.x2.empty()) +
            ",\"exact\":{\"a\":" + JsonNumber(e.a.value) + ",\"b\":" + JsonNumber(e.b.value) +
            ",\"c\":" + JsonNumber(e.c.value) + ",\"delta\":" + exact.delta +
            ",\"x1\":" + exact.x1 + ",\"x2\":" + exact.x2 + "}}";
    output_.WriteText(json);
    output_.WriteLineEnd();
  }

 private:
  numtext::TextOutput& output_;
  int digits_;
};

}  // namespace

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20 || byte >= 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + '"';
}

std::unique_ptr<RecordWriter> MakeJsonWriter(numtext::TextOutput& output, int fractionDigits) {
  return std::make_unique<JsonWriter>(output, fractionDigits);
}

}  // namespace quadratic::equation
