// Products of 64-bit integers with a factor, in the x87 format with its 64-bit significand: the
// only one in which such products round once.
#pragma once

#include <algorithm>
#include <cmath>

#include "frame/checks.h"
#include "frame/fp_control.h"
#include "kernels/element.h"

namespace mox {

// Scale factors beyond these make every factor 0 or infinite already, and an infinite factor
// would turn 0 into the lowest value.
constexpr int kExtendedScaleLimit = 2048;

// The integer nearest to t under the x87 rounding control; -2^63 where it does not fit.
MOX_INLINE Mox64s roundExtended(long double t) {
  Mox64s result;
  asm("fistpll %0" : "=m"(result) : "t"(t) : "st");
  return result;
}

// Every element x becomes x * factor(), rounded to 64 significant bits, limited to the range of
// Mox64s (NaN giving the lowest value) and rounded to an integer, all under the caller's x87
// rounding. The factor is formed under the same precision control.
template <class Factor>
void multiplyExtended(Mox64s* data, size_t len, Factor factor) {
  const auto work = [=] {
    constexpr long double kHighest = 0x7FFFFFFFFFFFFFFFp0L, kLowest = -0x1p63L;
    const long double f = factor();
    for (size_t i = 0; i < len; ++i) {
      long double t = data[i] * f;
      if (t >= kHighest) t = kHighest;
      if (!(t >= kLowest)) t = kLowest;
      data[i] = roundExtended(t);
    }
  };
  withX87Control(x87::kExtendedPrecision, x87::kPrecision, work);
}

// Checks a length that is a Mox32u, which only 0 makes bad.
MOX_INLINE MoxStatus checkExtended(const Mox64s* data, Mox32u len) {
  return checkArrays(int64_t{len}, data);
}

MOX_INLINE int limitedExtendedScale(int scaleFactor) {
  return std::clamp(scaleFactor, -kExtendedScaleLimit, kExtendedScaleLimit);
}

}  // namespace mox
