// The last steps of the reductions: scale factors as doubles and conversions in the caller's
// rounding mode.
#pragma once

#include <algorithm>

#include "kernels/scale.h"
#include "kernels/vec_math.h"

namespace mox {

// 2^-scaleFactor: 0 from 1023 on and infinite from -1024 down, as for the 16-bit sums.
inline Mox64f powerOfScale(int scaleFactor) {
  if (scaleFactor >= 1023) return 0;
  return powerOfTwo<Mox64f>(-int64_t{scaleFactor});
}

// value * 2^-scaleFactor, where a zero value gives 0 for every factor, infinite ones included.
inline Mox64f scaledValue(Mox64f value, int scaleFactor) {
  return value == 0 ? 0 : value * powerOfScale(scaleFactor);
}

// Clamped to the range of Dst, then rounded in the current rounding mode. NaN gives 0.
template <class Dst>
Dst roundInCurrentMode(Mox64f value) {
  if (!(value == value)) return 0;
  const Mox64f inRange = std::clamp<Mox64f>(value, lowestOf<Dst>, highestOf<Dst>);
  return static_cast<Dst>(round<Rounding::Current>(inRange));
}

template <class Dst, class T>
Dst saturated(T value) {
  return static_cast<Dst>(std::clamp<T>(value, lowestOf<Dst>, highestOf<Dst>));
}

}  // namespace mox
