// The FFT path of the DCT, for powers of two from 16: the even samples and the reversed odd ones
// make one real sequence of N points, whose spectrum, turned by a quarter-sample twiddle, gives
// the DCT-II. The inverse runs the same steps backwards.
#pragma once

#include <cmath>

#include "kernels/complex.h"
#include "kernels/vec.h"
#include "kernels/vec_shuffle.h"
#include "mox/fft.h"
#include "transform/butterflies/passes.h"
#include "transform/dct/dct_plan.h"

namespace mox {

template <class T>
struct RealFft;
template <>
struct RealFft<Mox32f> {
  using State = MoxsFFTState_R_32f;
  static MoxStatus forward(Mox32f* data, const State* state, Mox8u* work) {
    return moxsFFTFwd_RToPerm_32f(data, data, state, work);
  }
  static MoxStatus inverse(Mox32f* data, const State* state, Mox8u* work) {
    return moxsFFTInv_PermToR_32f(data, data, state, work);
  }
};
template <>
struct RealFft<Mox64f> {
  using State = MoxsFFTState_R_64f;
  static MoxStatus forward(Mox64f* data, const State* state, Mox8u* work) {
    return moxsFFTFwd_RToPerm_64f(data, data, state, work);
  }
  static MoxStatus inverse(Mox64f* data, const State* state, Mox8u* work) {
    return moxsFFTInv_PermToR_64f(data, data, state, work);
  }
};

// N / 2 complex factors: t[0] = (1 / sqrt(N), 0), and t[k] = s (-cos theta, sin theta) with
// theta = pi k / 2N and s = sqrt(2 / N), halved for the inverse.
template <DctDirection D, class T>
void dctTwiddleTable(T* t, int n) {
  const double root = std::sqrt(double(n)), quarter = 3.141592653589793 / (2.0 * n);
  const double s = (D == DctDirection::Fwd ? std::sqrt(2.0) : std::sqrt(2.0) * 0.5) / root;
  t[0] = T(1.0 / root);
  t[1] = 0;
  for (int k = 1; k < n / 2; ++k) {
    const double theta = k * quarter;
    t[2 * k] = T(-(std::cos(theta) * s));
    t[2 * k + 1] = T(std::sin(theta) * s);
  }
}

// The loops below work in blocks of one register, L values, with the same operations on each
// element as a scalar loop, so their results are those of one. N / 2 is a multiple of L for every
// length that the path takes; the first block of twiddles starts at bin L, after bins 1 to L - 1
// one at a time.
namespace dct_fft {

template <class T>
using V = Vec<T>;
template <class T>
constexpr int kL = V<T>::kLanes;

// Within each 128-bit half: its lanes in reverse order, one in-lane shuffle. With the halves
// exchanged by the loads or the stores, it reverses a whole register.
template <int H>
constexpr int reversedInHalf(int i, int) {
  return i / H * H + H - 1 - i % H;
}
template <class T>
MOX_INLINE V<T> reverseWithinHalves(V<T> v) {
  return shuffleBy<reversedInHalf<16 / sizeof(T)>>(v, v);
}

// 2L interleaved values, split into their even and odd lanes, and back: the butterflies' moves of
// one register of complex columns.
using butterfly::loadInterleaved;
template <class T>
MOX_INLINE void storeInterleaved(T* p, V<T> even, V<T> odd) {
  constexpr int P = kL<T> / 2;
  butterfly::toPieces<T>({even, odd}, p, p + P, p + 2 * P, p + 3 * P);
}

// Lanes reversed within each half, the halves exchanged by the loads or the stores.
template <class T>
MOX_INLINE V<T> loadReversed(const T* p) {
  using Half = Vec<T, kL<T> / 2>;
  return reverseWithinHalves(join(Half::load(p + kL<T> / 2), Half::load(p)));
}
template <class T>
MOX_INLINE void storeReversed(T* p, V<T> v) {
  const V<T> r = reverseWithinHalves(v);
  highHalf(r).store(p);
  lowHalf(r).store(p + kL<T> / 2);
}

}  // namespace dct_fft

// X = the DCT-II of x. work holds N values, then the work buffer of the real FFT.
template <class T>
MoxStatus dctFwdFft(const T* x, T* X, int n, const T* t, const typename RealFft<T>::State* fft,
                    T* work) {
  using namespace dct_fft;
  constexpr int L = kL<T>;
  const int h = n / 2;
  for (int i = 0; i < h; i += L) {
    const Complex<V<T>> pair = loadInterleaved<T>(x + 2 * i);
    pair.re.store(work + i);
    storeReversed(work + n - L - i, pair.im);
  }
  if (const MoxStatus status = RealFft<T>::forward(work, fft, reinterpret_cast<Mox8u*>(work + n)))
    return status;
  X[0] = work[0] * t[0];
  X[h] = work[1] * t[0];
  for (int k = 1; k < L; ++k) {
    const T re = work[2 * k], im = work[2 * k + 1], tRe = t[2 * k], tIm = t[2 * k + 1];
    X[k] = im * tIm - re * tRe;
    X[n - k] = im * tRe + re * tIm;
  }
  for (int k = L; k < h; k += L) {
    const Complex<V<T>> v = loadInterleaved<T>(work + 2 * k), tw = loadInterleaved<T>(t + 2 * k);
    (v.im * tw.im - v.re * tw.re).store(X + k);
    storeReversed(X + n - k - L + 1, v.im * tw.re + v.re * tw.im);
  }
  return moxStatusOk;
}

// x = the DCT-III of X, with the inverse twiddles. work as for the forward.
template <class T>
MoxStatus dctInvFft(const T* X, T* x, int n, const T* t, const typename RealFft<T>::State* fft,
                    T* work) {
  using namespace dct_fft;
  constexpr int L = kL<T>;
  const int h = n / 2;
  work[0] = X[0] * t[0];
  work[1] = X[h] * t[0];
  for (int k = 1; k < L; ++k) {
    const T tRe = t[2 * k], tIm = t[2 * k + 1];
    work[2 * k] = X[n - k] * tIm - X[k] * tRe;
    work[2 * k + 1] = X[n - k] * tRe + X[k] * tIm;
  }
  for (int k = L; k < h; k += L) {
    const Complex<V<T>> tw = loadInterleaved<T>(t + 2 * k);
    const V<T> ahead = V<T>::load(X + k), behind = loadReversed(X + n - k - L + 1);
    storeInterleaved(work + 2 * k, behind * tw.im - ahead * tw.re, behind * tw.re + ahead * tw.im);
  }
  if (const MoxStatus status = RealFft<T>::inverse(work, fft, reinterpret_cast<Mox8u*>(work + n)))
    return status;
  for (int i = 0; i < h; i += L)
    storeInterleaved(x + 2 * i, V<T>::load(work + i), loadReversed(work + n - L - i));
  return moxStatusOk;
}

}  // namespace mox
