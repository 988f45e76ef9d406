// Readable EntryLine values in test failures.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "console/console.h"

namespace quadratic::console {

inline void PrintTo(const EntryLine& line, std::ostream* out) {
  *out << ::testing::PrintToString(line.text) << (line.cut ? " (cut)" : "");
}

}  // namespace quadratic::console
