// The transforms of the correlation FFT paths, by element type.
#pragma once

#include "mox/basics.h"
#include "mox/complex.h"
#include "mox/fft.h"
#include "mox/memory.h"
#include "mox/multiply.h"

namespace mox::convolution {

// The transforms of each element type: the real one with Pack spectra, the complex one; product
// leaves y * conj(x) in x, and fixUp turns a block window of the shorter pSrc2 around.
template <class T>
struct Spectra;

template <>
struct Spectra<Mox32f> {
  using State = MoxsFFTState_R_32f;
  static constexpr auto initAlloc = moxsFFTInitAlloc_R_32f;
  static constexpr auto bufSize = moxsFFTGetBufSize_R_32f;
  static constexpr auto release = moxsFFTFree_R_32f;
  static constexpr auto forward = moxsFFTFwd_RToPack_32f_I;
  static constexpr auto inverse = moxsFFTInv_PackToR_32f;
  static constexpr auto inverseInPlace = moxsFFTInv_PackToR_32f_I;
  static constexpr auto allocate = moxsMalloc_32f;
  static constexpr auto copy = moxsCopy_32f;
  static constexpr auto zero = moxsZero_32f;
  static void product(const Mox32f* y, Mox32f* x, int n) { moxsMulPackConj_32f_I(y, x, n); }
  static void fixUp(Mox32f* dst, int n) { moxsFlip_32f_I(dst, n); }
};

template <>
struct Spectra<Mox64f> {
  using State = MoxsFFTState_R_64f;
  static constexpr auto initAlloc = moxsFFTInitAlloc_R_64f;
  static constexpr auto bufSize = moxsFFTGetBufSize_R_64f;
  static constexpr auto release = moxsFFTFree_R_64f;
  static constexpr auto forward = moxsFFTFwd_RToPack_64f_I;
  static constexpr auto inverse = moxsFFTInv_PackToR_64f;
  static constexpr auto inverseInPlace = moxsFFTInv_PackToR_64f_I;
  static constexpr auto allocate = moxsMalloc_64f;
  static constexpr auto copy = moxsCopy_64f;
  static constexpr auto zero = moxsZero_64f;
  static void product(const Mox64f* y, Mox64f* x, int n) { moxsMulPackConj_64f_I(y, x, n); }
  static void fixUp(Mox64f* dst, int n) { moxsFlip_64f_I(dst, n); }
};

template <>
struct Spectra<Mox64fc> {
  using State = MoxsFFTState_C_64fc;
  static constexpr auto initAlloc = moxsFFTInitAlloc_C_64fc;
  static constexpr auto bufSize = moxsFFTGetBufSize_C_64fc;
  static constexpr auto release = moxsFFTFree_C_64fc;
  static constexpr auto forward = moxsFFTFwd_CToC_64fc_I;
  static constexpr auto inverse = moxsFFTInv_CToC_64fc;
  static constexpr auto allocate = moxsMalloc_64fc;
  static constexpr auto copy = moxsCopy_64fc;
  static constexpr auto zero = moxsZero_64fc;
  static void product(const Mox64fc* y, Mox64fc* x, int n) {
    moxsConj_64fc_I(x, n);
    moxsMul_64fc_I(y, x, n);
  }
  static void fixUp(Mox64fc* dst, int n) {
    moxsFlip_64fc_I(dst, n);
    moxsConj_64fc_I(dst, n);
  }
};

}  // namespace mox::convolution
