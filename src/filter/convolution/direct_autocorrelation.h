// Direct autocorrelation, r[k] = sum of x[j + k] * conj(x[j]) over j < srcLen - k: several lags
// side by side, each summed in a fixed order without fused multiply-add, so that the last bits of
// every lag are defined.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include <immintrin.h>

#include "filter/convolution/paired_sums.h"
#include "kernels/complex.h"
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

// Complex single precision: four real sums per lag, rr = sum Re x_j Re x_j+k, ii, ri and ir, each
// in two partial sums over even and odd j; the lag is ((rr_e + rr_o) + (ii_e + ii_o),
// (ri_e + ri_o) - (ir_e + ir_o)), so that lag 0 has an imaginary part of exactly 0.
inline void ownsAutoCorrDirect_32fc(const Mox32fc* x, int len, Mox32fc* dst, int n) {
  using V = Vec<Mox32f, 8>;
  using V16 = Vec<Mox32f, 16>;
  for (int64_t k0 = 0; k0 < n; k0 += 8) {
    const int lanes = static_cast<int>(std::min<int64_t>(8, n - k0));
    V rr[2] = {0.0f, 0.0f}, ii[2] = {0.0f, 0.0f}, ri[2] = {0.0f, 0.0f}, ir[2] = {0.0f, 0.0f};
    const int64_t shared = lanes == 8 ? len - k0 - 7 : 0;
    const auto step = [&](int64_t j, auto p) {
      const Complex<V> later = deinterleave(V16::load(reinterpret_cast<const Mox32f*>(x + j + k0)));
      rr[p] += V(x[j].re) * later.re;
      ii[p] += V(x[j].im) * later.im;
      ri[p] += V(x[j].re) * later.im;
      ir[p] += V(x[j].im) * later.re;
    };
    int64_t m = 0;
    for (; m + 1 < shared; m += 2) {
      step(m, std::integral_constant<int, 0>());
      step(m + 1, std::integral_constant<int, 1>());
    }
    if (m < shared) step(m, std::integral_constant<int, 0>());
    for (int l = 0; l < lanes; ++l) {
      const int64_t k = k0 + l;
      Mox32f s[4][2];
      for (int p = 0; p < 2; ++p)
        s[0][p] = rr[p][l], s[1][p] = ii[p][l], s[2][p] = ri[p][l], s[3][p] = ir[p][l];
      for (int64_t j = shared; j < len - k; ++j) {
        const Mox32fc a = x[j], b = x[j + k];
        const int p = j % 2;
        s[0][p] += a.re * b.re;
        s[1][p] += a.im * b.im;
        s[2][p] += a.re * b.im;
        s[3][p] += a.im * b.re;
      }
      dst[k] = {(s[0][0] + s[0][1]) + (s[1][0] + s[1][1]),
                (s[2][0] + s[2][1]) - (s[3][0] + s[3][1])};
    }
  }
}

