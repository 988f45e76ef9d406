// What the command line asks for. The program takes no arguments for its
// dialogue; --help and --version answer and end, anything else is refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quadratic {

enum class CommandAction { kDialogue, kHelp, kVersion, kUsageError };

struct CommandLine {
  CommandAction action;
  std::string refused;  // the argument that was not understood, for kUsageError
};

CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);

// The text for --help, ending with a line end.
std::string_view HelpText();

// "quadratic 1.0.0" and a line end.
std::string VersionText();

// The one line for a refused argument, ending with a line end.
std::string UsageErrorText(std::string_view refused);

inline constexpr int kExitUsage = 2;

}  // namespace quadratic
