// Start, run and end of the program: the command line, rounding to
// nearest, then the dialogue on the console or a scripting form, and an
// exit status that tells how it went.
#include <cerrno>
#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "console/open_console.h"
#include "console/stream_io.h"
#include "console/stream_output.h"
#include "dialogue/dialogue.h"
#include "script/scripting.h"

namespace {

// Standard error is unbuffered. When even it cannot be written nobody is
// left to tell, and the exit status still says that the run failed.
void ReportFailure(std::string_view message) {
  static_cast<void>(
      std::fprintf(stderr, "quadratic: %.*s\n", static_cast<int>(message.size()), message.data()));
}

// Lines for standard error, each written whole as it ends.
class ErrorLines final : public quadratic::TextOutput {
 public:
  void WriteText(std::string_view text) override { line_ += text; }
  void WriteLineEnd() override {
    line_ += '\n';
    static_cast<void>(std::fwrite(line_.data(), 1, line_.size(), stderr));
    line_.clear();
  }

 private:
  std::string line_;
};

// A help text that cannot be written (a closed pipe, a full disk) is a
// failure, told like any other.
int WriteToStandardOutput(std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (written && std::fflush(stdout) == 0) return EXIT_SUCCESS;
  ReportFailure(std::string("cannot write the output: ") + std::strerror(errno));
  return EXIT_FAILURE;
}

// The console is destroyed before this returns, so its end sequence (the
// terminal's settings restored, buffered output written) has run before
// anything goes to standard error. The last output is written by Finish,
// where its failure still throws.
int RunDialogue() {
  const std::unique_ptr<quadratic::Console> console = quadratic::OpenConsole();
  quadratic::DialogueState state{};
  const quadratic::DialogueEnd end = quadratic::RunDialogue(*console, state);
  console->Finish();
  if (end != quadratic::DialogueEnd::kInputEndedMidEquation) return EXIT_SUCCESS;
  ReportFailure("the input ended before the equation was complete");
  return EXIT_FAILURE;
}

// The scripting forms write to standard output through a buffer that is
// written before every read that may wait, and at the end.
int RunScript(const quadratic::CommandLine& command) {
  quadratic::console::StreamOutput output(quadratic::console::StandardOutput());
  ErrorLines errors;
  const quadratic::script::Settings settings{command.fractionDigits, command.complexRoots,
                                             command.format};
  const int status = command.action == quadratic::CommandAction::kSolve
                         ? quadratic::script::SolveOne(command.operands, settings, output, errors)
                         : quadratic::script::SolveBatch(command.operands, settings, output, errors,
                                                         [&output] { output.Flush(); });
  output.Flush();
  return status;
}

int Run(const quadratic::CommandLine& command) {
  switch (command.action) {
    case quadratic::CommandAction::kHelp: return WriteToStandardOutput(quadratic::HelpText());
    case quadratic::CommandAction::kVersion: return WriteToStandardOutput(quadratic::VersionText());
    case quadratic::CommandAction::kUsageError:
      static_cast<void>(std::fputs(command.error.c_str(), stderr));
      return quadratic::kExitUsage;
    case quadratic::CommandAction::kSolve:
    case quadratic::CommandAction::kBatch: return RunScript(command);
    case quadratic::CommandAction::kDialogue: break;
  }
  return RunDialogue();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const quadratic::CommandLine command = quadratic::ParseCommandLine(arguments);
  if (std::fesetround(FE_TONEAREST) != 0) {
    ReportFailure("cannot set rounding to nearest");
    return EXIT_FAILURE;
  }
  // Caught here so that the stack unwinds and the console's destructor gives
  // the terminal back even when something throws (a stream that fails, or
  // memory running out).
  try {
    return Run(command);
  } catch (const std::exception& error) {
    ReportFailure(error.what());
    return EXIT_FAILURE;
  }
}
