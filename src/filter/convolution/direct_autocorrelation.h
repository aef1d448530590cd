// Direct autocorrelation of real data, r[k] = sum of x[j] * x[j + k] over j < srcLen - k: eight
// lags side by side, each summed in R partial sums by j mod R in increasing j, without fused
// multiply-add, so that the last bits of every lag are defined.
#pragma once

#include <cstdint>

#include "kernels/loops.h"
#include "kernels/vec.h"

namespace mox {

namespace autocorrelation {

// Lags k0 .. k0 + lanes - 1 (lanes <= 8). A lane takes its terms in vectors while every lane of
// the pass has them, then its own last terms one by one.
template <int R, class T, class Combine>
MOX_INLINE void pass(const T* x, int64_t len, T* dst, int64_t k0, int lanes, Combine combine) {
  using V = Vec<T, 8>;
  V sum[R];
  unroll<R>([&](auto r) { sum[r] = T(0); });
  const int64_t shared = lanes == 8 ? len - k0 - 7 : 0;  // terms that every lane has
  int64_t j = 0;
  for (; j + R <= shared; j += R)
    unroll<R>([&](auto r) { sum[r] += V(x[j + r]) * V::load(x + j + r + k0); });
  T part[R][8];
  unroll<R>([&](auto r) { sum[r].store(part[r]); });
  for (int l = 0; l < lanes; ++l) {
    const int64_t k = k0 + l;
    for (int64_t i = j; i < len - k; ++i) part[i % R][l] += x[i] * x[i + k];
    T s[R];
    for (int r = 0; r < R; ++r) s[r] = part[r][l];
    dst[k] = combine(s, k);
  }
}

template <int R, class T, class Combine>
inline void lags(const T* x, int len, T* dst, int n, Combine combine) {
  int64_t k = 0;
  for (; n - k >= 8; k += 8) pass<R>(x, len, dst, k, 8, combine);
  if (k < n) pass<R>(x, len, dst, k, static_cast<int>(n - k), combine);
}

}  // namespace autocorrelation

// Single precision in four partial sums S_r (j = r mod 4): (S0 + S1) + (S2 + S3) for even lags,
// (S3 + S0) + (S1 + S2) for odd ones. Writes dst[0 .. n - 1], 1 <= n <= len.
inline void ownsAutoCorrDirect_32f(const Mox32f* x, int len, Mox32f* dst, int n) {
  autocorrelation::lags<4>(x, len, dst, n, [](const Mox32f* s, int64_t k) {
    return k % 2 == 0 ? (s[0] + s[1]) + (s[2] + s[3]) : (s[3] + s[0]) + (s[1] + s[2]);
  });
}

// Double precision in two partial sums, over even and odd j, added once.
inline void ownsAutoCorrDirect_64f(const Mox64f* x, int len, Mox64f* dst, int n) {
  autocorrelation::lags<2>(x, len, dst, n, [](const Mox64f* s, int64_t) { return s[0] + s[1]; });
}

}  // namespace mox
