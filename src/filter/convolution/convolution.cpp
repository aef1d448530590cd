// Linear convolution: direct for short results and thin operands, else through the real FFT, one
// transform pair or overlap-save blocks; with memory of its own or in the caller's buffer.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <type_traits>

#include "filter/convolution/direct_convolution.h"
#include "frame/checks.h"
#include "mox/basics.h"
#include "mox/complex.h"
#include "mox/convolution.h"
#include "mox/fft.h"
#include "mox/memory.h"

using namespace mox;

namespace {

// The smallest p with 2^p >= x, for x >= 1.
int ceil2(int64_t x) {
  int p = 0;
  while ((int64_t{1} << p) < x) ++p;
  return p;
}

// The path, shape and FFT order of a convolution of L >= M samples; all in 64 bits, so that an
// order beyond the FFT's limit is what long operands give.
struct ConvPlan {
  bool fft = false;
  bool blocks = false;
  int order = 0;

  ConvPlan(int64_t longLen, int64_t shortLen, bool fftPath) : fft(fftPath) {
    blocks = longLen >= 3 * shortLen;
    order = blocks ? ceil2(2 * shortLen) + 1 : ceil2(longLen + shortLen - 1);
  }
};

bool autoTakesFFT(int64_t longLen, int64_t shortLen) {
  return longLen + shortLen - 1 >= 512 && shortLen >= 64;
}

// The real FFT of each element type.
template <class T>
struct RealFFT;

template <>
struct RealFFT<Mox32f> {
  using State = MoxsFFTState_R_32f;
  static constexpr auto initAlloc = moxsFFTInitAlloc_R_32f;
  static constexpr auto release = moxsFFTFree_R_32f;
  static constexpr auto bufSize = moxsFFTGetBufSize_R_32f;
  static constexpr auto forward = moxsFFTFwd_RToPerm_32f_I;
  static constexpr auto inverse = moxsFFTInv_PermToR_32f_I;
  static constexpr auto multiplyInPlace = moxsMulPerm_32f_I;
  static constexpr auto multiply = moxsMulPerm_32f;
  static constexpr auto sizes = moxsFFTGetSize_R_32f;
  static constexpr auto init = moxsFFTInit_R_32f;
  static constexpr auto copy = moxsCopy_32f;
  static constexpr auto zero = moxsZero_32f;
  static constexpr auto allocate = moxsMalloc_32f;
};

template <>
struct RealFFT<Mox64f> {
  using State = MoxsFFTState_R_64f;
  static constexpr auto initAlloc = moxsFFTInitAlloc_R_64f;
  static constexpr auto release = moxsFFTFree_R_64f;
  static constexpr auto bufSize = moxsFFTGetBufSize_R_64f;
  static constexpr auto forward = moxsFFTFwd_RToPerm_64f_I;
  static constexpr auto inverse = moxsFFTInv_PermToR_64f_I;
  static constexpr auto multiplyInPlace = moxsMulPerm_64f_I;
  static constexpr auto multiply = moxsMulPerm_64f;
  static constexpr auto sizes = moxsFFTGetSize_R_64f;
  static constexpr auto init = moxsFFTInit_R_64f;
  static constexpr auto copy = moxsCopy_64f;
  static constexpr auto zero = moxsZero_64f;
  static constexpr auto allocate = moxsMalloc_64f;
};

// Cyclic convolutions of length N = 2^order: A holds the spectrum of the shorter operand, B each
// piece of the longer one in turn.
template <class T, class Multiply>
MoxStatus convolveBySpectra(const T* longer, int64_t len, const T* shorter, int64_t m, T* dst,
                            const ConvPlan& plan, const typename RealFFT<T>::State* state, T* a,
                            T* b, Mox8u* work, Multiply multiply) {
  using F = RealFFT<T>;
  const int64_t n = int64_t{1} << plan.order, total = len + m - 1;
  const auto load = [&](T* to, const T* from, int64_t count) {
    F::copy(from, to, static_cast<int>(count));
    F::zero(to + count, static_cast<int>(n - count));
  };
  MoxStatus status = moxStatusOk;
  if (!plan.blocks) {
    load(a, longer, len);
    load(b, shorter, m);
    if ((status = F::forward(a, state, work)) < 0) return status;
    if ((status = F::forward(b, state, work)) < 0) return status;
    multiply(a, b, static_cast<int>(n));
    status = F::inverse(b, state, work);
    if (status < 0) return status;
    F::copy(b, dst, static_cast<int>(total));
    return status;
  }
  load(a, shorter, m);
  if ((status = F::forward(a, state, work)) < 0) return status;
  const int64_t step = n - m + 1;
  for (int64_t pos = 0; pos < total; pos += step) {
    const int64_t history = pos == 0 ? 0 : m - 1;
    const int64_t count = std::min({len - pos + history, len, step + history});
    load(b, longer + (pos - history), count);
    if ((status = F::forward(b, state, work)) < 0) return status;
    multiply(a, b, static_cast<int>(n));
    if ((status = F::inverse(b, state, work)) < 0) return status;
    F::copy(b + history, dst + pos, static_cast<int>(std::min(total - pos, step)));
  }
  return status;
}

// The FFT path with a record and one block of its own: A, B and the work buffer.
template <class T>
MoxStatus convolveWithOwnMemory(const T* longer, int64_t len, const T* shorter, int64_t m, T* dst,
                                const ConvPlan& plan) {
  using F = RealFFT<T>;
  typename F::State* state = nullptr;
  MoxStatus status = F::initAlloc(&state, plan.order, moxFFTScaleInv, moxHintNone);
  if (status != moxStatusOk) return status;
  int workBytes = 0;
  if ((status = F::bufSize(state, &workBytes)) != moxStatusOk) {
    F::release(state);
    return status;
  }
  const int64_t n = int64_t{1} << plan.order;
  const int64_t elements =
      2 * n + (int64_t{workBytes} + int64_t{sizeof(T)} - 1) / int64_t{sizeof(T)};
  T* block = elements <= INT_MAX ? F::allocate(static_cast<int>(elements)) : nullptr;
  if (!block) {
    F::release(state);
    return moxStatusAllocFailed;
  }
  Mox8u* work = workBytes > 0 ? reinterpret_cast<Mox8u*>(block + 2 * n) : nullptr;
  status = convolveBySpectra(longer, len, shorter, m, dst, plan, state, block, block + n, work,
                             F::multiplyInPlace);
  moxsFree(block);
  F::release(state);
  return status;
}

// The direct path of double precision: cleared outputs, into which chunks of 4096 samples of the
// longer operand add their products.
void convolveDirect64f(const Mox64f* longer, int len, const Mox64f* shorter, int m, Mox64f* dst) {
  constexpr int kChunk = 4096;
  if (len < kChunk) {
    moxsZero_64f(dst, len + m - 1);
    ownsConvDirect_64f(longer, len, shorter, m, dst);
    return;
  }
  moxsZero_64f(dst, m - 1);
  for (int offset = 0; offset < len; offset += kChunk) {
    const int count = std::min(len - offset, kChunk);
    moxsZero_64f(dst + offset + m - 1, count);
    ownsConvDirect_64f(longer + offset, count, shorter, m, dst + offset);
  }
}

template <class T>
void convolveDirect(const T* longer, int len, const T* shorter, int m, T* dst) {
  if constexpr (std::is_same_v<T, Mox32f>)
    ownsConvDirect_32f(longer, len, shorter, m, dst);
  else
    convolveDirect64f(longer, len, shorter, m, dst);
}

template <class T>
MoxStatus convolve(const T* src1, int src1Len, const T* src2, int src2Len, T* dst) {
  if (anyNull(src1, src2, dst)) return moxStatusNullPointer;
  if (src1Len < 1 || src2Len < 1) return moxStatusBadLength;
  const bool swap = src1Len < src2Len;
  const T* longer = swap ? src2 : src1;
  const T* shorter = swap ? src1 : src2;
  const int len = std::max(src1Len, src2Len), m = std::min(src1Len, src2Len);
  if (!autoTakesFFT(len, m)) {
    convolveDirect(longer, len, shorter, m, dst);
    return moxStatusOk;
  }
  return convolveWithOwnMemory(longer, len, shorter, m, dst, ConvPlan(len, m, true));
}

// ---- The caller's buffer ----

int64_t roundUp64(int64_t bytes) { return (bytes + 63) & ~int64_t{63}; }

// The path and, on the FFT path, the areas of the buffer behind its first 64-byte boundary: the
// record, its initialisation buffer, its work buffer and the two arrays A and B of N elements.
template <class T>
struct BufferPlan {
  ConvPlan plan;
  int64_t spec = 0, init = 0, work = 0, data = 0;
  MoxStatus status = moxStatusOk;  // of the FFT's size query

