// The FFT path of the DCT, for powers of two from 16: the even samples and the reversed odd ones
// make one real sequence of N points, whose spectrum, turned by a quarter-sample twiddle, gives
// the DCT-II. The inverse runs the same steps backwards.
#pragma once

#include <cmath>

#include "mox/fft.h"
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

// X = the DCT-II of x. work holds N values, then the work buffer of the real FFT.
template <class T>
MoxStatus dctFwdFft(const T* x, T* X, int n, const T* t, const typename RealFft<T>::State* fft,
                    T* work) {
  const int h = n / 2;
  for (int i = 0; i < h; ++i) {
    work[i] = x[2 * i];
    work[n - 1 - i] = x[2 * i + 1];
  }
  if (const MoxStatus status = RealFft<T>::forward(work, fft, reinterpret_cast<Mox8u*>(work + n)))
    return status;
  X[0] = work[0] * t[0];
  X[h] = work[1] * t[0];
  for (int k = 1; k < h; ++k) {
    const T re = work[2 * k], im = work[2 * k + 1], tRe = t[2 * k], tIm = t[2 * k + 1];
    X[k] = im * tIm - re * tRe;
    X[n - k] = im * tRe + re * tIm;
  }
  return moxStatusOk;
}

// x = the DCT-III of X, with the inverse twiddles. work as for the forward.
template <class T>
MoxStatus dctInvFft(const T* X, T* x, int n, const T* t, const typename RealFft<T>::State* fft,
                    T* work) {
  const int h = n / 2;
  work[0] = X[0] * t[0];
  work[1] = X[h] * t[0];
  for (int k = 1; k < h; ++k) {
    const T tRe = t[2 * k], tIm = t[2 * k + 1];
    work[2 * k] = X[n - k] * tIm - X[k] * tRe;
    work[2 * k + 1] = X[n - k] * tRe + X[k] * tIm;
  }
  if (const MoxStatus status = RealFft<T>::inverse(work, fft, reinterpret_cast<Mox8u*>(work + n)))
    return status;
  for (int i = 0; i < h; ++i) {
    x[2 * i] = work[i];
    x[2 * i + 1] = work[n - 1 - i];
  }
  return moxStatusOk;
}

}  // namespace mox
