// What the program's exit status tells.
#pragma once

namespace quadratic::cli {

enum class ExitStatus : int {
  // The dialogue ended by Escape or between equations; every equation
  // given to a scripting form was solved; help or version was written.
  kSuccess = 0,
  // The dialogue's input ended within an equation, a --batch line was
  // refused, a picture asked for could not be drawn, or a read or write
  // failed.
  kFailure = 1,
  // The command line was not understood, or a coefficient A B C was refused.
  kUsage = 2,
};

}  // namespace quadratic::cli
