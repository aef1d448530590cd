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

// count sums (real or complex, of float or double parts) times 2^-scaleFactor into dst: rounded
// to nearest with ties to even whatever the rounding mode, saturated, and NaN as 0. dst may be the
// sums' own memory only where its elements are no wider.
template <class Dst, class Sum>
void storeScaled(const Sum* sums, Dst* dst, size_t count, int scaleFactor) {
  using Part = PartOf<Dst>;
  using SumPart = PartOf<Sum>;
  constexpr int kLanes = 8;
  using Wide = Vec<double, kLanes>;
  const Wide factor(powerOfTwo<double>(-int64_t{scaleFactor}));
  const auto scaled = [&](Wide v) {
    v *= factor;
    return roundTo<Part, Rounding::NearestEven>(v & (v == v));
  };
  const SumPart* in = partsOf(sums);
  Part* out = partsOf(dst);
  const size_t parts = count * partCount<Dst>;
  size_t i = 0;
  for (; parts - i >= kLanes; i += kLanes)
    scaled(convert<double>(Vec<SumPart, kLanes>::load(in + i))).store(out + i);
  for (; i < parts; ++i) {
    const Wide one(double(in[i]));
    out[i] = scaled(one)[0];
  }
}

}  // namespace mox
