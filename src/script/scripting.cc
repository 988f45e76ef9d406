#include "script/scripting.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "command_line.h"
#include "console/line_reader.h"
#include "console/stream_failure.h"
#include "console/stream_io.h"
#include "script/coefficients.h"
#include "script/records.h"

namespace quadratic::script {
namespace {

// Three coefficients of at most 255 characters and the blanks between
// them fit with room to spare; a longer line is refused whole.
constexpr std::size_t kMaxLineBytes = 4096;
constexpr std::string_view kStandardInputName = "(standard input)";

void WriteLine(TextOutput& output, std::string_view text) {
  output.WriteText(text);
  output.WriteLineEnd();
}

EquationRecord Solved(const Coefficients& coefficients, bool complexRoots) {
  const auto& v = coefficients.values;
  return EquationRecord{{}, 0, coefficients, Solve(v[0], v[1], v[2], complexRoots)};
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The fields of a line, separated by runs of blanks and tabs: all are
// counted, the first three kept.
struct Fields {
  std::array<std::string_view, 3> texts;
  std::size_t count = 0;
};

Fields SplitFields(std::string_view line) {
  Fields fields;
  std::size_t at = 0;
  for (;;) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size()) return fields;
    const std::size_t start = at;
    while (at < line.size() && !IsBlank(line[at])) ++at;
    if (fields.count < fields.texts.size())
      fields.texts[fields.count] = line.substr(start, at - start);
    ++fields.count;
  }
}

bool IsSkipped(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos || line[first] == '#';
}

// Reads the files in turn and solves their lines.
class Batch {
 public:
  Batch(const Settings& settings, TextOutput& output, TextOutput& errors,
        const std::function<void()>& before_read)
      : settings_(settings),
        errors_(errors),
        before_read_(before_read),
        writer_(MakeRecordWriter(settings.format, output, settings.fractionDigits)) {}

  int Run(const std::vector<std::string>& files) {
    if (files.empty()) {
      SolveFile("-");
    } else {
      for (const std::string& file : files) SolveFile(file);
    }
    return refused_ ? 1 : 0;
  }

 private:
  void SolveFile(const std::string& file) {
    const bool standard_input = file == "-";
    const std::string name = standard_input ? std::string(kStandardInputName) : Shown(file);
    const int fd = standard_input ? console::StandardInput() : console::OpenForReading(file);
    if (fd < 0) throw StreamFailure::Opening(name, console::LastErrorText());
    struct Closer {
      int fd;
      bool owned;
      ~Closer() {
        if (owned) console::CloseFile(fd);
      }
    } closer{fd, !standard_input};
    console::LineReader reader(fd, kMaxLineBytes, before_read_, name);
    std::int64_t number = 0;
    while (const std::optional<console::LineReader::Line> line = reader.Next()) {
      ++number;
      SolveLine(name, number, *line);
    }
  }

  void SolveLine(const std::string& name, std::int64_t number,
                 const console::LineReader::Line& line) {
    if (line.cut) return Refuse(name, number, "the line is longer than 4096 bytes");
    if (IsSkipped(line.text)) return;
    const Fields fields = SplitFields(line.text);
    if (fields.count != 3) {
      return Refuse(name, number,
                    "expected three coefficients a b c, found " + std::to_string(fields.count));
    }
    const CoefficientsRead read = ReadCoefficients(fields.texts);
    if (!read.coefficients) return Refuse(name, number, read.problem);
    EquationRecord record = Solved(*read.coefficients, settings_.complexRoots);
    record.file = name;
    record.line = number;
    writer_->Write(record);
  }

  void Refuse(const std::string& name, std::int64_t number, const std::string& what) {
    refused_ = true;
    WriteLine(errors_, name + ":" + std::to_string(number) + ": " + what);
  }

  const Settings& settings_;
  TextOutput& errors_;
  const std::function<void()>& before_read_;
  std::unique_ptr<RecordWriter> writer_;
  bool refused_ = false;
};

}  // namespace

int SolveOne(const std::vector<std::string>& coefficients, const Settings& settings,
             TextOutput& output, TextOutput& errors) {
  const CoefficientsRead read =
      ReadCoefficients({coefficients[0], coefficients[1], coefficients[2]});
  if (!read.coefficients) {
    WriteLine(errors, "quadratic: " + read.problem);
    return kExitUsage;
  }
  MakeRecordWriter(settings.format, output, settings.fractionDigits)
      ->Write(Solved(*read.coefficients, settings.complexRoots));
  return 0;
}

int SolveBatch(const std::vector<std::string>& files, const Settings& settings, TextOutput& output,
               TextOutput& errors, const std::function<void()>& before_read) {
  return Batch(settings, output, errors, before_read).Run(files);
}

}  // namespace quadratic::script
