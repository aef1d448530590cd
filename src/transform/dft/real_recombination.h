// The even-length real DFT through the complex DFT of half the length m: the forward
// recombination of the half-length spectrum Z into the Perm spectrum X, and the inverse
// preparation of twice the half-length spectrum from X.
//
// With a = Z_k, b = Z_(m-k) and the forward entry (t1, t2) = (cos / 2, 1/2 - sin / 2) of pair k:
// D = a - conj(b), Q = (t2 - i t1) D, X_k = conj(b) + Q and X_(m-k) = conj(a - Q). The inverse
// with the root (t1, t2) = w^k: S = a + conj(b), D = a - conj(b), P = (t2 + i t1) D, Y_k = S + P,
// Y_(m-k) = conj(S - P). The middle element of an even m is the pair formula when 4 divides m
// (the back element's write last) and the conjugate, times 2 inverse, otherwise.
#pragma once

#include "kernels/complex.h"

namespace mox {

// Entry e of a recombination table: pairs in order (32f), or blocks of two entries, t1 values
// then t2 values (64f).
template <class T>
MOX_INLINE Complex<T> realTableEntry(const T* table, int e) {
  if constexpr (sizeof(T) == 4)
    return {table[2 * e], table[2 * e + 1]};
  else
    return {table[4 * (e / 2) + e % 2], table[4 * (e / 2) + 2 + e % 2]};
}

// data: the m complex values Z in, the Perm spectrum of 2m values out.
template <class T>
void realRecombineForward(T* data, int m, const T* table) {
  auto* z = reinterpret_cast<Complex<T>*>(data);
  const Complex<T> zero = z[0];
  data[0] = zero.re + zero.im;
  data[1] = zero.re - zero.im;
  for (int k = 1; 2 * k <= m; ++k) {
    const int j = m - k;
    if (k == j && m % 4 != 0) {
      z[k].im = -z[k].im;
      break;
    }
    const Complex<T> a = z[k], b = z[j], t = realTableEntry(table, k - 1);
    const Complex<T> d{a.re - b.re, a.im + b.im};
    const Complex<T> q{t.im * d.re + t.re * d.im, t.im * d.im - t.re * d.re};
    z[k] = {b.re + q.re, q.im - b.im};
    z[j] = {a.re - q.re, q.im - a.im};
  }
}

// dst = the m complex values Y from the Perm spectrum at src; dst may be src.
template <class T>
void realPrepareInverse(const T* src, T* dst, int m, const T* table) {
  const auto* x = reinterpret_cast<const Complex<T>*>(src);
  auto* y = reinterpret_cast<Complex<T>*>(dst);
  const T r0 = src[0], rm = src[1];
  dst[0] = r0 + rm;
  dst[1] = r0 - rm;
  for (int k = 1; 2 * k <= m; ++k) {
    const int j = m - k;
    if (k == j && m % 4 != 0) {
      const Complex<T> a = x[k];
      y[k] = {T(2) * a.re, T(-2) * a.im};
      break;
    }
    const Complex<T> a = x[k], b = x[j], t = realTableEntry(table, k - 1);
    const Complex<T> s{a.re + b.re, a.im - b.im}, d{a.re - b.re, a.im + b.im};
    const Complex<T> p{t.im * d.re - t.re * d.im, t.re * d.re + t.im * d.im};
    y[k] = {s.re + p.re, s.im + p.im};
    y[j] = {s.re - p.re, p.im - s.im};
  }
}

}  // namespace mox
