// The chirp-z path of the DCT, for the lengths that are neither short nor powers of two. The DCT
// becomes one complex DFT of L points (L = N for odd N, N / 2 for even N), which runs as a
// circular convolution with a chirp through two complex FFTs of M >= 2L - 1 points; a split step
// and a twiddle step turn its result into the DCT.
#pragma once

#include <cmath>

#include "mox/basics.h"
#include "mox/complex.h"
#include "mox/fft.h"
#include "mox/multiply.h"
#include "transform/dct/dct_plan.h"

namespace mox {

template <class T>
struct ChirpOps;
template <>
struct ChirpOps<Mox32f> {
  using C = Mox32fc;
  using State = MoxsFFTState_C_32fc;
  static constexpr auto getSize = moxsFFTGetSize_C_32fc;
  static constexpr auto init = moxsFFTInit_C_32fc;
  static constexpr auto forward = moxsFFTFwd_CToC_32fc;
  static constexpr auto inverse = moxsFFTInv_CToC_32fc;
  static constexpr auto multiply = moxsMul_32fc;
  static constexpr auto multiplyInPlace = moxsMul_32fc_I;
  static constexpr auto conjugate = moxsConj_32fc;
  static constexpr auto zeroPairs = moxsZero_32fc;
  static constexpr auto zeroReals = moxsZero_32f;
  static constexpr auto scale = moxsMulC_32f_I;
  static constexpr auto copy = moxsCopy_32f;
  static Mox32f reciprocal(int m) { return 1.0f / float(m); }
};
template <>
struct ChirpOps<Mox64f> {
  using C = Mox64fc;
  using State = MoxsFFTState_C_64fc;
  static constexpr auto getSize = moxsFFTGetSize_C_64fc;
  static constexpr auto init = moxsFFTInit_C_64fc;
  static constexpr auto forward = moxsFFTFwd_CToC_64fc;
  static constexpr auto inverse = moxsFFTInv_CToC_64fc;
  static constexpr auto multiply = moxsMul_64fc;
  static constexpr auto multiplyInPlace = moxsMul_64fc_I;
  static constexpr auto conjugate = moxsConj_64fc;
  static constexpr auto zeroPairs = moxsZero_64fc;
  static constexpr auto zeroReals = moxsZero_64f;
  static constexpr auto scale = moxsMulC_64f_I;
  static constexpr auto copy = moxsCopy_64f;
  static Mox64f reciprocal(int m) { return 1.0 / m; }
};

// The tables of a chirp-z DCT: chirp A (L pairs), chirp spectrum B (M pairs), split C and
// twiddles D (L pairs each), and the complex FFT of M points.
template <class T>
struct DctChirp {
  using C = typename ChirpOps<T>::C;
  C *chirp, *spectrum, *split, *twiddle;
  typename ChirpOps<T>::State* fft;
  int points, fftLen, fftOrder;
};

// Fills the tables at their places, building the FFT in fftMemory; initBuffer serves the FFT's
// initialiser and one forward transform.
template <DctDirection D, class T>
MoxStatus buildDctChirp(DctChirp<T>& tables, int n, Mox8u* fftMemory, Mox8u* initBuffer) {
  using Ops = ChirpOps<T>;
  using C = typename Ops::C;
  const int l = n % 2 ? n : n / 2;
  int m = 1, order = 0;
  for (; m < 2 * l - 1; m *= 2) ++order;
  tables.points = l;
  tables.fftLen = m;
  tables.fftOrder = order;
  // The circle w[j] = exp(-i pi j / L), j below 2L, in the spectrum's memory; a part is computed
  // and the rest copied with exact changes of sign.
  const double theta = 6.283185307179586 / (2.0 * l);
  C* w = tables.spectrum;
  const int computed = l % 2 ? (l - 1) / 2 : l / 4;
  for (int j = 0; j <= computed; ++j) w[j] = {T(std::cos(j * theta)), T(-std::sin(j * theta))};
  if (l % 2 == 0)
    for (int j = computed + 1; j <= l / 2; ++j) w[j] = {-w[l / 2 - j].im, -w[l / 2 - j].re};
  for (int j = l % 2 ? (l + 1) / 2 : l / 2 + 1; j <= l; ++j) w[j] = {-w[l - j].re, w[l - j].im};
  for (int j = l + 1; j < 2 * l; ++j) w[j] = {w[2 * l - j].re, -w[2 * l - j].im};
  // A[k] = w[k^2 mod 2L].
  for (int k = 0, index = 0; k < l; ++k) {
    tables.chirp[k] = w[index];
    index += 2 * k + 1;
    if (index >= 2 * l) index -= 2 * l;
  }
  // B: the spectrum of the conjugate chirp, symmetric about 0, times 1/M.
  C* b = tables.spectrum;
  Ops::conjugate(tables.chirp, b, l);
  Ops::zeroPairs(b + l, m - l);
  for (int k = 1; k < l; ++k) b[m - k] = b[k];
  if (const MoxStatus status =
          Ops::init(&tables.fft, order, moxFFTScaleNone, moxHintNone, fftMemory, initBuffer))
    return status;
  if (const MoxStatus status = Ops::forward(b, b, tables.fft, initBuffer)) return status;
  Ops::scale(Ops::reciprocal(m), &b[0].re, 2 * m);
  const double root = std::sqrt(double(n)), phi = 3.141592653589793 / (2.0 * n);
  const double s = (D == DctDirection::Fwd ? std::sqrt(2.0) : std::sqrt(2.0) * 0.5) / root;
  for (int k = 0; k < l; ++k) {
    const double angle = k * theta;
    tables.split[k] = D == DctDirection::Fwd
                          ? C{T(0.5 * std::cos(angle)), T(0.5 - 0.5 * std::sin(angle))}
                          : C{T(std::cos(angle)), T(-std::sin(angle))};
    tables.twiddle[k] =
        k ? C{T(std::cos(k * phi) * s), T(std::sin(k * phi) * s)} : C{T(1.0 / root), T(0)};
  }
  return moxStatusOk;
}

namespace detail {

// w[k] = Z[k], the DFT of L points of w: the chirp, the convolution, the chirp again.
template <class T>
MoxStatus chirpDft(typename ChirpOps<T>::C* w, const DctChirp<T>& tables) {
  using Ops = ChirpOps<T>;
  auto* fftWork = reinterpret_cast<Mox8u*>(w + tables.fftLen);
  if (const MoxStatus status = Ops::forward(w, w, tables.fft, fftWork)) return status;
  Ops::multiplyInPlace(tables.spectrum, w, tables.fftLen);
  if (const MoxStatus status = Ops::inverse(w, w, tables.fft, fftWork)) return status;
  Ops::multiplyInPlace(tables.chirp, w, tables.points);
  return moxStatusOk;
}

}  // namespace detail

// X = the DCT-II of x. work holds M pairs, then the complex FFT's work buffer; x may be X.
template <class T>
MoxStatus dctFwdChirp(const T* x, T* X, int n, const DctChirp<T>& tables, T* work) {
  using Ops = ChirpOps<T>;
  using C = typename Ops::C;
  const int l = tables.points, m = tables.fftLen;
  C* w = reinterpret_cast<C*>(work);
  if (n % 2 == 0) {
    for (int i = 0; i < n / 2; ++i) {
      work[i] = x[2 * i];
      work[n - 1 - i] = x[2 * i + 1];
    }
    Ops::multiplyInPlace(tables.chirp, w, l);
    Ops::zeroReals(work + n, 2 * m - n);
  } else {
    const int pairs = (n - 1) / 2;
    Ops::multiply(reinterpret_cast<const C*>(x), tables.chirp, w, pairs);
    w[pairs] = {x[n - 1] * tables.chirp[pairs].re, x[n - 1] * tables.chirp[pairs].im};
    Ops::zeroReals(work + n + 1, 2 * m - n - 1);
  }
  if (const MoxStatus status = detail::chirpDft(w, tables)) return status;
  // The spectrum of the real sequence of 2L points whose samples are the parts of z.
  w[0] = {w[0].re + w[0].im, w[0].re - w[0].im};
  for (int k = 1; 2 * k < l; ++k) {
    const C p = w[k], q = w[l - k], split = tables.split[k];
    const T a = p.re - q.re, b = q.im + p.im;
    const T turnedRe = b * split.re + a * split.im, turnedIm = b * split.im - a * split.re;
    w[k] = {turnedRe + q.re, turnedIm - q.im};
    w[l - k] = {p.re - turnedRe, turnedIm - p.im};
  }
  if (l % 2 == 0) w[l / 2].im = -w[l / 2].im;
  const C* d = tables.twiddle;
  if (n % 2 == 0) {
    X[0] = w[0].re * d[0].re;
    X[n / 2] = w[0].im * d[0].re;
    for (int k = 1; k < l; ++k) {
      X[k] = w[k].re * d[k].re + w[k].im * d[k].im;
      X[n - k] = w[k].re * d[k].im - w[k].im * d[k].re;
    }
  } else {
    for (int k = 0; k < n; ++k) X[k] = w[k].re * d[k].re + w[k].im * d[k].im;
  }
  return moxStatusOk;
}

// x = the DCT-III of X, with the inverse tables. work as for the forward; X may be x.
template <class T>
MoxStatus dctInvChirp(const T* X, T* x, int n, const DctChirp<T>& tables, T* work) {
  using Ops = ChirpOps<T>;
  using C = typename Ops::C;
  const int l = tables.points, m = tables.fftLen;
  C* w = reinterpret_cast<C*>(work);
  const C* d = tables.twiddle;
  if (n % 2 == 0) {
    w[0] = {X[0] * d[0].re, X[n / 2] * d[0].re};
    for (int k = 1; k < l; ++k)
      w[k] = {X[k] * d[k].re + X[n - k] * d[k].im, X[k] * d[k].im - X[n - k] * d[k].re};
  } else {
    for (int k = 0; k < n; ++k) w[k] = {X[k] * d[k].re, X[k] * d[k].im};
  }
  w[0] = {w[0].re + w[0].im, w[0].re - w[0].im};
  for (int k = 1; 2 * k < l; ++k) {
    const C p = w[k], q = w[l - k], split = tables.split[k];
    const T a = p.re - q.re, sumRe = q.re + p.re, differenceIm = p.im - q.im, sumIm = q.im + p.im;
    const T turnedRe = a * split.re + sumIm * split.im, turnedIm = split.im * a - sumIm * split.re;
    w[l - k] = {sumRe + turnedIm, differenceIm + turnedRe};
    w[k] = {sumRe - turnedIm, turnedRe - differenceIm};
  }
  if (l % 2 == 0) w[l / 2] = {2 * w[l / 2].re, -2 * w[l / 2].im};
  Ops::multiplyInPlace(tables.chirp, w, l);
  Ops::zeroReals(work + 2 * l, 2 * (m - l));
  if (const MoxStatus status = detail::chirpDft(w, tables)) return status;
  if (n % 2) {
    Ops::copy(work, x, n);
  } else {
    for (int i = 0; i < l; ++i) {
      x[2 * i] = work[i];
      x[2 * i + 1] = work[n - 1 - i];
    }
  }
  return moxStatusOk;
}

}  // namespace mox
