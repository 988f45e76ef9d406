// Chooses the console backend, once, at start.
#pragma once

#include <memory>

#include "console/console.h"

namespace quadratic::console {

// The terminal backend when standard input and standard output are both
// terminals and TERM names one that takes escape sequences (its colours left
// out when NO_COLOR is set and not empty), the plain stream backend
// otherwise. The backend takes over the standard streams now; destroying it
// ends its use of them (the terminal's settings restored, buffered output
// written).
std::unique_ptr<Console> OpenConsole();

}  // namespace quadratic::console
