// Filters of exactly 64 floating-point taps on 32f samples: one output per source position, or one
// per ten (decimation by 10). Nothing in the library calls them; they keep the fixed shapes that
// a caller with such a filter may want.
//
// Each output is formed in single precision from the reversed taps (the newest sample meets the
// caller's first tap): the products go four positions at a time into four partial sums, a[m]
// taking the positions k with k mod 4 = m of the window, joined as (a[0] + a[2]) + (a[1] + a[3]).
// The grouping follows the window, never an address.
#pragma once

#include "kernels/vec.h"

namespace mox {

constexpr int kFixedTaps = 64;

MOX_INLINE Mox32f dotOf64(const Mox32f* reversed, const Mox32f* window) {
  using V = Vec<Mox32f, 4>;
  V sums(0.0f);
  for (int k = 0; k < kFixedTaps; k += 4) sums = sums + V::load(reversed + k) * V::load(window + k);
  return (sums[0] + sums[2]) + (sums[1] + sums[3]);
}

// len outputs; output i from src[i .. i + 63].
inline void firDirect64Taps(const Mox32f* reversed, const Mox32f* src, Mox32f* dst, int len) {
  for (int i = 0; i < len; ++i) dst[i] = dotOf64(reversed, src + i);
}

// ceil(len / 10) outputs of len source positions; output o from src[10 o .. 10 o + 63].
inline void firDirect64TapsDown10(const Mox32f* reversed, const Mox32f* src, Mox32f* dst, int len) {
  for (int o = 0; 10 * o < len; ++o) dst[o] = dotOf64(reversed, src + 10 * o);
}

}  // namespace mox
