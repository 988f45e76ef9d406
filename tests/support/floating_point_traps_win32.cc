#include <float.h>

#include "floating_point_traps.h"

namespace quadratic::testing {

// A cleared mask bit lets its exception trap, on the x87 unit and in SSE.
void EnableFloatingPointTraps() { _controlfp(0, _MCW_EM); }
void DisableFloatingPointTraps() { _controlfp(_MCW_EM, _MCW_EM); }

}  // namespace quadratic::testing
