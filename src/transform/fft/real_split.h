// The split and unsplit steps that join a real FFT of N points to the complex FFT of M = N/2.
//
// The real signal is read as M complex values z_n = x_2n + i x_2n+1 with spectrum Z. Bin k of the
// real spectrum and its mirror M - k come from A = Z[k] and B = Z[M - k]:
//   X[k] = (A + conj B) / 2 - i w(k) (A - conj B) / 2,   w(k) = exp(-2 pi i k / N),
// and the unsplit step inverts this without the halves, giving 2 Z. Below order 18 a table holds
// one value per bin, G bins to an octet; from 18 on w(k) = C(c) F(r), k = cR + r, from a fine table
// of octets and a coarse table of pairs.
#pragma once

#include "transform/fft/radix_driver.h"

namespace mox {

// The fine part of the two-level tables: R values.
template <class T>
constexpr size_t kFineBins = sizeof(T) == 4 ? 1024 : 512;
constexpr int kTwoLevelSplitOrder = 18;

// Bytes of one split (or unsplit) table of a real record of this order.
template <class T>
constexpr size_t splitTableBytes(int order) {
  const size_t quarter = (size_t{1} << order) / 4;
  if (order < kTwoLevelSplitOrder) return quarter * 2 * sizeof(T);
  return (kFineBins<T> + quarter / kFineBins<T>)*2 * sizeof(T);
}

namespace detail {

template <class T>
MOX_INLINE Octet<T> loadPairs(const T* parts) {
  return InterleavedArray<Direction::Fwd, const T*>{parts}.load(0);
}
// The table factors of G bins, stored as an octet.
template <class T>
MOX_INLINE Octet<T> loadFactors(const T* parts) {
  return {mox::Lanes<T>::load(parts), mox::Lanes<T>::load(parts + kOctet<T>)};
}
template <class T>
MOX_INLINE void storePairs(T* parts, Octet<T> z) {
  InterleavedArray<Direction::Fwd, T*>{parts}.store(0, z);
}
template <class T>
MOX_INLINE Octet<T> conjugate(Octet<T> z) {
  return {z.re, -z.im};
}

// G values in reverse order: the 16-byte pieces are loaded into the halves in reverse, so that
// separating the parts also reverses them.
template <class T>
MOX_INLINE Octet<T> loadReversedPairs(const T* p) {
  if constexpr (sizeof(T) == 4) {
    // Values 6, 7 | 2, 3 and 4, 5 | 0, 1.
    const __m256 a =
        _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(p + 12)), _mm_loadu_ps(p + 4), 1);
    const __m256 b =
        _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(p + 8)), _mm_loadu_ps(p), 1);
    return {_mm256_shuffle_ps(a, b, 0x22), _mm256_shuffle_ps(a, b, 0x77)};
  } else {
    // Values 3 | 1 and 2 | 0.
    const __m256d a =
        _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p + 6)), _mm_loadu_pd(p + 2), 1);
    const __m256d b =
        _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p + 4)), _mm_loadu_pd(p), 1);
    return {_mm256_unpacklo_pd(a, b), _mm256_unpackhi_pd(a, b)};
  }
}
template <class T>
MOX_INLINE void storeReversedPairs(T* p, Octet<T> z) {
  if constexpr (sizeof(T) == 4) {
    // Values 7, 6 | 3, 2 and 5, 4 | 1, 0, each pair then put in order.
    const __m256 low = _mm256_unpacklo_ps(z.re, z.im), high = _mm256_unpackhi_ps(z.re, z.im);
    const __m256 a = _mm256_shuffle_ps(low, low, 0x4E), b = _mm256_shuffle_ps(high, high, 0x4E);
    _mm_storeu_ps(p + 12, _mm256_castps256_ps128(a));
    _mm_storeu_ps(p + 4, _mm256_extractf128_ps(a, 1));
    _mm_storeu_ps(p + 8, _mm256_castps256_ps128(b));
    _mm_storeu_ps(p, _mm256_extractf128_ps(b, 1));
  } else {
    // Values 3 | 1 and 2 | 0.
    const __m256d low = _mm256_unpacklo_pd(z.re, z.im), high = _mm256_unpackhi_pd(z.re, z.im);
    _mm_storeu_pd(p + 6, _mm256_castpd256_pd128(low));
    _mm_storeu_pd(p + 2, _mm256_extractf128_pd(low, 1));
    _mm_storeu_pd(p + 4, _mm256_castpd256_pd128(high));
    _mm_storeu_pd(p, _mm256_extractf128_pd(high, 1));
  }
}