  BufferPlan(int64_t len1, int64_t len2, int code)
      : plan(std::max(len1, len2), std::min(len1, len2),
             code == moxAlgFFT ||
                 (code == moxAlgAuto && autoTakesFFT(std::max(len1, len2), std::min(len1, len2)))) {
    if (!plan.fft) return;
    int specBytes = 0, initBytes = 0, workBytes = 0;
    status = RealFFT<T>::sizes(plan.order, moxFFTScaleInv, moxHintNone, &specBytes, &initBytes,
                               &workBytes);
    if (status != moxStatusOk) return;
    spec = roundUp64(specBytes);
    init = roundUp64(initBytes);
    work = roundUp64(workBytes);
    data = roundUp64(int64_t{2} * int64_t{sizeof(T)} << plan.order);
  }

  // The bytes that the caller provides: 64 on the direct path, which touches no buffer.
  int64_t bytes() const { return plan.fft ? spec + init + work + data + 64 : 64; }
};

template <class T>
MoxStatus convolveInBuffer(const T* src1, int src1Len, const T* src2, int src2Len, T* dst,
                           int algType, Mox8u* buffer) {
  if (anyNull(src1, src2, dst, buffer)) return moxStatusNullPointer;
  if (src1Len < 1 || src2Len < 1) return moxStatusBadLength;
  const int code = algType & 0xff;
  if (code > moxAlgFFT) return moxStatusBadAlgType;
  const bool swap = src1Len < src2Len;
  const T* longer = swap ? src2 : src1;
  const T* shorter = swap ? src1 : src2;
  const int len = std::max(src1Len, src2Len), m = std::min(src1Len, src2Len);
  const BufferPlan<T> layout(len, m, code);
  if (!layout.plan.fft) {
    convolveDirect(longer, len, shorter, m, dst);
    return moxStatusOk;
  }
  if (layout.status != moxStatusOk) return layout.status;
  if (layout.bytes() > INT_MAX) return moxStatusBadLength;  // no query reported such a buffer
  using F = RealFFT<T>;
  Mox8u* area = buffer + (-reinterpret_cast<uintptr_t>(buffer) & 63);
  typename F::State* state = nullptr;
  Mox8u* initArea = area + layout.spec;
  const MoxStatus status = F::init(&state, layout.plan.order, moxFFTScaleInv, moxHintNone, area,
                                   layout.init ? initArea : nullptr);
  if (status < moxStatusOk) return status;
  Mox8u* work = layout.work ? initArea + layout.init : nullptr;
  T* a = reinterpret_cast<T*>(initArea + layout.init + layout.work);
  T* b = reinterpret_cast<T*>(reinterpret_cast<Mox8u*>(a) + layout.data / 2);
  const auto multiply = [](const T* x, T* y, int n) { F::multiply(x, y, y, n); };
  return convolveBySpectra(longer, len, shorter, m, dst, layout.plan, state, a, b, work, multiply);
}

}  // namespace

