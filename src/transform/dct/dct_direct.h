// The direct path of the DCT, for the short lengths that are not powers of two: sums over the
// folded input with a table of cosines, each accumulated in T in the order written.
#pragma once

#include <immintrin.h>

#include <cmath>

#include "mox/multiply.h"
#include "transform/dct/dct_plan.h"

namespace mox {

// c[j] = cos(2 pi j / 4N) for j below 4N, the product and the cosine in double.
template <class T>
void dctCosTable(T* c, int n) {
  const double step = 6.283185307179586 / (4.0 * n);
  for (int j = 0; j < 4 * n; ++j) c[j] = T(std::cos(j * step));
}

// The factors of element 0 and of the others: 1 / sqrt(N) and sqrt(2 / N).
template <class T>
struct DctNorms {
  T norm0, normK;
};

template <class T>
DctNorms<T> dctNorms(int n) {
  if constexpr (sizeof(T) == 4) {
    // The processor's estimate, refined by one Newton step.
    const float length = float(n);
    const float r = _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(length)));
    return {(r * -0.5f) * ((length * r) * r - 3.0f),
            float(1.4142135623730951 / std::sqrt(double(n)))};
  } else {
    const double norm0 = 1.0 / std::sqrt(double(n));
    return {norm0, norm0 * 1.4142135623730951};
  }
}

namespace detail {

inline void scaleBy(Mox32f factor, Mox32f* values, int count) {
  moxsMulC_32f_I(factor, values, count);
}
inline void scaleBy(Mox64f factor, Mox64f* values, int count) {
  moxsMulC_64f_I(factor, values, count);
}

// The sum over n below h of terms[2n + Part] * c[(2n + 1) k mod 4N], from `start`.
template <class T>
T foldedSum(const T* pairs, int part, int h, const T* c, int n, int k, T start) {
  T sum = start;
  for (int i = 0, index = k; i < h; ++i) {
    sum = sum + pairs[2 * i + part] * c[index];
    index += 2 * k;
    if (index >= 4 * n) index -= 4 * n;
  }
  return sum;
}

}  // namespace detail

// X = the orthonormal DCT-II of x, N not a power of two. work holds N elements; x may be X.
template <class T>
void dctFwdDirect(const T* x, T* X, int n, const T* c, T* work, DctNorms<T> norms) {
  const int h = n / 2;
  // The folded pairs (x[i] + x[N-1-i], x[i] - x[N-1-i]).
  T first = 0, second = 0;
  for (int i = 0; i < h; ++i) {
    const T sum = x[i] + x[n - 1 - i], difference = x[i] - x[n - 1 - i];
    work[2 * i] = sum;
    work[2 * i + 1] = difference;
    if (n % 2 == 0) {
      first = first + sum;
      second = second + difference * c[2 * i + 1];
    }
  }
  if (n % 2 == 0) {
    X[0] = first;
    X[1] = second;
    for (int k = 2; k < n; ++k) X[k] = detail::foldedSum(work, k % 2, h, c, n, k, T(0));
  } else {
    // The middle sample adds (-1)^(k/2) of itself to every even output.
    const T middle = x[h];
    T even = middle, odd = 0;
    for (int i = 0; i + 1 < h; i += 2) {
      even = even + work[2 * i];
      odd = odd + work[2 * i + 2];
    }
    T zero = even + odd;
    if (h % 2) zero = zero + work[2 * (h - 1)];
    X[0] = zero;
    for (int k = 1; k < n; ++k) {
      const T start = k % 2 ? T(0) : (k / 2 % 2 ? -middle : middle);
      X[k] = detail::foldedSum(work, k % 2 ? 1 : 0, h, c, n, k, start);
    }
  }
  X[0] = X[0] * norms.norm0;
  detail::scaleBy(norms.normK, X + 1, n - 1);
}

// y = the orthonormal DCT-III of X, N not a power of two. work holds N elements; X may be y.
template <class T>
void dctInvDirect(const T* X, T* y, int n, const T* c, T* work, DctNorms<T> norms) {
  const int h = n / 2;
  for (int k = 0; k < n; ++k) work[k] = X[k];
  work[0] = work[0] * norms.norm0;
  detail::scaleBy(norms.normK, work + 1, n - 1);
  const int firstPair = n % 2 ? 1 : 2;
  for (int i = 0; i < h; ++i) {
    const int step = 2 * i + 1;
    T even = work[0], odd = n % 2 ? T(0) : work[1] * c[step];
    for (int k = firstPair, index = step * firstPair % (4 * n); k < n; ++k) {
      (k % 2 ? odd : even) = (k % 2 ? odd : even) + work[k] * c[index];
      index += step;
      if (index >= 4 * n) index -= 4 * n;
    }
    y[i] = even + odd;
    y[n - 1 - i] = even - odd;
  }
  if (n % 2) {
    // The middle output is the alternating sum of the even inputs.
    T zeroMod4 = work[0], twoMod4 = work[2];
    for (int k = 4; k < n; k += 4) zeroMod4 = zeroMod4 + work[k];
    for (int k = 6; k < n; k += 4) twoMod4 = twoMod4 + work[k];
    y[h] = zeroMod4 - twoMod4;
  }
}

}  // namespace mox
