// Start, run and end of the program: rounding to nearest, the console, the
// dialogue, and an exit status that tells whether the input ended early.
#include <cerrno>
#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "console/open_console.h"
#include "dialogue/dialogue.h"

namespace {

// The console is destroyed before this returns, so its end sequence (the
// terminal's settings restored, buffered output written) has run before
// anything goes to standard error. The last output is written by Finish,
// where its failure still throws.
quadratic::DialogueEnd RunOnConsole() {
  const std::unique_ptr<quadratic::Console> console = quadratic::OpenConsole();
  quadratic::DialogueState state{};
  const quadratic::DialogueEnd end = quadratic::RunDialogue(*console, state);
  console->Finish();
  return end;
}

// Standard error is unbuffered. When even it cannot be written nobody is
// left to tell, and the exit status still says that the run failed.
void ReportFailure(const std::string& message) {
  static_cast<void>(std::fputs(message.c_str(), stderr));
}

// A help text that cannot be written (a closed pipe, a full disk) is a
// failure, told like any other.
int WriteToStandardOutput(std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (written && std::fflush(stdout) == 0) return EXIT_SUCCESS;
  ReportFailure(std::string("quadratic: cannot write the output: ") + std::strerror(errno) + "\n");
  return EXIT_FAILURE;
}

// --help and --version answer on standard output; a bad argument is told on
// standard error. Returns the exit status, or nothing when the dialogue is
// to run.
std::optional<int> AnswerCommandLine(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const quadratic::CommandLine command = quadratic::ParseCommandLine(arguments);
  switch (command.action) {
    case quadratic::CommandAction::kDialogue:
      return std::nullopt;
    case quadratic::CommandAction::kHelp:
      return WriteToStandardOutput(quadratic::HelpText());
    case quadratic::CommandAction::kVersion:
      return WriteToStandardOutput(quadratic::VersionText());
    case quadratic::CommandAction::kUsageError:
    default:
      ReportFailure(quadratic::UsageErrorText(command.refused));
      return quadratic::kExitUsage;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> status = AnswerCommandLine(argc, argv)) return *status;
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
