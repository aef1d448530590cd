// The single-precision dot product of moxsDotProd_32f, for the families that take one for every
// output and want it inlined.
#pragma once

#include <cstddef>

#include "kernels/vec.h"
#include "mox/types.h"

namespace mox {

// Single precision, in the grouping of 16-byte aligned operands: below 16 elements, the even and
// the odd products in two sums; from 16 on, element 16k + 4i + j into lane j of accumulator i,
// the last elements in pairs into lanes 0 and 1 of the first, joined as
// T = (V0 + V1) + (V2 + V3), then (T1 + T3) + (T0 + T2).
MOX_INLINE Mox32f singleDotProduct(const Mox32f* a, const Mox32f* b, size_t len) {
  size_t i = 0;
  if (len < 16) {
    Mox32f even = 0, odd = 0;
    for (; len - i >= 2; i += 2) {
      even += a[i] * b[i];
      odd += a[i + 1] * b[i + 1];
    }
    if (i < len) odd += a[i] * b[i];
    return odd + even;
  }
  using V = Vec<Mox32f, 8>;
  V first = 0.0f, second = 0.0f;  // V0 V1 and V2 V3
  for (; len - i >= 16; i += 16) {
    first += V::load(a + i) * V::load(b + i);
    second += V::load(a + i + 8) * V::load(b + i + 8);
  }
  Mox32f v0[4];
  lowHalf(first).store(v0);
  for (; len - i >= 2; i += 2) {
    v0[0] += a[i] * b[i];
    v0[1] += a[i + 1] * b[i + 1];
  }
  if (i < len) v0[0] += a[i] * b[i];
  const Vec<Mox32f, 4> t =
      (Vec<Mox32f, 4>::load(v0) + highHalf(first)) + (lowHalf(second) + highHalf(second));
  return (t[1] + t[3]) + (t[0] + t[2]);
}

}  // namespace mox
