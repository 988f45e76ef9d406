// The texts of --help and --version.
#pragma once

#include <string>

namespace quadratic::cli {

// The usage, the options and what the program does, ending with a line end.
std::string HelpText();

// The counts of fraction digits that are taken, in words: "0 to 7".
std::string DigitCountRange();

// The version line, the copyright and the licence, ending with a line end.
std::string VersionText();

}  // namespace quadratic::cli