MoxStatus MOX_CALL moxsConv_32f(const Mox32f* pSrc1, int src1Len, const Mox32f* pSrc2, int src2Len,
                                Mox32f* pDst) {
  return convolve(pSrc1, src1Len, pSrc2, src2Len, pDst);
}

MoxStatus MOX_CALL moxsConv_64f(const Mox64f* pSrc1, int src1Len, const Mox64f* pSrc2, int src2Len,
                                Mox64f* pDst) {
  return convolve(pSrc1, src1Len, pSrc2, src2Len, pDst);
}

MoxStatus MOX_CALL moxsConvolve_32f(const Mox32f* pSrc1, int src1Len, const Mox32f* pSrc2,
                                    int src2Len, Mox32f* pDst, int algType, Mox8u* pBuffer) {
  return convolveInBuffer(pSrc1, src1Len, pSrc2, src2Len, pDst, algType, pBuffer);
}

MoxStatus MOX_CALL moxsConvolve_64f(const Mox64f* pSrc1, int src1Len, const Mox64f* pSrc2,
                                    int src2Len, Mox64f* pDst, int algType, Mox8u* pBuffer) {
  return convolveInBuffer(pSrc1, src1Len, pSrc2, src2Len, pDst, algType, pBuffer);
}

MoxStatus MOX_CALL moxsConvolveGetBufferSize(int src1Len, int src2Len, MoxDataType dataType,
                                             int algType, int* pBufferSize) {
  if (!pBufferSize) return moxStatusNullPointer;
  if (src1Len < 1 || src2Len < 1) return moxStatusBadLength;
  const int code = algType & 0xff;
  if (code > moxAlgFFT) return moxStatusBadAlgType;
  *pBufferSize = 0;
  const auto report = [&](const auto& layout) {
    if (layout.status != moxStatusOk) return layout.status;
    if (layout.bytes() > INT_MAX) return moxStatusBadLength;
    *pBufferSize = static_cast<int>(layout.bytes());
    return moxStatusOk;
  };
  if (dataType == moxData32f) return report(BufferPlan<Mox32f>(src1Len, src2Len, code));
  if (dataType == moxData64f) return report(BufferPlan<Mox64f>(src1Len, src2Len, code));
  return moxStatusBadDataType;
}
