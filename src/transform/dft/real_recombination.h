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
#include "kernels/vec.h"
#include "kernels/vec_shuffle.h"

namespace mox {

namespace real_recombination {

// Interleaved complex values a vector at a time: 4 in single precision, 2 in double.
template <class T>
using Wide = Vec<T, 32 / sizeof(T)>;
template <class T>
constexpr int kPairsPerStep = laneCount<Wide<T>> / 2;

// (-re, im) and (re, -im) of each element, exactly: one exchange of sign bits.
template <class V>
MOX_INLINE V negatedRe(V v) {
  using T = LaneOf<V>;
  return v ^ generate<V>([](int lane) { return lane % 2 == 0 ? T(-0.0) : T(0); });
}
template <class V>
MOX_INLINE V negatedIm(V v) {
  using T = LaneOf<V>;
  return v ^ generate<V>([](int lane) { return lane % 2 == 1 ? T(-0.0) : T(0); });
}

// The t1 values and the t2 values of the entries e .. e + kPairsPerStep - 1, each twice.
template <class T>
MOX_INLINE void entries(const T* table, int e, Wide<T>& t1, Wide<T>& t2) {
  if constexpr (sizeof(T) == 4) {
    const Wide<T> v = Wide<T>::load(table + 2 * e);
    t1 = duplicateEven(v), t2 = duplicateOdd(v);
  } else {
    // e is even: one block of the t1 values of two entries, then their t2 values.
    const Wide<T> v = Wide<T>::load(table + 2 * e);
    t1 = shuffle<0, 0, 1, 1>(v), t2 = shuffle<2, 2, 3, 3>(v);
  }
}

// The pairs k .. k + kPairsPerStep - 1 with their mirrors m - k .. whose ranges do not meet, the
// same operations per element as the scalar formulas. Returns the first pair left.
template <class T, class Pairs>
MOX_INLINE int vectorPairs(int m, Pairs pairs) {
  constexpr int kStep = kPairsPerStep<T>;
  int k = 1;
  for (; k + kStep - 1 < m - k - (kStep - 1); k += kStep) pairs(k, m - k - (kStep - 1));
  return k;
}

}  // namespace real_recombination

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
  using namespace real_recombination;
  using V = Wide<T>;
  const int first = vectorPairs<T>(m, [&](int k, int back) {
    const V a = V::load(data + 2 * k), b = reverse<2>(V::load(data + 2 * back));
    V t1, t2;
    entries(table, k - 1, t1, t2);
    const V d = a + negatedRe(b);
    const V q = t2 * d + negatedIm(t1 * swapPairs(d));
    (q + negatedIm(b)).store(data + 2 * k);
    reverse<2>(negatedIm(a - q)).store(data + 2 * back);
  });
  for (int k = first; 2 * k <= m; ++k) {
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
  using namespace real_recombination;
  using V = Wide<T>;
  const int first = vectorPairs<T>(m, [&](int k, int back) {
    const V a = V::load(src + 2 * k), b = reverse<2>(V::load(src + 2 * back));
    V t1, t2;
    entries(table, k - 1, t1, t2);
    const V d = a + negatedRe(b), sum = a + negatedIm(b);
    const V p = t2 * d + negatedRe(t1 * swapPairs(d));
    (sum + p).store(dst + 2 * k);
    reverse<2>(negatedIm(sum - p)).store(dst + 2 * back);
  });
  for (int k = first; 2 * k <= m; ++k) {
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
