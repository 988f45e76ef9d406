// Start and end of the program: the command line, rounding to nearest, the
// run, and an exit status that tells how it went.
#include <cfenv>
#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/run.h"

namespace {

using quadratic::cli::ExitStatus;

// Standard error is unbuffered. When even it cannot be written nobody is
// left to tell, and the exit status still says that the run failed.
int Failed(const char* message) {
  static_cast<void>(std::fprintf(stderr, "quadratic: %s\n", message));
  return static_cast<int>(ExitStatus::kFailure);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const quadratic::cli::CommandLine command = quadratic::cli::ParseCommandLine(arguments);
  if (std::fesetround(FE_TONEAREST) != 0) return Failed("cannot set rounding to nearest");
  // Caught here so that the stack unwinds and the console's destructor gives
  // the terminal back even when something throws (a stream that fails, or
  // memory running out).
  try {
    return static_cast<int>(quadratic::cli::Run(command));
  } catch (const std::exception& error) {
    return Failed(error.what());
  }
}
