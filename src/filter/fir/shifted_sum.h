// Integer outputs of integer-taps sums, which wrap modulo 2^32: sum * 2^shift with the shift
// clamped to [-31, 31], the exact value formed in 64 bits, halves rounded to even, and the result
// saturated to 16 bits.
#pragma once

#include <algorithm>
#include <cstdint>

#include "kernels/element.h"

namespace mox {

inline Mox16s shiftedSum(uint32_t wrapped, int64_t shift) {
  const int s = static_cast<int>(std::clamp<int64_t>(shift, -31, 31));
  int64_t v = static_cast<int32_t>(wrapped);
  if (s > 0) {
    v *= int64_t{1} << s;
  } else if (s < 0) {
    const int64_t half = int64_t{1} << (-s - 1);
    const int64_t fraction = v & (2 * half - 1);
    v >>= -s;
    v += fraction > half || (fraction == half && (v & 1));
  }
  return static_cast<Mox16s>(std::clamp<int64_t>(v, lowestOf<Mox16s>, highestOf<Mox16s>));
}

}  // namespace mox
