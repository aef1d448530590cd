// Integer outputs of floating-point sums: sum * 2^-scaleFactor with the true power of two for
// every scaleFactor, then rounded and saturated to the part type.
#pragma once

#include <algorithm>

#include "kernels/element.h"
#include "kernels/scale.h"
#include "kernels/vec_convert.h"

namespace mox {

// Rounded in the current rounding mode, or with halves away from zero where `halvesAway`; the
// value is saturated first, and a NaN gives 0.
template <class Part>
Part scaledPart(double sum, int scaleFactor, bool halvesAway) {
  const double low = lowestOf<Part>, high = highestOf<Part>;
  if (sum != sum || sum == 0) return 0;
  const double scaled = sum * powerOfTwo<double>(-int64_t{scaleFactor});
  if (scaled != scaled) return 0;  // an infinite sum times a power of two that underflowed to 0
  const double v = std::clamp(scaled, low, high);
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

// count sums (real or complex, of float or double parts) times 2^-scaleFactor into dst, which
// must not overlap them: rounded to nearest with ties to even whatever the rounding mode,
// saturated, and NaN as 0. Single sums scale exactly in single precision while the power of two
// is a normal float; otherwise they go through double.
template <class Dst, class Sum>
void storeScaled(const Sum* sums, Dst* dst, size_t count, int scaleFactor) {
  using Part = PartOf<Dst>;
  using SumPart = PartOf<Sum>;
  const auto run = [&]<class Work>(Work factorValue) {
    constexpr int kLanes = 8;
    using V = Vec<Work, kLanes>;
    const V factor(factorValue);
    const auto scaled = [&](V v) {
      v *= factor;
      return roundTo<Part, Rounding::NearestEven>(v & ~isNaN(v));
    };
    const SumPart* in = partsOf(sums);
    Part* out = partsOf(dst);
    const size_t parts = count * partCount<Dst>;
    size_t i = 0;
    for (; parts - i >= kLanes; i += kLanes)
      scaled(convert<Work>(Vec<SumPart, kLanes>::load(in + i))).store(out + i);
    for (; i < parts; ++i) out[i] = scaled(V(Work(in[i])))[0];
  };
  if constexpr (std::is_same_v<SumPart, float>)
    if (scaleFactor > -127 && scaleFactor < 127) return run(powerOfTwo<float>(-scaleFactor));
  run(powerOfTwo<double>(-int64_t{scaleFactor}));
}

}  // namespace mox
