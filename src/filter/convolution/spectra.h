// The transforms of the correlation FFT paths, by element type.
#pragma once

#include <cstdint>

#include "mox/basics.h"
#include "mox/complex.h"
#include "mox/fft.h"
#include "mox/memory.h"
#include "mox/multiply.h"

namespace mox::convolution {

// dst = a * conj(b) for two Pack spectra of a real transform of length len; dst may be a. Each
// product is rounded before the sum or difference.
template <class T>
void ownsMulPackConj(const T* a, const T* b, T* dst, int len) {
  dst[0] = a[0] * b[0];
  if (len % 2 == 0 && len > 1) dst[len - 1] = a[len - 1] * b[len - 1];
  for (int p = 1; p + 1 < len; p += 2) {
    const T ar = a[p], ai = a[p + 1], br = b[p], bi = b[p + 1];
    dst[p] = ar * br + ai * bi;
    dst[p + 1] = ai * br - ar * bi;
  }
}

inline void ownsMulPackConj_32f(const Mox32f* a, const Mox32f* b, Mox32f* dst, int len) {
  ownsMulPackConj(a, b, dst, len);
}
inline void ownsMulPackConj_64f(const Mox64f* a, const Mox64f* b, Mox64f* dst, int len) {
  ownsMulPackConj(a, b, dst, len);
}

// The transforms of each element type: the real one with Pack spectra, the complex one.
//   product(y, x, n)          x = y * conj(x)
//   conjugateOnce(x, n)       prepares x for productKeep (complex: conjugates it)
//   productKeep(y, x, n)      y = y * conj(x), x as conjugateOnce left it
//   square(data, spare, n)    every bin times its conjugate; complex data use spare
//   fixUp(dst, n)             turns a block window of the shorter pSrc2 around
// kSpare is 1 where square needs the second array of N elements.
template <class T>
struct Spectra;

template <class T, auto MulPackConjInPlace>
struct RealSpectra {
  static constexpr int kSpare = 0;
  static void product(const T* y, T* x, int n) { MulPackConjInPlace(y, x, n); }
  static void conjugateOnce(T*, int) {}
  static void productKeep(T* y, const T* x, int n) { ownsMulPackConj(y, x, y, n); }
  static void square(T* data, T*, int n) { MulPackConjInPlace(data, data, n); }
};

template <>
struct Spectra<Mox32f> : RealSpectra<Mox32f, moxsMulPackConj_32f_I> {
  using State = MoxsFFTState_R_32f;
  using Part = Mox32f;
  static constexpr auto getSize = moxsFFTGetSize_R_32f;
  static constexpr auto init = moxsFFTInit_R_32f;
  static constexpr auto initAlloc = moxsFFTInitAlloc_R_32f;
  static constexpr auto bufSize = moxsFFTGetBufSize_R_32f;
  static constexpr auto release = moxsFFTFree_R_32f;
  static constexpr auto forward = moxsFFTFwd_RToPack_32f_I;
  static constexpr auto inverse = moxsFFTInv_PackToR_32f;
  static constexpr auto inverseInPlace = moxsFFTInv_PackToR_32f_I;
  static constexpr auto allocate = moxsMalloc_32f;
  static constexpr auto copy = moxsCopy_32f;
  static constexpr auto zero = moxsZero_32f;
  static void fixUp(Mox32f* dst, int n) { moxsFlip_32f_I(dst, n); }
};

template <>
struct Spectra<Mox64f> : RealSpectra<Mox64f, moxsMulPackConj_64f_I> {
  using State = MoxsFFTState_R_64f;
  using Part = Mox64f;
  static constexpr auto getSize = moxsFFTGetSize_R_64f;
  static constexpr auto init = moxsFFTInit_R_64f;
  static constexpr auto initAlloc = moxsFFTInitAlloc_R_64f;
  static constexpr auto bufSize = moxsFFTGetBufSize_R_64f;
  static constexpr auto release = moxsFFTFree_R_64f;
  static constexpr auto forward = moxsFFTFwd_RToPack_64f_I;
  static constexpr auto inverse = moxsFFTInv_PackToR_64f;
  static constexpr auto inverseInPlace = moxsFFTInv_PackToR_64f_I;
  static constexpr auto allocate = moxsMalloc_64f;
  static constexpr auto copy = moxsCopy_64f;
  static constexpr auto zero = moxsZero_64f;
  static void fixUp(Mox64f* dst, int n) { moxsFlip_64f_I(dst, n); }
};

// Complex spectra through the library's conjugate, multiply and flip.
template <class T, auto Conj, auto ConjInPlace, auto MulInPlace, auto FlipInPlace>
struct ComplexSpectra {
  static constexpr int kSpare = 1;
  static void product(const T* y, T* x, int n) {
    ConjInPlace(x, n);
    MulInPlace(y, x, n);
  }
  static void conjugateOnce(T* x, int n) { ConjInPlace(x, n); }
  static void productKeep(T* y, const T* x, int n) { MulInPlace(x, y, n); }
  static void square(T* data, T* spare, int n) {
    Conj(data, spare, n);
    MulInPlace(spare, data, n);
  }
  static void fixUp(T* dst, int n) {
    FlipInPlace(dst, n);
    ConjInPlace(dst, n);
  }
};

template <>
struct Spectra<Mox32fc>
    : ComplexSpectra<Mox32fc, moxsConj_32fc, moxsConj_32fc_I, moxsMul_32fc_I, moxsFlip_32fc_I> {
  using State = MoxsFFTState_C_32fc;
  using Part = Mox32f;
  static constexpr auto getSize = moxsFFTGetSize_C_32fc;
  static constexpr auto init = moxsFFTInit_C_32fc;
  static constexpr auto initAlloc = moxsFFTInitAlloc_C_32fc;
  static constexpr auto bufSize = moxsFFTGetBufSize_C_32fc;
  static constexpr auto release = moxsFFTFree_C_32fc;
  static constexpr auto forward = moxsFFTFwd_CToC_32fc_I;
  static constexpr auto inverse = moxsFFTInv_CToC_32fc;
  static constexpr auto inverseInPlace = moxsFFTInv_CToC_32fc_I;
  static constexpr auto allocate = moxsMalloc_32fc;
  static constexpr auto copy = moxsCopy_32fc;
  static constexpr auto zero = moxsZero_32fc;
};

template <>
struct Spectra<Mox64fc>
    : ComplexSpectra<Mox64fc, moxsConj_64fc, moxsConj_64fc_I, moxsMul_64fc_I, moxsFlip_64fc_I> {
  using State = MoxsFFTState_C_64fc;
  using Part = Mox64f;
  static constexpr auto getSize = moxsFFTGetSize_C_64fc;
  static constexpr auto init = moxsFFTInit_C_64fc;
  static constexpr auto initAlloc = moxsFFTInitAlloc_C_64fc;
  static constexpr auto bufSize = moxsFFTGetBufSize_C_64fc;
  static constexpr auto release = moxsFFTFree_C_64fc;
  static constexpr auto forward = moxsFFTFwd_CToC_64fc_I;
  static constexpr auto inverse = moxsFFTInv_CToC_64fc;
  static constexpr auto inverseInPlace = moxsFFTInv_CToC_64fc_I;
  static constexpr auto allocate = moxsMalloc_64fc;
  static constexpr auto copy = moxsCopy_64fc;
  static constexpr auto zero = moxsZero_64fc;
};

// Operands into the transforms and results out of them, unchanged.
template <class T>
struct Copy {
  static void in(const T* from, T* to, int64_t count) {
    Spectra<T>::copy(from, to, static_cast<int>(count));
  }
  static void out(const T* from, T* to, int64_t count) {
    Spectra<T>::copy(from, to, static_cast<int>(count));
  }
};

}  // namespace mox::convolution
