// What quadratic.exe under wine writes, made comparable with what this
// machine's own build writes.
#pragma once

#include <string>

#include "piped_run.h"

namespace quadratic::testing {

// Standard error is written by the C runtime, which ends lines there as
// Windows does.
inline std::string WithUnixLineEnds(std::string text) {
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.erase(at, 1);
  }
  return text;
}

inline std::string Describe(const PipedRun& run) {
  return "status " + std::to_string(run.status) + ", standard error \"" + run.errors + "\"";
}

}  // namespace quadratic::testing
