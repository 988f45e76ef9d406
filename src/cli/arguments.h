// The arguments the program was started with, as the UTF-8 text that the
// rest of the program reads. On POSIX systems they are argv's bytes as they
// are; on Windows, whose argv holds them in the ANSI code page (where a
// name such as 日.txt has no characters), the UTF-16 command line converted.
#pragma once

#include <string>
#include <vector>

namespace quadratic::cli {

// The arguments after the program's own name. Throws std::runtime_error
// when the system cannot give them.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace quadratic::cli
