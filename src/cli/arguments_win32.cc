#include "cli/arguments.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "streams/stream_io.h"
#include "streams/wide_text_win32.h"

namespace quadratic::cli {
namespace {

[[noreturn]] void CannotRead() {
  throw std::runtime_error("cannot read the command line: " + streams::LastErrorText());
}

// CommandLineToArgvW's array is given back with LocalFree; nothing is left
// to do when that fails.
struct LocalFreer {
  void operator()(LPWSTR* words) const { static_cast<void>(LocalFree(words)); }
};

}  // namespace

// argc and argv are the ANSI code page's; the process's own UTF-16 command
// line is split instead, by the system's rules for it.
std::vector<std::string> ProgramArguments(int /*argc*/, char** /*argv*/) {
  int count = 0;
  const std::unique_ptr<LPWSTR[], LocalFreer> words(CommandLineToArgvW(GetCommandLineW(), &count));
  if (!words) CannotRead();
  std::vector<std::string> arguments;
  for (int at = 1; at < count; ++at) {
    std::optional<std::string> argument = streams::Utf8FromWide(words[at]);
    if (!argument) CannotRead();
    arguments.push_back(std::move(*argument));
  }
  return arguments;
}

}  // namespace quadratic::cli
