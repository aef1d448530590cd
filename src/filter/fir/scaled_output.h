// Integer outputs of floating-point sums: sum * 2^-scaleFactor with the true power of two for
// every scaleFactor, then rounded and saturated to the part type.
#pragma once

#include <algorithm>

#include "kernels/scale.h"

namespace mox {

// Rounded in the current rounding mode, or with halves away from zero where `halvesAway`; the
// value is saturated first, and a NaN gives 0.
template <class Part>
Part scaledPart(double sum, int scaleFactor, bool halvesAway) {
  const double low = lowestOf<Part>, high = highestOf<Part>;
  if (sum != sum || sum == 0) return 0;
  const double v = std::clamp(sum * powerOfTwo<double>(-int64_t{scaleFactor}), low, high);
  if (halvesAway) return static_cast<Part>(v < 0 ? v - 0.5 : v + 0.5);
  return static_cast<Part>(_mm_cvtsd_si32(_mm_set_sd(v)));
}

// The same for a real or complex sum, part by part.
template <class Dst, class Sum>
Dst scaledOutput(Sum sum, int scaleFactor, bool halvesAway) {
  using Part = PartOf<Dst>;
  if constexpr (isComplex<Dst>)
    return {scaledPart<Part>(sum.re, scaleFactor, halvesAway),
            scaledPart<Part>(sum.im, scaleFactor, halvesAway)};
  else
    return scaledPart<Part>(sum, scaleFactor, halvesAway);
}

}  // namespace mox
