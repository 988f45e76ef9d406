/*
 * Uses glibc's feenableexcept and fedisableexcept, whose setting belongs to the calling thread.
 */
#include <fenv.h>

#include "floating_point_traps.h"

namespace quadratic::testing {

void EnableFloatingPointTraps() { feenableexcept(FE_ALL_EXCEPT); }
void DisableFloatingPointTraps() { fedisableexcept(FE_ALL_EXCEPT); }

}  // namespace quadratic::testing
