// Autocorrelation r[k] = sum of x[j + k] * conj(x[j]) over j < srcLen - k, for the lags
// 0 .. dstLen - 1; lags from srcLen on are zeros. Direct below a length threshold, else one
// transform pair of length N >= 2 srcLen, whose circular correlation equals the linear one at every
// lag below srcLen. With memory of its own, or in the caller's buffer.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <type_traits>

#include "filter/convolution/direct_autocorrelation.h"
#include "filter/convolution/spectra.h"
#include "filter/convolution/transfer.h"
#include "frame/checks.h"
#include "kernels/reciprocal_estimate.h"
#include "mox/convert.h"
#include "mox/convolution.h"

using namespace mox;
using convolution::BufferLayout;
using convolution::ceil2;
using convolution::Copy;
using convolution::ScaledTransfer;
using convolution::Spectra;

namespace {

template <class T>
struct Direct;

template <>
struct Direct<Mox32f> {
  static constexpr auto kernel = ownsAutoCorrDirect_32f;
  static constexpr int kThreshold = 856;
};
template <>
struct Direct<Mox32fc> {
  static constexpr auto kernel = ownsAutoCorrDirect_32fc;
  static constexpr int kThreshold = 152;
};
template <>
struct Direct<Mox64f> {
  static constexpr auto kernel = ownsAutoCorrDirect_64f;
  static constexpr int kThreshold = 856;
};
template <>
struct Direct<Mox64fc> {
  static constexpr auto kernel = ownsAutoCorrDirect_64fc;
  static constexpr int kThreshold = 368;
};

// Scaling and division of the parts of n elements.
template <class Part>
struct Parts;
template <>
struct Parts<Mox32f> {
  static constexpr auto allocate = moxsMalloc_32f;
  static constexpr auto scale = moxsMulC_32f_I;
  static constexpr auto divide = moxsDiv_32f_I;
};
template <>
struct Parts<Mox64f> {
  static constexpr auto allocate = moxsMalloc_64f;
  static constexpr auto scale = moxsMulC_64f_I;
  static constexpr auto divide = moxsDiv_64f_I;
};

template <class T>
constexpr int kParts = partCount<T>;

template <class T>
typename Spectra<T>::Part* partsOf(T* data) {
  return reinterpret_cast<typename Spectra<T>::Part*>(data);
}

// Lags 0 .. n - 1 times factor, part by part.
template <class T>
void scaleLags(T* dst, int n, typename Spectra<T>::Part factor) {
  Parts<typename Spectra<T>::Part>::scale(factor, partsOf(dst), n * kParts<T>);
}

// The transform pair in data (N elements, N more for complex spare room): copy in, zero fill,
// forward, every bin times its conjugate, inverse scaled by 1/N; the lags start data.
template <class T, class Src, class Move>
MoxStatus squareSpectrum(const Src* src, int srcLen, int order,
                         const typename Spectra<T>::State* state, T* data, Mox8u* work, Move move) {
  using F = Spectra<T>;
  const int size = 1 << order;  // the record's limit keeps it below 2^30
  move.in(src, data, srcLen);
  F::zero(data + srcLen, size - srcLen);
  MoxStatus status = F::forward(data, state, work);
  if (status < 0) return status;
  F::square(data, data + size, size);
  return F::inverseInPlace(data, state, work);
}

// The FFT path with memory of its own: the lags 0 .. n - 1 into dst, nothing written on failure.
template <class T, class Src, class Move>
MoxStatus byFFT(const Src* src, int srcLen, T* dst, int n, Move move) {
  using F = Spectra<T>;
  const int order = ceil2(2 * int64_t{srcLen});
  typename F::State* state = nullptr;
  MoxStatus status = F::initAlloc(&state, order, moxFFTScaleInv, moxHintNone);
  if (status != moxStatusOk) return status;
  int workBytes = 0;
  Mox8u* work = nullptr;
  T* data = nullptr;
  if ((status = F::bufSize(state, &workBytes)) >= 0) {
    work = moxsMalloc_8u(workBytes);
    data = F::allocate((1 + F::kSpare) << order);
    status = moxStatusAllocFailed;
    if (data && (status = squareSpectrum<T>(src, srcLen, order, state, data, work, move)) >= 0)
      F::copy(data, dst, n);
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
  if (n < Direct<T>::kThreshold)
    Direct<T>::kernel(pSrc, srcLen, pDst, n);
  else if ((status = byFFT(pSrc, srcLen, pDst, n, Copy<T>())) < 0)
    return status;
  if (n < dstLen) Spectra<T>::zero(pDst + n, dstLen - n);
  return status;
}

// 1/srcLen in single precision, widened for double-precision data.
template <class T>
MoxStatus normA(const T* pSrc, int srcLen, T* pDst, int dstLen) {
  const MoxStatus status = autoCorr(pSrc, srcLen, pDst, dstLen);
  if (status < 0) return status;
  scaleLags(pDst, std::min(srcLen, dstLen), 1.0f / static_cast<float>(srcLen));
  return status;
}

// Lag k divided by its number of terms, srcLen - k, both parts of a complex lag.
template <class T>
MoxStatus normB(const T* pSrc, int srcLen, T* pDst, int dstLen) {
  using Part = typename Spectra<T>::Part;
  const MoxStatus status = autoCorr(pSrc, srcLen, pDst, dstLen);
  if (status < 0) return status;
  const int n = std::min(srcLen, dstLen), parts = n * kParts<T>;
  Part* divisors = Parts<Part>::allocate(parts);
  if (!divisors) return moxStatusAllocFailed;
  for (int i = 0; i < parts; ++i) {
    const int lag = i / kParts<T>;
    divisors[i] = static_cast<Part>(srcLen - lag);
  }
  Parts<Part>::divide(divisors, partsOf(pDst), parts);
  moxsFree(divisors);
  return status;
}

// ---- 16-bit samples ----

enum class Norm { None, A, B };

// The lags of 16-bit samples in single precision into tmp (n values): direct, or through the
// transforms of moxsAutoCorr_32f from the widened samples.
MoxStatus lags16s(const Mox16s* src, int srcLen, Mox32f* tmp, int n) {
  if (n < 856) {
    ownsAutoCorrDirect_16s32f(src, srcLen, tmp, n);
    return moxStatusOk;
  }
  return byFFT(src, srcLen, tmp, n, ScaledTransfer{0});
}

template <Norm Mode>
MoxStatus autoCorr16s(const Mox16s* pSrc, int srcLen, Mox16s* pDst, int dstLen, int scaleFactor) {
  if (anyNull(pSrc, pDst)) return moxStatusNullPointer;
  if (srcLen < 1 || dstLen < 1) return moxStatusBadLength;
  const int n = std::min(srcLen, dstLen);
  const auto zeroTail = [&] {
    if (n < dstLen) moxsZero_16s(pDst + n, dstLen - n);
  };
  // The lags, then for NormB the divisors from the first multiple of 4 on.
  const int64_t divisorsAt = (int64_t{n} + 3) / 4 * 4;
  const int64_t elements = Mode == Norm::B ? divisorsAt + n : n;
  Mox32f* tmp = elements <= INT_MAX ? moxsMalloc_32f(static_cast<int>(elements)) : nullptr;
  if (!tmp) {
    if (Mode == Norm::None) zeroTail();  // the plain form zeroes the tail whatever happens
    return moxStatusAllocFailed;
  }
  const MoxStatus status = lags16s(pSrc, srcLen, tmp, n);
  if (status >= 0) {
    if constexpr (Mode == Norm::A) moxsMulC_32f_I(1.0f / static_cast<float>(srcLen), tmp, n);
    if constexpr (Mode == Norm::B) {
      Mox32f* divisors = tmp + divisorsAt;
      for (int k = 0; k < n; ++k) divisors[k] = static_cast<Mox32f>(srcLen - k);
      moxsDiv_32f_I(divisors, tmp, n);
    }
    ScaledTransfer{scaleFactor}.out(tmp, pDst, n);
  }
  moxsFree(tmp);
  if (status >= 0 || Mode == Norm::None) zeroTail();
  return status;
}

// ---- The caller's buffer ----

// Path, order and buffer areas of moxsAutoCorrNorm_* and its size query.
template <class T>
struct AutoCorrPlan {
  bool fft = false;
  int order = 0;
  BufferLayout layout;

  AutoCorrPlan(int srcLen, int dstLen, int code)
      : fft(code == moxAlgFFT ||
            (code == moxAlgAuto && std::min(srcLen, dstLen) >= Direct<T>::kThreshold)),
        order(ceil2(2 * int64_t{srcLen})) {
    if (fft)
      layout = BufferLayout(Spectra<T>::getSize, order,
                            int64_t{sizeof(T)} * (1 + Spectra<T>::kSpare) << order);
  }

  // The bytes the caller provides: 64 on the direct path, which does not touch them.
  int64_t bytes() const { return fft ? layout.bytes() : 64; }
};

constexpr bool validNorm(int algType) {
  const int norm = algType & 0xff00;
  return norm == moxNormNone || norm == moxNormA || norm == moxNormB;
}

// The single-precision division by d = srcLen - k of the lags from..to - 1 as a multiplication by
// the processor's estimate r0 of 1/d after one Newton step, (r0 + r0) - (r0 d) r0, both parts of
// a complex lag.
template <class T>
void multiplyByReciprocals(T* dst, int from, int to, int srcLen) {
  using V = Vec<Mox32f, 8>;
  Mox32f* parts = partsOf(dst);
  for (int k = from; k < to; k += 8) {
    const V d = generate<V>([&](int lane) { return static_cast<Mox32f>(srcLen - k - lane); });
    const V r0 = reciprocalEstimate(d);
    Mox32f r[8];
    ((r0 + r0) - (r0 * d) * r0).store(r);
    for (int i = 0; i < 8 * kParts<T>; ++i) parts[k * kParts<T> + i] *= r[i / kParts<T>];
  }
}

// moxNormB in the caller's buffer: exact divisions, except that single-precision data multiply
// the lags of the first blocks of 16 by refined reciprocals, wherever dst lies (real data as from
// a dst at a 32-byte boundary).
template <class T>
void divideByTerms(T* dst, int n, int srcLen) {
  using Part = typename Spectra<T>::Part;
  int to = 0;
  if constexpr (std::is_same_v<Part, Mox32f>) {
    if (n >= 16) to = n / 16 * 16;
    multiplyByReciprocals(dst, 0, to, srcLen);
  }
  Part* parts = partsOf(dst);
  for (int k = to; k < n; ++k)
    for (int p = 0; p < kParts<T>; ++p) parts[k * kParts<T> + p] /= static_cast<Part>(srcLen - k);
}

template <class T>
MoxStatus autoCorrInBuffer(const T* pSrc, int srcLen, T* pDst, int dstLen, int algType,
                           Mox8u* pBuffer) {
  using F = Spectra<T>;
  using Part = typename F::Part;
  if (anyNull(pSrc, pDst, pBuffer)) return moxStatusNullPointer;
  if (srcLen < 1 || dstLen < 1) return moxStatusBadLength;
  const int code = algType & 0xff;
  if (code > moxAlgFFT) return moxStatusBadAlgType;
  const int n = std::min(srcLen, dstLen);
  const AutoCorrPlan<T> plan(srcLen, dstLen, code);
  MoxStatus status = moxStatusOk;
  if (!plan.fft) {
    Direct<T>::kernel(pSrc, srcLen, pDst, n);
  } else {
    if ((status = plan.layout.check()) != moxStatusOk) return status;
    typename F::State* state = nullptr;
    status = F::init(&state, plan.order, moxFFTScaleInv, moxHintNone, BufferLayout::base(pBuffer),
                     plan.layout.initArea(pBuffer));
    if (status < 0) return status;
    T* data = reinterpret_cast<T*>(plan.layout.dataArea(pBuffer));
    status = squareSpectrum<T>(pSrc, srcLen, plan.order, state, data, plan.layout.workArea(pBuffer),
                               Copy<T>());
    if (status < 0) return status;
    F::copy(data, pDst, n);
  }
  if (n < dstLen) F::zero(pDst + n, dstLen - n);
  switch (algType & 0xff00) {
    case moxNormNone: return status;
    case moxNormA:
      // 1/srcLen in single precision, widened for 64f; in double for 64fc.
      if constexpr (std::is_same_v<T, Mox64fc>)
        scaleLags(pDst, n, 1.0 / static_cast<Part>(srcLen));
      else
        scaleLags(pDst, n, 1.0f / static_cast<float>(srcLen));
      return status;
    case moxNormB: divideByTerms(pDst, n, srcLen); return status;
    default: return moxStatusBadAlgType;
  }
}

}  // namespace

MoxStatus MOX_CALL moxsAutoCorr_32f(const Mox32f* pSrc, int srcLen, Mox32f* pDst, int dstLen) {
  return autoCorr(pSrc, srcLen, pDst, dstLen);
}
MoxStatus MOX_CALL moxsAutoCorr_32fc(const Mox32fc* pSrc, int srcLen, Mox32fc* pDst, int dstLen) {
  return autoCorr(pSrc, srcLen, pDst, dstLen);
}
MoxStatus MOX_CALL moxsAutoCorr_64f(const Mox64f* pSrc, int srcLen, Mox64f* pDst, int dstLen) {
  return autoCorr(pSrc, srcLen, pDst, dstLen);
}
MoxStatus MOX_CALL moxsAutoCorr_64fc(const Mox64fc* pSrc, int srcLen, Mox64fc* pDst, int dstLen) {
  return autoCorr(pSrc, srcLen, pDst, dstLen);
}

MoxStatus MOX_CALL moxsAutoCorr_NormA_32f(const Mox32f* pSrc, int srcLen, Mox32f* pDst,
                                          int dstLen) {
  return normA(pSrc, srcLen, pDst, dstLen);
}
MoxStatus MOX_CALL moxsAutoCorr_NormA_32fc(const Mox32fc* pSrc, int srcLen, Mox32fc* pDst,
                                           int dstLen) {
  return normA(pSrc, srcLen, pDst, dstLen);
}
MoxStatus MOX_CALL moxsAutoCorr_NormA_64f(const Mox64f* pSrc, int srcLen, Mox64f* pDst,
                                          int dstLen) {
  return normA(pSrc, srcLen, pDst, dstLen);
}
MoxStatus MOX_CALL moxsAutoCorr_NormA_64fc(const Mox64fc* pSrc, int srcLen, Mox64fc* pDst,
                                           int dstLen) {
  return normA(pSrc, srcLen, pDst, dstLen);
}

MoxStatus MOX_CALL moxsAutoCorr_NormB_32f(const Mox32f* pSrc, int srcLen, Mox32f* pDst,
                                          int dstLen) {
  return normB(pSrc, srcLen, pDst, dstLen);
}
MoxStatus MOX_CALL moxsAutoCorr_NormB_32fc(const Mox32fc* pSrc, int srcLen, Mox32fc* pDst,
                                           int dstLen) {
  return normB(pSrc, srcLen, pDst, dstLen);
}
MoxStatus MOX_CALL moxsAutoCorr_NormB_64f(const Mox64f* pSrc, int srcLen, Mox64f* pDst,
                                          int dstLen) {
  return normB(pSrc, srcLen, pDst, dstLen);
}
MoxStatus MOX_CALL moxsAutoCorr_NormB_64fc(const Mox64fc* pSrc, int srcLen, Mox64fc* pDst,
                                           int dstLen) {
  return normB(pSrc, srcLen, pDst, dstLen);
}

MoxStatus MOX_CALL moxsAutoCorr_16s_Sfs(const Mox16s* pSrc, int srcLen, Mox16s* pDst, int dstLen,
                                        int scaleFactor) {
  return autoCorr16s<Norm::None>(pSrc, srcLen, pDst, dstLen, scaleFactor);
}
MoxStatus MOX_CALL moxsAutoCorr_NormA_16s_Sfs(const Mox16s* pSrc, int srcLen, Mox16s* pDst,
                                              int dstLen, int scaleFactor) {
  return autoCorr16s<Norm::A>(pSrc, srcLen, pDst, dstLen, scaleFactor);
}
MoxStatus MOX_CALL moxsAutoCorr_NormB_16s_Sfs(const Mox16s* pSrc, int srcLen, Mox16s* pDst,
                                              int dstLen, int scaleFactor) {
  return autoCorr16s<Norm::B>(pSrc, srcLen, pDst, dstLen, scaleFactor);
}

MoxStatus MOX_CALL moxsAutoCorrNormGetBufferSize(int srcLen, int dstLen, MoxDataType dataType,
                                                 int algType, int* pBufferSize) {
  if (!pBufferSize) return moxStatusNullPointer;
  if (srcLen < 1 || dstLen < 1) return moxStatusBadLength;
  if (!validNorm(algType) || (algType & 0xff) > moxAlgFFT) return moxStatusBadAlgType;
  *pBufferSize = 0;
  const auto report = [&](const auto& plan) {
    if (plan.fft && plan.layout.check() != moxStatusOk) return plan.layout.check();
    *pBufferSize = static_cast<int>(plan.bytes());
    return moxStatusOk;
  };
  const int code = algType & 0xff;
  switch (dataType) {
    case moxData32f: return report(AutoCorrPlan<Mox32f>(srcLen, dstLen, code));
    case moxData32fc: return report(AutoCorrPlan<Mox32fc>(srcLen, dstLen, code));
    case moxData64f: return report(AutoCorrPlan<Mox64f>(srcLen, dstLen, code));
    case moxData64fc: return report(AutoCorrPlan<Mox64fc>(srcLen, dstLen, code));
    default: return moxStatusBadDataType;
  }
}

MoxStatus MOX_CALL moxsAutoCorrNorm_32f(const Mox32f* pSrc, int srcLen, Mox32f* pDst, int dstLen,
                                        int algType, Mox8u* pBuffer) {
  return autoCorrInBuffer(pSrc, srcLen, pDst, dstLen, algType, pBuffer);
}
MoxStatus MOX_CALL moxsAutoCorrNorm_32fc(const Mox32fc* pSrc, int srcLen, Mox32fc* pDst, int dstLen,
                                         int algType, Mox8u* pBuffer) {
  return autoCorrInBuffer(pSrc, srcLen, pDst, dstLen, algType, pBuffer);
}
MoxStatus MOX_CALL moxsAutoCorrNorm_64f(const Mox64f* pSrc, int srcLen, Mox64f* pDst, int dstLen,
                                        int algType, Mox8u* pBuffer) {
  return autoCorrInBuffer(pSrc, srcLen, pDst, dstLen, algType, pBuffer);
}
MoxStatus MOX_CALL moxsAutoCorrNorm_64fc(const Mox64fc* pSrc, int srcLen, Mox64fc* pDst, int dstLen,
                                         int algType, Mox8u* pBuffer) {
  return autoCorrInBuffer(pSrc, srcLen, pDst, dstLen, algType, pBuffer);
}
