#include "command_line.h"

namespace quadratic {

CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
  if (arguments.empty()) return {CommandAction::kDialogue, {}};
  const std::string_view first = arguments.front();
  if (arguments.size() == 1 && (first == "--help" || first == "-h")) {
    return {CommandAction::kHelp, {}};
  }
  if (arguments.size() == 1 && first == "--version") return {CommandAction::kVersion, {}};
  const bool known = first == "--help" || first == "-h" || first == "--version";
  return {CommandAction::kUsageError, std::string(known ? arguments[1] : first)};
}

std::string_view HelpText() {
  return "Usage: quadratic [--help | --version]\n"
         "\n"
         "Solves a*x^2 + b*x + c = 0. Asks once whether complex roots are wanted\n"
         "(y/n, Enter for n) and how many fraction digits values get (0 to 7, Enter\n"
         "for 2), then reads a, b and c for each equation and shows the discriminant\n"
         "Delta and the roots. A refused answer is simply asked again.\n"
         "\n"
         "Modes:\n"
         "  on a terminal   a coloured screen; each answer is edited in place\n"
         "  pipe or file    plain text, one answer per input line, for scripts:\n"
         "                  printf 'y\\n\\n1\\n2\\n5\\n' | quadratic\n"
         "  NO_COLOR set: no colours; TERM unset or dumb: plain text on a terminal.\n"
         "\n"
         "Keys on a terminal: Enter ends an answer, Backspace removes a character,\n"
         "Escape empties the answer; after the result, Escape ends the program and\n"
         "any other key starts the next equation. Ctrl-C is an ordinary key there,\n"
         "Ctrl-Z does nothing, and Ctrl-\\ ends the program at any time. On a\n"
         "terminal in its own line mode (TERM unset or dumb) Ctrl-C and Ctrl-\\ end\n"
         "the program and Ctrl-Z stops it. In plain mode a line starting with ESC\n"
         "ends the program after a result.\n"
         "\n"
         "Numbers: decimal with '.', optional exponent (2.5, -.5, 1e-3, 6.02E23),\n"
         "or Inf in any case; Nan is refused. Digit counts may also be hexadecimal\n"
         "($1F, 0x1F), binary (%101) or octal (&17).\n"
         "\n"
         "Exit status: 0 after Escape or when the input ends between equations,\n"
         "1 when the input ends in the middle of an equation or a read or write\n"
         "fails, 2 for a bad argument.\n";
}

std::string VersionText() { return std::string("quadratic ") + QUADRATIC_VERSION + "\n"; }

// Control bytes of the argument are shown as '?', so that an argument can
// never send a sequence of its own to the terminal.
std::string UsageErrorText(std::string_view refused) {
  std::string shown(refused);
  for (char& c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) c = '?';
  }
  return "quadratic: unrecognised argument '" + shown + "'; see 'quadratic --help'\n";
}

}  // namespace quadratic
