// Up- and down-sampling: elements move bit for bit, so one template per direction serves every
// element type of the same size.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "frame/checks.h"
#include "mox/resample.h"
#include "vector/basics/bytes.h"

using namespace mox;

namespace {

// An element of Size bytes, as the bits it holds.
template <size_t Size>
struct Bits {
  alignas(Size <= 8 ? Size : 8) unsigned char bytes[Size];
};

template <class T>
MoxStatus checkSampling(const T* src, int srcLen, const T* dst, const int* dstLen, int factor,
                        const int* phase) {
  if (anyNull(src, dst, dstLen, phase)) return moxStatusNullPointer;
  if (srcLen < 1) return moxStatusBadLength;
  if (factor < 1) return moxStatusBadSampleFactor;
  if (*phase < 0 || *phase >= factor) return moxStatusBadSamplePhase;
  return moxStatusOk;
}

// Keeps src[p + k * factor] for every k with p + k * factor < srcLen, and leaves in *phase the
// index of the next element to keep counted from the end of the block. Indices in 64 bits, so that
// any factor is right.
template <size_t Size>
MoxStatus sampleDown(const void* pSrc, int srcLen, void* pDst, int* pDstLen, int factor,
                     int* pPhase) {
  using T = Bits<Size>;
  const T* src = static_cast<const T*>(pSrc);
  T* dst = static_cast<T*>(pDst);
  if (const MoxStatus status = checkSampling(src, srcLen, dst, pDstLen, factor, pPhase))
    return status;
  const int64_t p = *pPhase, step = factor;
  const int64_t count = p < srcLen ? (srcLen - p + step - 1) / step : 0;
  if (step == 1) {
    ownsCopy_8u(src, dst, size_t(srcLen) * Size);
  } else {
    const T* from = src + p;
    for (int64_t k = 0; k < count; ++k) dst[k] = from[k * step];
  }
  *pDstLen = static_cast<int>(count);
  *pPhase = static_cast<int>(p + count * step - srcLen);
  return moxStatusOk;
}

// dst[i * factor + p] = src[i], every other element of the srcLen * factor cleared; piece by
// piece, so that each cleared piece is filled while it is still in the cache.
template <size_t Size>
MoxStatus sampleUp(const void* pSrc, int srcLen, void* pDst, int* pDstLen, int factor,
                   const int* pPhase) {
  using T = Bits<Size>;
  const T* src = static_cast<const T*>(pSrc);
  T* dst = static_cast<T*>(pDst);
  if (const MoxStatus status = checkSampling(src, srcLen, dst, pDstLen, factor, pPhase))
    return status;
  const int64_t step = factor, total = int64_t{srcLen} * step;
  if (total > INT_MAX) return moxStatusBadLength;
  *pDstLen = static_cast<int>(total);
  if (step == 1) {
    ownsCopy_8u(src, dst, size_t(srcLen) * Size);
    return moxStatusOk;
  }
  constexpr int64_t kPiece = 16384 / Size;  // inputs per piece
  const int64_t p = *pPhase;
  for (int64_t first = 0; first < srcLen; first += kPiece) {
    const int64_t inputs = std::min<int64_t>(kPiece, srcLen - first);
    T* out = dst + first * step;
    ownsZero_8u(out, size_t(inputs * step) * Size);
    for (int64_t i = 0; i < inputs; ++i) out[i * step + p] = src[first + i];
  }
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsSampleDown_16s(const Mox16s* pSrc, int srcLen, Mox16s* pDst, int* pDstLen,
                                      int factor, int* pPhase) {
  return sampleDown<sizeof(Mox16s)>(pSrc, srcLen, pDst, pDstLen, factor, pPhase);
}
MoxStatus MOX_CALL moxsSampleDown_16sc(const Mox16sc* pSrc, int srcLen, Mox16sc* pDst, int* pDstLen,
                                       int factor, int* pPhase) {
  return sampleDown<sizeof(Mox16sc)>(pSrc, srcLen, pDst, pDstLen, factor, pPhase);
}
MoxStatus MOX_CALL moxsSampleDown_32f(const Mox32f* pSrc, int srcLen, Mox32f* pDst, int* pDstLen,
                                      int factor, int* pPhase) {
  return sampleDown<sizeof(Mox32f)>(pSrc, srcLen, pDst, pDstLen, factor, pPhase);
}
MoxStatus MOX_CALL moxsSampleDown_32fc(const Mox32fc* pSrc, int srcLen, Mox32fc* pDst, int* pDstLen,
                                       int factor, int* pPhase) {
  return sampleDown<sizeof(Mox32fc)>(pSrc, srcLen, pDst, pDstLen, factor, pPhase);
}
MoxStatus MOX_CALL moxsSampleDown_64f(const Mox64f* pSrc, int srcLen, Mox64f* pDst, int* pDstLen,
                                      int factor, int* pPhase) {
  return sampleDown<sizeof(Mox64f)>(pSrc, srcLen, pDst, pDstLen, factor, pPhase);
}
MoxStatus MOX_CALL moxsSampleDown_64fc(const Mox64fc* pSrc, int srcLen, Mox64fc* pDst, int* pDstLen,
                                       int factor, int* pPhase) {
  return sampleDown<sizeof(Mox64fc)>(pSrc, srcLen, pDst, pDstLen, factor, pPhase);
}

MoxStatus MOX_CALL moxsSampleUp_16s(const Mox16s* pSrc, int srcLen, Mox16s* pDst, int* pDstLen,
                                    int factor, int* pPhase) {
  return sampleUp<sizeof(Mox16s)>(pSrc, srcLen, pDst, pDstLen, factor, pPhase);
}
MoxStatus MOX_CALL moxsSampleUp_16sc(const Mox16sc* pSrc, int srcLen, Mox16sc* pDst, int* pDstLen,
                                     int factor, int* pPhase) {
  return sampleUp<sizeof(Mox16sc)>(pSrc, srcLen, pDst, pDstLen, factor, pPhase);
}
MoxStatus MOX_CALL moxsSampleUp_32f(const Mox32f* pSrc, int srcLen, Mox32f* pDst, int* pDstLen,
                                    int factor, int* pPhase) {
  return sampleUp<sizeof(Mox32f)>(pSrc, srcLen, pDst, pDstLen, factor, pPhase);
}
MoxStatus MOX_CALL moxsSampleUp_32fc(const Mox32fc* pSrc, int srcLen, Mox32fc* pDst, int* pDstLen,
                                     int factor, int* pPhase) {
  return sampleUp<sizeof(Mox32fc)>(pSrc, srcLen, pDst, pDstLen, factor, pPhase);
}
MoxStatus MOX_CALL moxsSampleUp_64f(const Mox64f* pSrc, int srcLen, Mox64f* pDst, int* pDstLen,
                                    int factor, int* pPhase) {
  return sampleUp<sizeof(Mox64f)>(pSrc, srcLen, pDst, pDstLen, factor, pPhase);
}
MoxStatus MOX_CALL moxsSampleUp_64fc(const Mox64fc* pSrc, int srcLen, Mox64fc* pDst, int* pDstLen,
                                     int factor, int* pPhase) {
  return sampleUp<sizeof(Mox64fc)>(pSrc, srcLen, pDst, pDstLen, factor, pPhase);
}
