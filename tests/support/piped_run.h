// Runs a program with pipes for its standard streams, as a script would.
#pragma once

#include <string>
#include <vector>

namespace quadratic::testing {

struct PipedRun {
  std::string output;  // standard output
  std::string errors;  // standard error
  int status = -1;     // wait status
};

// Starts `command` (a program's path and its arguments), writes `input` to
// it and closes its input, and collects both outputs until it ends.
PipedRun RunPiped(const std::vector<std::string>& command, const std::string& input);

}  // namespace quadratic::testing
