// Turns every floating-point exception into a trap that stops the process,
// so a test shows that code raises none.
#pragma once

namespace quadratic::testing {

void EnableFloatingPointTraps();
void DisableFloatingPointTraps();

}  // namespace quadratic::testing
