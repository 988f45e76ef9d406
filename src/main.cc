// Start, run and end of the program: rounding to nearest, the console, the
// dialogue, and an exit status that tells whether the input ended early.
#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "console/open_console.h"
#include "dialogue/dialogue.h"

namespace {

// The console is destroyed before this returns, so its end sequence (the
// terminal's settings restored, buffered output written) has run before
// anything goes to standard error.
quadratic::DialogueEnd RunOnConsole() {
  const std::unique_ptr<quadratic::Console> console = quadratic::OpenConsole();
  quadratic::DialogueState state{};
  return quadratic::RunDialogue(*console, state);
}

// Standard error is unbuffered. When even it cannot be written nobody is
// left to tell, and the exit status still says that the run failed.
void ReportFailure(const std::string& message) {
  static_cast<void>(std::fputs(message.c_str(), stderr));
}

}  // namespace

int main() {
  if (std::fesetround(FE_TONEAREST) != 0) {
    ReportFailure("quadratic: cannot set rounding to nearest\n");
    return EXIT_FAILURE;
  }
  // Caught here so that the stack unwinds and the console's destructor gives
  // the terminal back even when something throws (out of memory, say).
  try {
    if (RunOnConsole() == quadratic::DialogueEnd::kInputEndedMidEquation) {
      ReportFailure("quadratic: the input ended before the equation was complete\n");
      return EXIT_FAILURE;
    }
  } catch (const std::exception& error) {
    ReportFailure(std::string("quadratic: ") + error.what() + "\n");
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
