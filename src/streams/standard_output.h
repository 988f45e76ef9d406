// What standard output is, for output that dresses itself for a terminal
// (the plot of the parabola, the working's symbols), and what the
// environment says of the terminal.
#pragma once

#include <optional>

namespace quadratic::streams {

// What the environment says about the terminal, read when asked.
struct TerminalEnvironment {
  bool drivable;  // TERM names a terminal that takes escape sequences: set, and not "dumb"
  bool noColour;  // NO_COLOR is set to a non-empty value
};
TerminalEnvironment ReadTerminalEnvironment();

struct StandardOutputKind {
  // The width of the terminal that standard output is; nothing for a pipe
  // or a file.
  std::optional<int> terminalColumns;
  // Whether its characters are UTF-8: on POSIX the locale's character set
  // (LC_ALL, LC_CTYPE, LANG, the first that is set); on Windows a console
  // whose output code page is UTF-8.
  bool utf8;
  // Whether it takes colours: a terminal that TERM says takes escape
  // sequences, and NO_COLOR not set. Windows consoles are given none.
  bool colour;
};

StandardOutputKind DescribeStandardOutput();

}  // namespace quadratic::streams
