// Cross-correlation r(L) = sum over m of conj(src1[m]) * src2[m + L], over every m with
// 0 <= m < N1 and 0 <= m + L < N2, for a window of lags; lags outside the overlap
// -(N1 - 1) .. N2 - 1 are zeros. Lag arithmetic is in 64 bits, so any lowLag is valid.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <type_traits>

#include "filter/convolution/direct_correlation.h"
#include "filter/convolution/spectra.h"
#include "filter/convolution/transfer.h"
#include "frame/checks.h"
#include "mox/basics.h"
#include "mox/complex.h"
#include "mox/convert.h"
#include "mox/convolution.h"
#include "mox/fft.h"
#include "mox/memory.h"
#include "mox/multiply.h"
#include "mox/stats.h"

using namespace mox;
using convolution::ceil2;
using convolution::ScaledTransfer;
using convolution::Spectra;

namespace {

// The lags left to compute once those outside the overlap are zeros: `count` of them from `first`,
// stored from element `offset` of the destination.
struct LagWindow {
  int64_t len1, len2, first = 0, count = 0, offset = 0;

  // Zeroes the outputs outside the overlap through `zero` (pointer offset and count).
  template <class Zero>
  LagWindow(int src1Len, int src2Len, int dstLen, int lowLag, Zero zero)
      : len1(src1Len), len2(src2Len) {
    const int64_t below = std::clamp<int64_t>(1 - len1 - lowLag, 0, dstLen);
    if (below > 0) zero(0, below);
    offset = below;
    first = int64_t{lowLag} + below;
    const int64_t inside = std::clamp<int64_t>(len2 - first, 0, dstLen - below);
    if (below + inside < dstLen) zero(below + inside, dstLen - below - inside);
    count = inside;
  }

  int64_t shorter() const { return std::min(len1, len2); }
  int64_t longer() const { return std::max(len1, len2); }
  // The full index of the first lag: 0 at lag -(len1 - 1).
  int64_t firstIndex() const { return first + len1 - 1; }

