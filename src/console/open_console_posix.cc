#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "console/open_console.h"
#include "console/plain_console.h"
#include "console/terminal/terminal_console.h"

namespace quadratic::console {
namespace {

// What the environment says about the terminal, read once at start.
struct TerminalEnvironment {
  bool drivable;  // TERM names a terminal that takes escape sequences
  bool noColour;  // NO_COLOR is set to a non-empty value
};

bool SetNonEmpty(const char* value) { return value != nullptr && *value != '\0'; }

// A terminal named "dumb", or not named at all, cannot be told to move its
// cursor, erase or change colour.
TerminalEnvironment ReadTerminalEnvironment() {
  const char* term = std::getenv("TERM");
  return TerminalEnvironment{SetNonEmpty(term) && std::string_view(term) != "dumb",
                             SetNonEmpty(std::getenv("NO_COLOR"))};
}

// A terminal that cannot be driven, or that refuses raw mode, keeps its own
// line mode: it shows what is typed, and the plain backend writes the rest.
std::unique_ptr<Console> OpenOnTerminal() {
  const TerminalEnvironment environment = ReadTerminalEnvironment();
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
