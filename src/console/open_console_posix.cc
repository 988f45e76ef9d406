#include "console/open_console.h"

#include <unistd.h>

#include "console/plain_console.h"
#include "console/terminal_console.h"

namespace quadratic {

// A terminal that refuses raw mode is used as a plain stream.
std::unique_ptr<Console> OpenConsole() {
  if (isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1) {
    if (std::unique_ptr<Console> terminal =
            console::TerminalConsole::Open(STDIN_FILENO, STDOUT_FILENO)) {
      return terminal;
    }
  }
  return std::make_unique<console::PlainConsole>(STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace quadratic
