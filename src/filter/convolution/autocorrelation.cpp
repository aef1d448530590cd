// Autocorrelation r[k] = sum of x[j] * x[j + k] over j < srcLen - k, for the lags 0 .. dstLen - 1;
// lags from srcLen on are zeros. Direct below a length threshold, else one real transform pair of
// length N >= 2 srcLen, whose circular correlation equals the linear one at every lag below srcLen.
#include <algorithm>
#include <cstdint>

#include "filter/convolution/direct_autocorrelation.h"
#include "filter/convolution/spectra.h"
#include "filter/convolution/transfer.h"
#include "frame/checks.h"
#include "mox/convolution.h"

using namespace mox;
using convolution::ceil2;
using convolution::Spectra;

namespace {

template <class T>
struct Direct;

template <>
struct Direct<Mox32f> {
  static constexpr auto kernel = ownsAutoCorrDirect_32f;
  static constexpr auto allocate = moxsMalloc_32f;
  static constexpr auto divide = moxsDiv_32f_I;
  static void scale(Mox32f* dst, int n, int srcLen) {
    moxsMulC_32f_I(1.0f / static_cast<float>(srcLen), dst, n);
  }
};

template <>
struct Direct<Mox64f> {
  static constexpr auto kernel = ownsAutoCorrDirect_64f;
  static constexpr auto allocate = moxsMalloc_64f;
  static constexpr auto divide = moxsDiv_64f_I;
  // The single-precision quotient, widened.
  static void scale(Mox64f* dst, int n, int srcLen) {
    moxsMulC_64f_I(static_cast<Mox64f>(1.0f / static_cast<float>(srcLen)), dst, n);
  }
};

// The FFT path with memory of its own: the lags 0 .. n - 1 into dst, nothing written on failure.
template <class T>
MoxStatus byFFT(const T* src, int srcLen, T* dst, int n) {
  using F = Spectra<T>;
  const int order = ceil2(2 * int64_t{srcLen});
  typename F::State* state = nullptr;
  MoxStatus status = F::initAlloc(&state, order, moxFFTScaleInv, moxHintNone);
  if (status != moxStatusOk) return status;
  int workBytes = 0;
  Mox8u* work = nullptr;
  T* data = nullptr;
  const int size = 1 << order;  // the record's limit keeps it below 2^30
  if ((status = F::bufSize(state, &workBytes)) >= 0) {
    work = moxsMalloc_8u(workBytes);
    data = F::allocate(size);
    status = moxStatusAllocFailed;
    if (data) {
      F::copy(src, data, srcLen);
      F::zero(data + srcLen, size - srcLen);
      if ((status = F::forward(data, state, work)) >= 0) {
        F::product(data, data, size);
        if ((status = F::inverseInPlace(data, state, work)) >= 0) F::copy(data, dst, n);
      }
    }
  }
  F::release(state);
  moxsFree(data);
  moxsFree(work);
  return status;
}

template <class T>
MoxStatus autoCorr(const T* pSrc, int srcLen, T* pDst, int dstLen) {
  if (anyNull(pSrc, pDst)) return moxStatusNullPointer;
  if (srcLen < 1 || dstLen < 1) return moxStatusBadLength;
  const int n = std::min(srcLen, dstLen);
  MoxStatus status = moxStatusOk;
  if (n < 856)
    Direct<T>::kernel(pSrc, srcLen, pDst, n);
  else if ((status = byFFT(pSrc, srcLen, pDst, n)) < 0)
    return status;
  if (n < dstLen) Spectra<T>::zero(pDst + n, dstLen - n);
  return status;
}

template <class T>
MoxStatus normA(const T* pSrc, int srcLen, T* pDst, int dstLen) {
  const MoxStatus status = autoCorr(pSrc, srcLen, pDst, dstLen);
  if (status < 0) return status;
  Direct<T>::scale(pDst, std::min(srcLen, dstLen), srcLen);
  return status;
}

// Lag k divided by its number of terms, srcLen - k.
template <class T>
MoxStatus normB(const T* pSrc, int srcLen, T* pDst, int dstLen) {
  const MoxStatus status = autoCorr(pSrc, srcLen, pDst, dstLen);
  if (status < 0) return status;
  const int n = std::min(srcLen, dstLen);
  T* divisors = Direct<T>::allocate(n);
  if (!divisors) return moxStatusAllocFailed;
  for (int k = 0; k < n; ++k) divisors[k] = static_cast<T>(srcLen - k);
  Direct<T>::divide(divisors, pDst, n);
  moxsFree(divisors);
  return status;
}

}  // namespace

MoxStatus MOX_CALL moxsAutoCorr_32f(const Mox32f* pSrc, int srcLen, Mox32f* pDst, int dstLen) {
  return autoCorr(pSrc, srcLen, pDst, dstLen);
}

MoxStatus MOX_CALL moxsAutoCorr_64f(const Mox64f* pSrc, int srcLen, Mox64f* pDst, int dstLen) {
  return autoCorr(pSrc, srcLen, pDst, dstLen);
}

MoxStatus MOX_CALL moxsAutoCorr_NormA_32f(const Mox32f* pSrc, int srcLen, Mox32f* pDst,
                                          int dstLen) {
  return normA(pSrc, srcLen, pDst, dstLen);
}

MoxStatus MOX_CALL moxsAutoCorr_NormA_64f(const Mox64f* pSrc, int srcLen, Mox64f* pDst,
                                          int dstLen) {
  return normA(pSrc, srcLen, pDst, dstLen);
}

MoxStatus MOX_CALL moxsAutoCorr_NormB_32f(const Mox32f* pSrc, int srcLen, Mox32f* pDst,
                                          int dstLen) {
  return normB(pSrc, srcLen, pDst, dstLen);
}

MoxStatus MOX_CALL moxsAutoCorr_NormB_64f(const Mox64f* pSrc, int srcLen, Mox64f* pDst,
                                          int dstLen) {
  return normB(pSrc, srcLen, pDst, dstLen);
}
