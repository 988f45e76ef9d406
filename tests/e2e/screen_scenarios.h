// The screen scenarios that every build of the program passes, on a
// pseudo-terminal read back through libvterm; each test program
// instantiates them for its own target.
#pragma once

#include <gtest/gtest.h>

#include "screen_session.h"

namespace quadratic::testing {

class DialogueOnScreen : public ::testing::TestWithParam<ScreenTarget> {
 protected:
  DialogueOnScreen() : session_(GetParam()) {}
  ScreenSession session_;
};

}  // namespace quadratic::testing
