// The processor's estimates of a reciprocal and of a reciprocal square root (relative error below
// 1.5 * 2^-12, bits that differ between processors), and their refinement by one Newton step.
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

// The processor's estimate of 1 / sqrt(x), with the same relative error.
template <int N>
MOX_INLINE Vec<Mox32f, N> reciprocalSqrtEstimate(Vec<Mox32f, N> x) {
  if constexpr (Vec<Mox32f, N>::kIsPair)
    return {reciprocalSqrtEstimate(x.lo), reciprocalSqrtEstimate(x.hi)};
  else if constexpr (N == 8)
    return _mm256_rsqrt_ps(x);
  else
    return _mm_rsqrt_ps(x);
}

// (y0 * (3 - x * (y0 * y0))) * 0.5, each step rounded, in this order.
template <int N>
MOX_INLINE Vec<Mox32f, N> refinedReciprocalSqrt(Vec<Mox32f, N> x) {
  const Vec<Mox32f, N> y0 = reciprocalSqrtEstimate(x);
  return (y0 * (Vec<Mox32f, N>(3.0f) - x * (y0 * y0))) * Vec<Mox32f, N>(0.5f);
}

}  // namespace mox