// Complex double precision: each lag one running sum of its terms t_j = x_j+k * conj(x_j) in
// increasing j, each part of a term two rounded products added once. Below 3 samples or lags,
// every product is added by itself: re += Re x_j Re x_j+k, re += Im x_j Im x_j+k,
// im += Re x_j Im x_j+k, im -= Im x_j Re x_j+k.
inline void ownsAutoCorrDirect_64fc(const Mox64fc* x, int len, Mox64fc* dst, int n) {
  if (len < 3 || n < 3) {
    for (int64_t k = 0; k < n; ++k) {
      Mox64f re = 0, im = 0;
      for (int64_t j = 0; j < len - k; ++j) {
        re += x[j].re * x[j + k].re;
        re += x[j].im * x[j + k].im;
        im += x[j].re * x[j + k].im;
        im -= x[j].im * x[j + k].re;
      }
      dst[k] = {re, im};
    }
    return;
  }
  using V = Vec<Mox64f, 4>;
  const auto term = [](auto later, const Mox64fc& b) {
    using Part = decltype(later.re);
    return multiplyConj(later, Complex<Part>{Part(b.re), Part(b.im)});
  };
  int64_t k0 = 0;
  for (; n - k0 >= 4; k0 += 4) {
    Complex<V> sum = {0.0, 0.0};
    const int64_t shared = len - k0 - 3;
    for (int64_t j = 0; j < shared; ++j)
      sum += term(deinterleave(Vec<Mox64f, 8>::load(reinterpret_cast<const Mox64f*>(x + j + k0))),
                  x[j]);
    for (int l = 0; l < 4; ++l) {
      Complex<Mox64f> z = {sum.re[l], sum.im[l]};
      for (int64_t j = shared; j < len - k0 - l; ++j) z += term(toNumber(x[j + k0 + l]), x[j]);
      dst[k0 + l] = {z.re, z.im};
    }
  }
  for (; k0 < n; ++k0) {
    Complex<Mox64f> z = {0.0, 0.0};
    for (int64_t j = 0; j < len - k0; ++j) z += term(toNumber(x[j + k0]), x[j]);
    dst[k0] = {z.re, z.im};
  }
}

namespace autocorrelation {

// The pair sums x[j] x[j + k] + x[j + 1] x[j + k + 1] of the lags k = k0 .. k0 + 3, each rounded
// to single precision: the pair multiply-add is exact except that the one sum of 2^31 (four
// factors of -32768) wraps to -2^31, which no pair reaches otherwise, so that lane is negated back
// after the conversion. Reads x[j .. j + 1] and x[j + k0 .. j + k0 + 7].
MOX_INLINE Vec<Mox32f, 4> pairSums(const Mox16s* x, int64_t j, int64_t k0) {
  const __m128i pairs = _mm_setr_epi8(0, 1, 2, 3, 2, 3, 4, 5, 4, 5, 6, 7, 6, 7, 8, 9);
  Mox32s anchor;
  __builtin_memcpy(&anchor, x + j, sizeof anchor);
  const __m128i later =
      _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(x + j + k0)), pairs);
  const __m128i sum = _mm_madd_epi16(_mm_set1_epi32(anchor), later);
  const __m128i wrapped = _mm_cmpeq_epi32(sum, _mm_set1_epi32(INT32_MIN));
  return _mm_xor_ps(_mm_cvtepi32_ps(sum),
                    _mm_castsi128_ps(_mm_and_si128(wrapped, _mm_set1_epi32(INT32_MIN))));
}

}  // namespace autocorrelation

// 16-bit samples into single-precision lags. Below 7 samples or 6 lags each lag is its exact
// integer sum, rounded once. Otherwise the terms go in groups of four, j = m .. m + 3: the exact
// sums of the pairs (m, m + 1) and (m + 2, m + 3), up to 2^31, are each rounded to single
// precision and added as (s + pair(m)) + pair(m + 2); a term without its partner stands alone.
inline void ownsAutoCorrDirect_16s32f(const Mox16s* x, int len, Mox32f* dst, int n) {
  if (len < 7 || n < 6) {
    for (int64_t k = 0; k < n; ++k) dst[k] = correlation::exactDot(x, x + k, len - k);
    return;
  }
  using F = Vec<Mox32f, 4>;
  int64_t k0 = 0;
  for (; n - k0 >= 4; k0 += 4) {
    F sum = 0.0f;
    int64_t shared = 0;  // whole groups done in vectors; their loads end inside the samples
    for (; shared + k0 + 10 <= len; shared += 4)
      sum = (sum + autocorrelation::pairSums(x, shared, k0)) +
            autocorrelation::pairSums(x, shared + 2, k0);
    for (int l = 0; l < 4; ++l)
      dst[k0 + l] = correlation::pairedGroups(x, x + k0 + l, len - k0 - l, shared, sum[l]);
  }
  for (; k0 < n; ++k0) dst[k0] = correlation::pairedGroups(x, x + k0, len - k0, 0, 0.0f);
}

}  // namespace mox