  // min(N1, N2) * D / max(N1, N2) in single precision, truncated.
  int64_t metric() const {
    const float product = static_cast<float>(shorter()) * static_cast<float>(count);
    return static_cast<int64_t>(product / static_cast<float>(longer()));
  }
};

// The four direct kernels of each element type.
template <class T>
struct Kernels;

template <>
struct Kernels<Mox32f> {
  static constexpr auto tailNeg = ownsCrossCorrDirect_32f_TailNeg;
  static constexpr auto fullPos = ownsCrossCorrDirect_32f_FullPos;
  static constexpr auto fullNeg = ownsCrossCorrDirect_32f_FullNeg;
  static constexpr auto tailPos = ownsCrossCorrDirect_32f_TailPos;
};

template <>
struct Kernels<Mox64fc> {
  static constexpr auto tailNeg = ownsCrossCorrDirect_64fc_TailNeg;
  static constexpr auto fullPos = ownsCrossCorrDirect_64fc_FullPos;
  static constexpr auto fullNeg = ownsCrossCorrDirect_64fc_FullNeg;
  static constexpr auto tailPos = ownsCrossCorrDirect_64fc_TailPos;
};

// The direct path: the rising, full and falling regions, one kernel call each.
template <class T>
void correlateDirect(const T* src1, const T* src2, const LagWindow& w, T* dst) {
  using K = Kernels<T>;
  const int64_t n1 = w.len1, n2 = w.len2;
  int64_t lag = w.first, left = w.count;
  if (lag < w.shorter() - n1) {
    const int64_t c = std::min(w.shorter() - n1 - lag, left), last = lag + c - 1;
    K::tailNeg(src1 - last, src2, static_cast<int>(n1 + last), dst + c - 1, static_cast<int>(c));
    dst += c, lag += c, left -= c;
  }
  if (left > 0 && lag < w.longer() - n1) {
    if (n1 <= n2) {
      const int64_t c = std::min(n2 - n1 - lag, left);
      K::fullPos(src2 + lag, src1, static_cast<int>(n1), dst, static_cast<int>(c));
      dst += c, lag += c, left -= c;
    } else {
      const int64_t c = std::min(-lag, left);
      K::fullNeg(src1 - lag, src2, static_cast<int>(n2), dst, static_cast<int>(c));
      dst += c, lag += c, left -= c;
    }
  }
  if (left > 0)
    K::tailPos(src2 + lag, src1, static_cast<int>(n2 - lag), dst, static_cast<int>(left));
}

// How the operands enter the transforms and the sums leave them: copies; for 16-bit data
// ScaledTransfer.
template <class T>
struct Copy {
  static void in(const T* from, T* to, int64_t count) {
    Spectra<T>::copy(from, to, static_cast<int>(count));
  }
  static void out(const T* from, T* to, int64_t count) {
    Spectra<T>::copy(from, to, static_cast<int>(count));
  }
};

// The FFT path with memory of its own: one transform pair, or, when blocks are allowed, the longer
// operand is at least three times the shorter and the window starts within the shorter length,
// blocks on a fixed grid of N - lenS + 1 indices. Spectra in the Pack layout; the inverse divides
// by N.
template <class T, class Src, class Dst, class Move>
MoxStatus correlateByFFT(const Src* src1, const Src* src2, const LagWindow& w, Dst* dst, Move move,
                         bool allowBlocks) {
  const bool firstShorter = w.len1 < w.len2;
  const Src* shortOp = firstShorter ? src1 : src2;
  const Src* longOp = firstShorter ? src2 : src1;
  const int64_t lenS = w.shorter(), lenG = w.longer(), total = w.len1 + w.len2 - 1;
  const int64_t k0 = w.firstIndex();
  const bool blocks = allowBlocks && lenG >= 3 * lenS && k0 <= lenS;
  const int order = blocks ? ceil2(2 * lenS) + 1 : std::max(1, ceil2(total));
  using F = Spectra<T>;
  typename F::State* state = nullptr;
  MoxStatus status = F::initAlloc(&state, order, moxFFTScaleInv, moxHintNone);
  if (status != moxStatusOk) return status;
  int workBytes = 0;
  F::bufSize(state, &workBytes);
  const int64_t n = int64_t{1} << order, elements = (blocks ? 3 : 2) * n;
  Mox8u* work = workBytes > 0 ? moxsMalloc_8u(workBytes) : nullptr;
  T* x = elements <= INT_MAX ? F::allocate(static_cast<int>(elements)) : nullptr;
  const auto release = [&](MoxStatus result) {
    moxsFree(x);
    moxsFree(work);
    F::release(state);
    return result;
  };
  if (!x || (workBytes > 0 && !work)) return release(moxStatusAllocFailed);
  const int size = static_cast<int>(n);
  T* y = x + n;
  if (!blocks) {
    move.in(src1, x, w.len1);
    F::zero(x + w.len1, static_cast<int>(n - w.len1));
    F::zero(y, static_cast<int>(w.len1 - 1));
    move.in(src2, y + w.len1 - 1, w.len2);
    F::zero(y + total, static_cast<int>(n - total));
    if ((status = F::forward(x, state, work)) < 0) return release(status);
    if ((status = F::forward(y, state, work)) < 0) return release(status);
    F::product(y, x, size);
    if ((status = F::inverse(x, y, state, work)) < 0) return release(status);
    move.out(y + k0, dst, w.count);
    return release(status);
  }
  // c(j) = sum of S[m] * G[m + j - (lenS - 1)]: r itself when S is src1, r reversed otherwise.
  T* z = y + n;
  const int64_t j0 = firstShorter ? k0 : total - k0 - w.count, end = j0 + w.count;
  const int64_t step = n - lenS + 1;
  move.in(shortOp, x, lenS);
  F::zero(x + lenS, static_cast<int>(n - lenS));
  if ((status = F::forward(x, state, work)) < 0) return release(status);
  F::copy(x, z, size);
  for (int64_t js = j0 / step * step; js < end; js += step) {
    if (js > j0 / step * step) F::copy(z, x, size);
    const int64_t from = js - (lenS - 1);  // G index of Y[0]
    const int64_t lo = std::clamp<int64_t>(-from, 0, n),
                  hi = std::clamp<int64_t>(lenG - from, lo, n);
    F::zero(y, static_cast<int>(lo));
    move.in(longOp + from + lo, y + lo, hi - lo);
    F::zero(y + hi, static_cast<int>(n - hi));
    if ((status = F::forward(y, state, work)) < 0) return release(status);
    F::product(y, x, size);
    if ((status = F::inverse(x, y, state, work)) < 0) return release(status);
    const int64_t a = std::max(js, j0), b = std::min(js + step, end);
    move.out(y + (a - js), dst + (a - j0), b - a);
  }
  if constexpr (std::is_same_v<Dst, T>)
    if (!firstShorter) F::fixUp(dst, static_cast<int>(w.count));
  return release(status);
}

}  // namespace

