// Up- and down-sampling: elements move bit for bit, so one template per direction serves every
// element type of the same size.
#include <algorithm>
#include <climits>
#include <cstdint>

#include <type_traits>

#include "frame/checks.h"
#include "kernels/vec.h"
#include "kernels/vec_shuffle.h"
#include "mox/resample.h"
#include "vector/basics/bytes.h"

using namespace mox;

namespace {

// An element of Size bytes, as the bits it holds; no alignment is assumed.
template <size_t Size>
struct Bits {
  unsigned char bytes[Size];
};

// The lanes that carry elements of 2, 4 and 8 bytes through registers (bits are not changed), and
// their number in one register.
template <size_t Size>
using Lane = std::conditional_t<Size == 2, Mox16s, std::conditional_t<Size == 4, Mox32f, Mox64f>>;
template <size_t Size>
constexpr int kLanes = registerLanes<Lane<Size>>;

// Factor 2 a register at a time: dst[k] = src[2k] while the pair of the last one is inside the
// block (srcLen elements from src). Returns the outputs written.
template <size_t Size>
int64_t downBy2(const void* src, int64_t srcLen, void* dst, int64_t count) {
  if constexpr (Size == 16) {
    return 0;
  } else {
    using L = Lane<Size>;
    constexpr int kW = kLanes<Size>;
    const L* from = static_cast<const L*>(src);
    L* to = static_cast<L*>(dst);
    int64_t k = 0;
    for (; k + kW <= count && 2 * (k + kW) <= srcLen; k += kW)
      evenLanes(Vec<L, 2 * kW>::load(from + 2 * k)).store(to + k);
    return k;
  }
}

// Factor 2 a register at a time: each input followed (phase 0) or preceded (phase 1) by a zero.
// Returns the inputs done.
template <size_t Size>
int64_t upBy2(const void* src, int64_t srcLen, void* dst, int64_t phase) {
  if constexpr (Size == 16) {
    return 0;
  } else {
    using L = Lane<Size>;
    constexpr int kW = kLanes<Size>;
    using V = Vec<L, kW>;
    const L* from = static_cast<const L*>(src);
    L* to = static_cast<L*>(dst);
    const V zero = L{0};  // all bits clear
    int64_t i = 0;
    for (; i + kW <= srcLen; i += kW) {
      const V x = V::load(from + i);
      (phase ? interleave(zero, x) : interleave(x, zero)).store(to + 2 * i);
    }
    return i;
  }
}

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
// any factor is right. At a cache line: 16 bytes past one, its loops lie otherwise across lines
// and a factor of 3 is 15% slower at 4096.
template <size_t Size>
[[gnu::aligned(64)]] MoxStatus sampleDown(const void* pSrc, int srcLen, void* pDst, int* pDstLen,
                                          int factor, int* pPhase) {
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
    const int64_t done = step == 2 ? downBy2<Size>(from, srcLen - p, dst, count) : 0;
    int64_t k = done;
    for (; k + 4 <= count; k += 4) {  // four independent loads a step
      const T a = from[k * step], b = from[(k + 1) * step], c = from[(k + 2) * step],
              d = from[(k + 3) * step];
      dst[k] = a, dst[k + 1] = b, dst[k + 2] = c, dst[k + 3] = d;
    }
    for (; k < count; ++k) dst[k] = from[k * step];
  }
  *pDstLen = static_cast<int>(count);
  *pPhase = static_cast<int>(p + count * step - srcLen);
  return moxStatusOk;
}

// dst[i * factor + p] = src[i], every other element of the srcLen * factor cleared.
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
  const int64_t p = *pPhase;
  int64_t done = 0;
  if (step == 2) done = upBy2<Size>(src, srcLen, dst, p);
  // The rest piece by piece, so that each cleared piece is filled while it is still in the first
  // level of the cache: 16 kB of outputs, or one input if that is more.
  const int64_t piece = std::max<int64_t>(1, 16384 / (int64_t{Size} * step));  // inputs
  for (int64_t first = done; first < srcLen; first += piece) {
    const int64_t inputs = std::min<int64_t>(piece, srcLen - first);
    T* out = dst + first * step;
    ownsZero_8u(out, size_t(inputs * step) * Size);
    const T* from = src + first;
    T* to = out + p;
    int64_t i = 0;
    for (; i + 4 <= inputs; i += 4) {  // four loads ahead of their stores
      const T a = from[i], b = from[i + 1], c = from[i + 2], d = from[i + 3];
      to[i * step] = a, to[(i + 1) * step] = b, to[(i + 2) * step] = c, to[(i + 3) * step] = d;
    }
    for (; i < inputs; ++i) to[i * step] = from[i];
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
