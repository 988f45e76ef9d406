// The two scripting forms: one equation from the command line, and many
// from the lines of files. Both solve and write with the dialogue's own
// arithmetic and writers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "numtext/text_output.h"
#include "script/output_format.h"

namespace quadratic::script {

struct Settings {
  int fractionDigits = 2;
  bool complexRoots = false;
  OutputFormat format = OutputFormat::kText;
};

// The equation of the three coefficient texts, written to `output`; a
// refused coefficient is told on `errors` as "quadratic: b: '1,5' is not a
// number (refused at character 2)". The exit status: 0, or 2 for a refused
// coefficient.
int SolveOne(const std::vector<std::string>& coefficients, const Settings& settings,
             TextOutput& output, TextOutput& errors);

// The equation of every line of every file ("-" for standard input; none
// at all: standard input) with a, b and c separated by blanks or tabs;
// empty lines and lines whose first character past the blanks is '#' are
// skipped. A refused line is told on `errors` as "data.txt:7: c: 'abc' is
// not a number (refused at character 1)" and the run goes on. Lines are
// read as in plain mode (CR LF, a byte-order mark at the start), in
// memory that does not grow with the input. `before_read` runs before
// every read that may wait, so that the output is seen by then. The exit
// status: 0 when every line was solved, 1 when any was refused. A file that
// cannot be opened or read throws StreamFailure.
int SolveBatch(const std::vector<std::string>& files, const Settings& settings, TextOutput& output,
               TextOutput& errors, const std::function<void()>& before_read);

}  // namespace quadratic::script
