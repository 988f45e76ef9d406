#include <unistd.h>

#include "console/open_console.h"
#include "console/plain_console.h"
#include "console/terminal/terminal_console.h"
#include "streams/standard_output.h"

namespace quadratic::console {
namespace {

// A terminal that cannot be driven, or that refuses raw mode, keeps its own
// line mode: it shows what is typed, and the plain backend writes the rest.
std::unique_ptr<Console> OpenOnTerminal() {
  const streams::TerminalEnvironment environment = streams::ReadTerminalEnvironment();
  if (environment.drivable) {
    const auto colours = environment.noColour ? terminal::TerminalConsole::Colours::kOmitted
                                              : terminal::TerminalConsole::Colours::kWritten;
    if (std::unique_ptr<Console> console =
            terminal::TerminalConsole::Open(STDIN_FILENO, STDOUT_FILENO, colours)) {
      return console;
    }
  }
  return std::make_unique<PlainConsole>(STDIN_FILENO, STDOUT_FILENO,
                                        PlainConsole::Echo::kByTerminal);
}

}  // namespace

std::unique_ptr<Console> OpenConsole() {
  if (isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1) return OpenOnTerminal();
  return std::make_unique<PlainConsole>(STDIN_FILENO, STDOUT_FILENO, PlainConsole::Echo::kWritten);
}

}  // namespace quadratic::console
