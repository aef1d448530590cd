// The 16-bit rounding of both resamplers, for their outputs and for their 16-bit tables.
#pragma once

#include "mox/types.h"

namespace mox {

// x saturated to Mox16s, else x + 0.5 (x >= 0) or x - 0.5, in double, truncated: ties go away
// from zero. NaN gives 0.
inline Mox16s awayFromZero16s(double x) {
  if (x > 32767) return 32767;
  if (x < -32768) return -32768;
  // The stated rule, truncated on purpose.
  // NOLINTBEGIN(bugprone-incorrect-roundings)
  if (x >= 0) return static_cast<Mox16s>(static_cast<int>(x + 0.5));
  if (x < 0) return static_cast<Mox16s>(static_cast<int>(x - 0.5));
  // NOLINTEND(bugprone-incorrect-roundings)
  return 0;
}

}  // namespace mox
