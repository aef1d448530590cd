// Exact integer reductions: 64-bit lanes that no 32-bit length can overflow, so that the order of
// the additions changes no result.
#pragma once

#include <functional>

#include "kernels/lane_pair.h"
#include "kernels/loops.h"
#include "kernels/vec_convert.h"
#include "kernels/vec_math.h"

namespace mox {

// The sum of terms(x...) over the steps of the arrays; the last step is padded with zeros, which
// terms must map to zero.
template <class Total, class Terms, class... Src>
MOX_INLINE Total exactTotal(size_t len, Total zero, Terms terms, const Src*... src) {
  const auto accumulate = [terms](Total total, auto... x) { return total + terms(x...); };
  return reduce<Padding::Zeros>(len, zero, accumulate, std::plus(), src...);
}

// Lane 0 plus lane 2 plus ..., and lane 1 plus lane 3 plus ...: re and im of complex totals.
template <class T, int N>
MOX_INLINE LanePair<T> evenAndOddSums(Vec<T, N> v) {
  T even = 0, odd = 0;
  for (int lane = 0; lane < N; lane += 2) {
    even += v[lane];
    odd += v[lane + 1];
  }
  return {even, odd};
}

// The exact sum of 16-bit elements; for complex ones, of the real and of the imaginary parts.
template <class T>
MOX_INLINE auto exactSumOf16(const T* src, size_t len) {
  if constexpr (isComplex<T>) {
    const auto widened = [](auto x) { return convert<Mox64s>(x); };
    return evenAndOddSums(exactTotal(len, Vec<Mox64s, 8>(0), widened, src));
  } else {
    const auto pairSums = [](auto x) {
      return convert<Mox64s>(multiplyAddPairs(x, decltype(x)(Mox16s{1})));
    };
    return sumOfLanes(exactTotal(len, Vec<Mox64s, 4>(0), pairSums, src));
  }
}

// The exact sum of 32-bit elements.
MOX_INLINE Mox64s exactSumOf32(const Mox32s* src, size_t len) {
  const auto widened = [](auto x) { return convert<Mox64s>(x); };
  return sumOfLanes(exactTotal(len, Vec<Mox64s, 4>(0), widened, src));
}

}  // namespace mox
