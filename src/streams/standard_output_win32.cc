#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "streams/standard_output.h"

namespace quadratic::streams {

// A console shows UTF-8 only when its output code page is UTF-8; a pipe or
// a file is taken to hold text of the ANSI code page, as Windows programs
// read it.
StandardOutputKind DescribeStandardOutput() {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (output == INVALID_HANDLE_VALUE || output == nullptr ||
      GetConsoleScreenBufferInfo(output, &info) == 0) {
    return StandardOutputKind{std::nullopt, false, false};
  }
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  return StandardOutputKind{columns, GetConsoleOutputCP() == CP_UTF8, false};
}

}  // namespace quadratic::streams
