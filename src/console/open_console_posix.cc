#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "console/open_console.h"
#include "console/plain_console.h"
#include "console/terminal_console.h"

namespace quadratic::console {
namespace {

// What the environment says about the terminal, read once at start.
struct TerminalEnvironment {
  bool drivable;   // TERM names a terminal that takes escape sequences
  bool no_colour;  // NO_COLOR is set to a non-empty value
};

bool SetNonEmpty(const char* value) { return value != nullptr && *value != '\0'; }

// A terminal named "dumb", or not named at all, cannot be told to move its
// cursor, erase or change colour.
TerminalEnvironment ReadTerminalEnvironment() {
  const char* term = std::getenv("TERM");
  return TerminalEnvironment{SetNonEmpty(term) && std::string_view(term) != "dumb",
                             SetNonEmpty(std::getenv("NO_COLOR"))};
}

std::unique_ptr<Console> OpenOnTerminal() {
  const TerminalEnvironment environment = ReadTerminalEnvironment();
  if (environment.drivable) {
    const TerminalConsole::Colours colours = environment.no_colour
                                                 ? TerminalConsole::Colours::kOmitted
                                                 : TerminalConsole::Colours::kWritten;
    if (std::unique_ptr<Console> terminal =
            TerminalConsole::Open(STDIN_FILENO, STDOUT_FILENO, colours)) {
      return terminal;
    }
  }
  return std::make_unique<PlainConsole>(STDIN_FILENO, STDOUT_FILENO,
                                        PlainConsole::Echo::kByTerminal);
}

}  // namespace
}  // namespace quadratic::console

namespace quadratic {

// A terminal that cannot be driven, or that refuses raw mode, keeps its own
// line mode: it shows what is typed, and the plain backend writes the rest.
std::unique_ptr<Console> OpenConsole() {
  if (isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1) return console::OpenOnTerminal();
  return std::make_unique<console::PlainConsole>(STDIN_FILENO, STDOUT_FILENO,
                                                 console::PlainConsole::Echo::kWritten);
}

}  // namespace quadratic
