// The number of draws a property sweep makes. Builds whose tests run under
// an emulator (qemu runs these sweeps ten times slower) may set
// QUADRATIC_SWEEP_PERCENT to run the first part of each sweep: the same
// seeds, the same order, fewer values. Everywhere else the sweeps run whole.
#pragma once

#ifndef QUADRATIC_SWEEP_PERCENT
#define QUADRATIC_SWEEP_PERCENT 100
#endif

static_assert(QUADRATIC_SWEEP_PERCENT >= 1 && QUADRATIC_SWEEP_PERCENT <= 100);

namespace quadratic::testing {

constexpr int SweepSize(int whole) {
  const long long share = static_cast<long long>(whole) * QUADRATIC_SWEEP_PERCENT / 100;
  return share > 0 ? static_cast<int>(share) : 1;
}

}  // namespace quadratic::testing