namespace {

template <class T>
MoxStatus crossCorr(const T* pSrc1, int src1Len, const T* pSrc2, int src2Len, T* pDst, int dstLen,
                    int lowLag, int64_t threshold) {
  if (anyNull(pSrc1, pSrc2, pDst)) return moxStatusNullPointer;
  if (src1Len < 1 || src2Len < 1 || dstLen < 1) return moxStatusBadLength;
  const LagWindow w(src1Len, src2Len, dstLen, lowLag, [&](int64_t at, int64_t count) {
    Spectra<T>::zero(pDst + at, static_cast<int>(count));
  });
  if (w.count == 0) return moxStatusOk;
  T* dst = pDst + w.offset;
  if (w.metric() > threshold) return correlateByFFT<T>(pSrc1, pSrc2, w, dst, Copy<T>{}, true);
  correlateDirect(pSrc1, pSrc2, w, dst);
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsCrossCorr_16s64s(const Mox16s* pSrc1, int src1Len, const Mox16s* pSrc2,
                                        int src2Len, Mox64s* pDst, int dstLen, int lowLag) {
  if (anyNull(pSrc1, pSrc2, pDst)) return moxStatusNullPointer;
  if (src1Len < 1 || src2Len < 1 || dstLen < 1) return moxStatusBadLength;
  const int64_t len1 = src1Len, len2 = src2Len;
  for (int n = 0; n < dstLen; ++n) {
    const int64_t lag = int64_t{lowLag} + n;
    const int64_t first = std::max<int64_t>(0, -lag), end = std::min(len1, len2 - lag);
    Mox64s sum = 0;
    if (first < end)
      moxsDotProd_16s64s(pSrc1 + first, pSrc2 + (first + lag), static_cast<int>(end - first), &sum);
    pDst[n] = sum;
  }
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsCrossCorr_32f(const Mox32f* pSrc1, int src1Len, const Mox32f* pSrc2,
                                     int src2Len, Mox32f* pDst, int dstLen, int lowLag) {
  return crossCorr(pSrc1, src1Len, pSrc2, src2Len, pDst, dstLen, lowLag, 383);
}

MoxStatus MOX_CALL moxsCrossCorr_64fc(const Mox64fc* pSrc1, int src1Len, const Mox64fc* pSrc2,
                                      int src2Len, Mox64fc* pDst, int dstLen, int lowLag) {
  return crossCorr(pSrc1, src1Len, pSrc2, src2Len, pDst, dstLen, lowLag, 511);
}

MoxStatus MOX_CALL moxsCrossCorr_16s_Sfs(const Mox16s* pSrc1, int src1Len, const Mox16s* pSrc2,
                                         int src2Len, Mox16s* pDst, int dstLen, int lowLag,
                                         int scaleFactor) {
  if (anyNull(pSrc1, pSrc2, pDst)) return moxStatusNullPointer;
  if (src1Len < 1 || src2Len < 1 || dstLen < 1) return moxStatusBadLength;
  const LagWindow w(src1Len, src2Len, dstLen, lowLag, [&](int64_t at, int64_t count) {
    moxsZero_16s(pDst + at, static_cast<int>(count));
  });
  if (w.count == 0) return moxStatusOk;
  Mox16s* dst = pDst + w.offset;
  const ScaledTransfer move{scaleFactor};
  if (w.metric() > 383) return correlateByFFT<Mox32f>(pSrc1, pSrc2, w, dst, move, false);
  // Single-precision copies of both operands and the sums.
  Mox32f* a = moxsMalloc_32f(src1Len);
  Mox32f* b = moxsMalloc_32f(src2Len);
  Mox32f* sums = moxsMalloc_32f(static_cast<int>(w.count));
  MoxStatus status = moxStatusAllocFailed;
  if (a && b && sums) {
    move.in(pSrc1, a, src1Len);
    move.in(pSrc2, b, src2Len);
    correlateDirect<Mox32f>(a, b, w, sums);
    move.out(sums, dst, w.count);
    status = moxStatusOk;
  }
  moxsFree(sums);
  moxsFree(b);
  moxsFree(a);
  return status;
}