// Walks the front bins k0 .. k0 + G - 1 from 1 to M/2 with their mirrors, and gives the table
// factors of each step to `step(front, mirror, factor)`, which returns the new front and mirror.
template <class T, class Step>
MOX_INLINE void walkBins(const T* in, T* out, size_t half, int order, const T* table, Step step) {
  constexpr int kG = kOctet<T>;
  const bool twoLevel = order >= kTwoLevelSplitOrder;
  // Out of place and out of the first-level cache, the stores' line fills cost most: the hardware
  // fetches neither them nor the falling mirror ahead. In place it gains nothing. The distance
  // keeps every address inside the arrays.
  constexpr size_t kAhead = 256 / sizeof(T);
  const bool ahead = in != out && half >= 2 * kAhead;
  for (size_t k0 = 1; k0 <= half / 2; k0 += kG) {
    const size_t m0 = half - k0 - (kG - 1);
    Octet<T> w;
    if (!twoLevel) {
      w = loadFactors(table + 2 * (k0 - 1));
    } else {
      const size_t c = (k0 - 1) / kFineBins<T>, r = k0 - c * kFineBins<T>;
      const T* coarse = table + 2 * kFineBins<T> + 2 * c;
      w = loadFactors(table + 2 * (r - 1)) *
          Octet<T>{mox::Lanes<T>(coarse[0]), mox::Lanes<T>(coarse[1])};
    }
    if (ahead) {
      for (const T* p : {in + 2 * k0 + kAhead, in + 2 * m0 - kAhead}) __builtin_prefetch(p, 0);
      for (T* p : {out + 2 * k0 + kAhead, out + 2 * m0 - kAhead}) __builtin_prefetch(p, 1);
    }
    const Octet<T> a = loadPairs(in + 2 * k0), b = loadReversedPairs(in + 2 * m0);
    Octet<T> front, mirror;
    step(a, b, w, twoLevel, front, mirror);
    // The front is stored first: at the middle bin the mirror result remains.
    storePairs(out + 2 * k0, front);
    storeReversedPairs(out + 2 * m0, mirror);
  }
}

}  // namespace detail

// Forward split in place on `data`, M complex values: elements 1 .. M - 1 become X[1 .. M - 1].
template <class T>
void ownsFFTRealSplit(T* data, size_t half, int order, const T* table) {
  using detail::conjugate;
  detail::walkBins<T>(
      data, data, half, order, table,
      [](Octet<T> a, Octet<T> b, Octet<T> w, bool twoLevel, Octet<T>& front, Octet<T>& mirror) {
        if (!twoLevel) {
          // w is the folded factor V = (w(k) + i) / 2.
          const Octet<T> d = a - conjugate(b);
          const Octet<T> t = {w.im * d.re + w.re * d.im, w.im * d.im - w.re * d.re};
          front = conjugate(b) + t;
          mirror = conjugate(a - t);
        } else {
          const Lanes<T> oneHalf(T(0.5));
          const Octet<T> a2 = a * oneHalf, b2 = conjugate(b * oneHalf);
          const Octet<T> s = a2 + b2, d = a2 - b2;
          const Octet<T> t = {w.im * d.re + w.re * d.im, w.im * d.im - w.re * d.re};
          front = s + t;
          mirror = conjugate(s - t);
        }
      });
}

// Inverse unsplit from src into dst, which may be src: elements 1 .. M - 1 become 2 Z[1 .. M - 1].
template <class T>
void ownsFFTRealUnsplit(const T* src, T* dst, size_t half, int order, const T* table) {
  using detail::conjugate;
  detail::walkBins<T>(
      src, dst, half, order, table,
      [](Octet<T> a, Octet<T> b, Octet<T> w, bool, Octet<T>& front, Octet<T>& mirror) {
        const Octet<T> s = a + conjugate(b), d = a - conjugate(b);
        const Octet<T> t = {w.im * d.re - w.re * d.im, w.im * d.im + w.re * d.re};
        front = s + t;
        mirror = conjugate(s - t);
      });
}

}  // namespace mox
