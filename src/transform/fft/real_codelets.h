// The real transforms of 32 points between samples and a Perm spectrum, in scalar straight-line
// code on the split 32 = 4 x 8 (time index r + 8m, frequency index k1 + 4 k2; the inverse on the
// transposed split). No transform selects them: real transforms of order 5 run the complex kernel
// of 16 points and the split step. A scaled member multiplies the 32 values of the first level by
// its factor and nothing else; a twiddle of the form sqrt(1/2) (+-1 +- i) is a product by sqrt(1/2)
// alone, and one of 1 or -i none. The forward takes 156 additions and 42 multiplications, the
// inverse 178 and 44.
#pragma once

#include "transform/fft/fft_codelets.h"

namespace mox {
namespace detail {

// cos and sin of 2 pi m / 32 for m = 1, 2, 3, and sqrt(1/2), as the complex kernels hold them.
template <class T>
struct RealRoots {
  static constexpr T kC1 = firstOctant<T>(false, 2), kS1 = firstOctant<T>(true, 2);
  static constexpr T kC2 = firstOctant<T>(false, 4), kS2 = firstOctant<T>(true, 4);
  static constexpr T kC3 = firstOctant<T>(false, 6), kS3 = firstOctant<T>(true, 6);
  static constexpr T kH = firstOctant<T>(false, 8), kTwoH = 2 * kH;
};

}  // namespace detail

// The first level of the forward transform, a[n] = x[n] + x[n + 16] in level[n] and
// b[n] = x[n] - x[n + 16] in level[16 + n], n = 0 .. 15, scaled or not, to the Perm spectrum.
template <class T>
MOX_INLINE void realForward32FromFirstLevel(const T* level, T* dst) {
  using C = Complex<T>;
  using W = detail::RealRoots<T>;
  constexpr T h = W::kH;
  const T* a = level;
  const T* b = level + 16;
  // 4-point transforms of the columns: rows 0 and 2 are real, row 1 is (b[r], -b[r + 8]).
  T y0[8], y2[8];
#pragma GCC unroll 8
  for (int r = 0; r < 8; ++r) y0[r] = a[r] + a[r + 8], y2[r] = a[r] - a[r + 8];
  // Row 1 times w^r: (p, -m) (c - i s) = (p c - m s, -(m c + p s)).
  C z1[8];
  auto general = [&](int r, T c, T s) {
    const T p = b[r], m = b[r + 8];
    z1[r] = {p * c - m * s, -(m * c) - p * s};
  };
  z1[0] = {b[0], -b[8]};
  general(1, W::kC1, W::kS1);
  general(2, W::kC2, W::kS2);
  general(3, W::kC3, W::kS3);
  z1[4] = {h * (b[4] - b[12]), -(h * (b[4] + b[12]))};
  general(5, W::kS3, W::kC3);
  general(6, W::kS2, W::kC2);
  general(7, W::kS1, W::kC1);
  // Row 2 times w^2r, real by complex. Its outputs need only the sums v_t of the products r = t
  // and t + 4: with V the 4-point transform of v, X[2] = V0, X[10] = V1, X[14] = conj V2 and
  // X[6] = conj V3, since the differences are w^4t conj v_t.
  const T h2 = h * y2[2], h6 = h * y2[6];
  const C s2[4] = {
      {y2[0], -y2[4]},
      {y2[1] * W::kC2 - y2[5] * W::kS2, -(y2[1] * W::kS2) - y2[5] * W::kC2},
      {h2 - h6, -h2 - h6},
      {y2[3] * W::kS2 - y2[7] * W::kC2, -(y2[3] * W::kC2) - y2[7] * W::kS2},
  };

  // Row 0, real: X[0], X[4], X[8], X[12], X[16].
  {
    T s[4], d[4];
#pragma GCC unroll 4
    for (int t = 0; t < 4; ++t) s[t] = y0[t] + y0[t + 4], d[t] = y0[t] - y0[t + 4];
    const T e0 = s[0] + s[2], e1 = s[1] + s[3], g = h * (d[1] - d[3]), k = h * (d[1] + d[3]);
    dst[0] = e0 + e1, dst[1] = e0 - e1;
    dst[16] = s[0] - s[2], dst[17] = s[3] - s[1];
    dst[8] = d[0] + g, dst[9] = -d[2] - k;
    dst[24] = d[0] - g, dst[25] = d[2] - k;
  }
  // Rows 1 and 2: their sums and the products of the odd differences by sqrt(1/2).
  auto firstSteps = [&](const C* z, C* s, C* d) {
#pragma GCC unroll 4
    for (int t = 0; t < 4; ++t) s[t] = z[t] + z[t + 4], d[t] = z[t] - z[t + 4];
    d[1] = d[1] * h, d[3] = d[3] * h;
  };
  // Row 1, complex: X[1 + 4 k2] for k2 = 0 .. 7; those from k2 = 4 on are the conjugates of
  // X[15], X[11], X[7] and X[3].
  {
    C s[4], d[4];
    firstSteps(z1, s, d);
    const C e0 = s[0] + s[2], e2 = s[0] - s[2], e1 = s[1] + s[3], e3 = s[1] - s[3];
    const C p = d[1] - d[3], q = d[1] + d[3];
    const C v1 = d[0] + p, v2 = d[0] - p, t1 = d[2] + q, t2 = q - d[2];
    auto put = [&](int k, C z) { dst[2 * k] = z.re, dst[2 * k + 1] = z.im; };
    auto putConjugate = [&](int k, C z) { dst[2 * k] = z.re, dst[2 * k + 1] = -z.im; };
    put(1, e0 + e1), putConjugate(15, e0 - e1);
    put(9, e2 + timesMinusI(e3)), putConjugate(7, e2 - timesMinusI(e3));
    put(5, v1 + timesMinusI(t1)), putConjugate(3, v1 - timesMinusI(t1));
    put(13, v2 + timesMinusI(t2)), putConjugate(11, v2 - timesMinusI(t2));
  }
  // Row 2: X[2], X[6], X[10] and X[14] from the 4-point transform of its sums.
  {
    const C e0 = s2[0] + s2[2], e1 = s2[0] - s2[2], o0 = s2[1] + s2[3], o1 = s2[1] - s2[3];
    auto put = [&](int k, C z) { dst[2 * k] = z.re, dst[2 * k + 1] = z.im; };
    auto putConjugate = [&](int k, C z) { dst[2 * k] = z.re, dst[2 * k + 1] = -z.im; };
    put(2, e0 + o0), put(10, e1 + timesMinusI(o1));
    putConjugate(14, e0 - o0), putConjugate(6, e1 - timesMinusI(o1));
  }
}

template <class T, bool Scaled>
MOX_INLINE void realForward32(const T* src, T* dst, T factor) {
  T level[32];
#pragma GCC unroll 16
  for (int n = 0; n < 16; ++n) {
    level[n] = src[n] + src[n + 16], level[16 + n] = src[n] - src[n + 16];
    if constexpr (Scaled) level[n] *= factor, level[16 + n] *= factor;
  }
  realForward32FromFirstLevel(level, dst);
}

// The first level of the inverse transform, from the Perm spectrum (R0, R16, then Rk, Ik): R0 +
// R16, R0 - R16, R8 + R8 and I8 + I8 in level[0 .. 3], then for k = 1 .. 7 Rk + R(16 - k) in
// level[3 + k], Rk - R(16 - k) in level[10 + k], Ik + I(16 - k) in level[17 + k] and
// Ik - I(16 - k) in level[24 + k]; each scaled or not. Those are the pairs of the 4-point
// transforms of the classes k' = k mod 8.
template <class T>
MOX_INLINE void realInverse32FromFirstLevel(const T* level, T* dst) {
  using C = Complex<T>;
  using W = detail::RealRoots<T>;
  constexpr T h = W::kH, twoH = W::kTwoH;
  const T r0p = level[0], r0m = level[1], r8 = level[2], i8 = level[3];
  const T* a = level + 3;  // a[1 .. 7]
  const T* b = level + 10;
  const T* c = level + 17;
  const T* d = level + 24;
  // Z[k'][s] for k' = 0 .. 4: classes 0 and 4 are real; 5 to 7 are the conjugates of 3 to 1.
  T z0[4], z4[4];
  C z[4][4];  // [k'][s], k' = 1 .. 3
  z0[0] = r0p + r8, z0[2] = r0p - r8, z0[1] = r0m - i8, z0[3] = r0m + i8;
#pragma GCC unroll 4
  for (int k = 1; k < 4; ++k) {
    const int m = 8 - k;
    z[k][0] = {a[k] + a[m], d[k] - d[m]};
    z[k][2] = {a[k] - a[m], d[k] + d[m]};
    z[k][1] = {b[k] - c[m], c[k] - b[m]};
    z[k][3] = {b[k] + c[m], c[k] + b[m]};
  }
  z4[0] = a[4] + a[4];
  z4[1] = twoH * (b[4] - c[4]);
  z4[2] = -(d[4] + d[4]);
  z4[3] = -twoH * (b[4] + c[4]);
  // The conjugate twiddles w^-(s k'): (re c - im s, im c + re s).
  auto twiddled = [](C v, T cs, T sn) -> C {
    return {v.re * cs - v.im * sn, v.im * cs + v.re * sn};
  };
  z[1][1] = twiddled(z[1][1], W::kC1, W::kS1);
  z[2][1] = twiddled(z[2][1], W::kC2, W::kS2);
  z[3][1] = twiddled(z[3][1], W::kC3, W::kS3);
  z[1][2] = twiddled(z[1][2], W::kC2, W::kS2);
  z[2][2] = {h * (z[2][2].re - z[2][2].im), h * (z[2][2].im + z[2][2].re)};
  z[3][2] = twiddled(z[3][2], W::kS2, W::kC2);
  z[1][3] = twiddled(z[1][3], W::kC3, W::kS3);
  z[2][3] = twiddled(z[2][3], W::kS2, W::kC2);
  z[3][3] = twiddled(z[3][3], -W::kS1, W::kC1);
  // The 8-point inverses over k' with real outputs, for each s: y[s + 4t].
  T out[32];
#pragma GCC unroll 4
  for (int s = 0; s < 4; ++s) {
    const C z1 = z[1][s], z2 = z[2][s], z3 = z[3][s];
    const T e0 = z0[s] + z4[s], e1 = z0[s] - z4[s];
    const T twoRe = z2.re + z2.re, twoIm = z2.im + z2.im;
    const T E0 = e0 + twoRe, E2 = e0 - twoRe, E1 = e1 - twoIm, E3 = e1 + twoIm;
    const T sumRe = z1.re + z3.re, differenceIm = z3.im - z1.im;
    const T O0 = sumRe + sumRe, O2 = differenceIm + differenceIm;
    const T differenceRe = z1.re - z3.re, sumIm = z1.im + z3.im;
    const T O1 = twoH * (differenceRe - sumIm), O3 = -twoH * (differenceRe + sumIm);
    out[s] = E0 + O0, out[s + 16] = E0 - O0;
    out[s + 4] = E1 + O1, out[s + 20] = E1 - O1;
    out[s + 8] = E2 + O2, out[s + 24] = E2 - O2;
    out[s + 12] = E3 + O3, out[s + 28] = E3 - O3;
  }
#pragma GCC unroll 32
  for (int n = 0; n < 32; ++n) dst[n] = out[n];
}

template <class T, bool Scaled>
MOX_INLINE void realInverse32(const T* src, T* dst, T factor) {
  auto scaled = [&](T v) { return Scaled ? v * factor : v; };
  T level[32];
  level[0] = scaled(src[0] + src[1]), level[1] = scaled(src[0] - src[1]);
  level[2] = scaled(src[16] + src[16]), level[3] = scaled(src[17] + src[17]);
#pragma GCC unroll 8
  for (int k = 1; k < 8; ++k) {
    const T rk = src[2 * k], ik = src[2 * k + 1], rm = src[32 - 2 * k], im = src[33 - 2 * k];
    level[3 + k] = scaled(rk + rm), level[10 + k] = scaled(rk - rm);
    level[17 + k] = scaled(ik + im), level[24 + k] = scaled(ik - im);
  }
  realInverse32FromFirstLevel(level, dst);
}

template <class T>
void ownsFFTCodelet_RToPerm_N32(const T* src, T* dst) {
  realForward32<T, false>(src, dst, T(1));
}
template <class T>
void ownsFFTCodelet_RToPerm_N32(const T* src, T* dst, T factor) {
  realForward32<T, true>(src, dst, factor);
}
template <class T>
void ownsFFTCodelet_PermToR_N32(const T* src, T* dst) {
  realInverse32<T, false>(src, dst, T(1));
}
template <class T>
void ownsFFTCodelet_PermToR_N32(const T* src, T* dst, T factor) {
  realInverse32<T, true>(src, dst, factor);
}

}  // namespace mox
