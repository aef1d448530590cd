// The processor's reciprocal estimate (relative error below 1.5 * 2^-12, bits that differ between
// processors) and its refinement by one Newton step.
#pragma once

#include "kernels/vec.h"

namespace mox {

template <int N>
MOX_INLINE Vec<Mox32f, N> reciprocalEstimate(Vec<Mox32f, N> x) {
  if constexpr (Vec<Mox32f, N>::kIsPair)
    return {reciprocalEstimate(x.lo), reciprocalEstimate(x.hi)};
  else if constexpr (N == 8)
    return _mm256_rcp_ps(x);
  else
    return _mm_rcp_ps(x);
}

// (2 - x * r0) * r0, each step rounded, in this order.
template <int N>
MOX_INLINE Vec<Mox32f, N> refinedReciprocal(Vec<Mox32f, N> x) {
  const Vec<Mox32f, N> estimate = reciprocalEstimate(x);
  return (Vec<Mox32f, N>(2.0f) - x * estimate) * estimate;
}

}  // namespace mox
