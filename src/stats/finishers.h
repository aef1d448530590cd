// The last steps of the reductions: scale factors as doubles and conversions in the caller's
// rounding mode.
#pragma once

#include <algorithm>
#include <bit>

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

}  // namespace mox

namespace mox {

// An exact integer rounded once to float, in the current rounding mode. The bits below the 53 of
// a double are folded into its last bit (rounding to odd), so that rounding twice is harmless.
inline Mox32f toFloatInCurrentMode(Mox64s value) {
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : value;
  const int dropped = std::max(static_cast<int>(std::bit_width(magnitude)) - 53, 0);
  const uint64_t kept = magnitude >> dropped | ((magnitude & ((uint64_t{1} << dropped) - 1)) != 0);
  const Mox64f wide = static_cast<Mox64f>(static_cast<Mox64s>(kept)) * powerOfTwo<Mox64f>(dropped);
  return static_cast<Mox32f>(negative ? -wide : wide);
}
inline Mox32f toFloatInCurrentMode(Mox64u value) {
  return toFloatInCurrentMode(static_cast<Mox64s>(value));
}

}  // namespace mox
