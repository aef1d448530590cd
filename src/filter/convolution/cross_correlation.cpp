// Cross-correlation r(L) = sum over m of conj(src1[m]) * src2[m + L], over every m with
// 0 <= m < N1 and 0 <= m + L < N2, for a window of lags; lags outside the overlap
// -(N1 - 1) .. N2 - 1 are zeros. Lag arithmetic is in 64 bits, so any lowLag is valid.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>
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
using convolution::BufferLayout;
using convolution::ceil2;
using convolution::Copy;
using convolution::ScaledTransfer;
using convolution::Spectra;

namespace {

// The lags left to compute once those outside the overlap are zeros: `count` of them from `first`,
// stored from element `offset` of the destination.
struct LagWindow {
  // len1 and len2 are 64-bit so that the lag expressions built on them cannot overflow an int.
  // When count is 0 there is nothing to compute and first may lie outside the overlap, so the
  // callers return before they use it.
  int64_t len1, len2, first = 0, count = 0, offset = 0;

  // Zeroes the outputs outside the overlap through `zero` (pointer offset and count).
  template <class Zero>
  LagWindow(int src1Len, int src2Len, int dstLen, int lowLag, Zero zero)
      : len1(src1Len), len2(src2Len) {
    // Counts the outputs before lag -(len1 - 1), capped at dstLen for a window that ends before
    // the overlap begins. With lengths 4 and 3, lowLag -5 and dstLen 10, the overlap is -3 .. 2:
    // below is 2, first becomes -3, inside is 6, and the last 2 outputs are zeroed from element 8.
    const int64_t below = std::clamp<int64_t>(1 - len1 - lowLag, 0, dstLen);
    if (below > 0) zero(0, below);
    offset = below;
    first = int64_t{lowLag} + below;
    // The lower clamp of 0 covers a window that starts past lag len2 - 1; the zero call below then
    // takes all that is left. The two zeroed ranges and the count lags between them cover the
    // dstLen outputs exactly once.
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
    // count is the clipped number of lags, so outputs that are merely zeroed do not push the
    // choice towards the FFT. Two operands of 1000 samples with 100 lags inside the overlap give
    // 100; with 1000 lags they give 1000. The truncation matters at a threshold: 383.9 becomes
    // 383, which is not above 383.
    const float product = static_cast<float>(shorter()) * static_cast<float>(count);
    return static_cast<int64_t>(product / static_cast<float>(longer()));
  }
};

// The four direct kernels of each element type.
template <class T>
struct Kernels;

// The primary template is only declared, so correlateDirect on an element type without a
// specialization fails to compile. A new type needs all four members under these names.
template <>
struct Kernels<Mox32f> {
  static constexpr auto tailNeg = ownsCrossCorrDirect_32f_TailNeg;
  static constexpr auto fullPos = ownsCrossCorrDirect_32f_FullPos;
  static constexpr auto fullNeg = ownsCrossCorrDirect_32f_FullNeg;
  static constexpr auto tailPos = ownsCrossCorrDirect_32f_TailPos;
};

template <>
struct Kernels<Mox32fc> {
  static constexpr auto tailNeg = ownsCrossCorrDirect_32fc_TailNeg;
  static constexpr auto fullPos = ownsCrossCorrDirect_32fc_FullPos;
  static constexpr auto fullNeg = ownsCrossCorrDirect_32fc_FullNeg;
  static constexpr auto tailPos = ownsCrossCorrDirect_32fc_TailPos;
};

template <>
struct Kernels<Mox64f> {
  static constexpr auto tailNeg = ownsCrossCorrDirect_64f_TailNeg;
  static constexpr auto fullPos = ownsCrossCorrDirect_64f_FullPos;
  static constexpr auto fullNeg = ownsCrossCorrDirect_64f_FullNeg;
  static constexpr auto tailPos = ownsCrossCorrDirect_64f_TailPos;
};

template <>
struct Kernels<Mox64fc> {
  static constexpr auto tailNeg = ownsCrossCorrDirect_64fc_TailNeg;
  static constexpr auto fullPos = ownsCrossCorrDirect_64fc_FullPos;
  static constexpr auto fullNeg = ownsCrossCorrDirect_64fc_FullNeg;
  static constexpr auto tailPos = ownsCrossCorrDirect_64fc_TailPos;
};

// The direct path: the rising, full and falling regions, one kernel call each. The kernels group
// by where the sources and the destination from `origin` on would lie if each started at a 64-byte
// boundary, so that no result depends on an address.
template <class T>
void correlateDirect(const T* src1, const T* src2, const LagWindow& w, T* dst, const T* origin) {
  using K = Kernels<T>;
  // Offsets are in bytes: the sliding operand's from its own first sample, the output's from
  // origin. Callers that pass the start of the whole destination as origin thereby count the
  // zeroed outputs ahead of dst as well.
  const auto where = [&](const T* slide, const T* base, const T* out) {
    return Where{true, static_cast<uintptr_t>(slide - base) * sizeof(T),
                 static_cast<uintptr_t>(out - origin) * sizeof(T)};
  };
  const int64_t n1 = w.len1, n2 = w.len2;
  int64_t lag = w.first, left = w.count;
  // Rising region, where a lag has n1 + lag terms, fewer than the shorter length. For lengths 5
  // and 3 and the window -4 .. 2, the regions are -4 .. -3, then -2 .. -1 with 3 terms each, then
  // 0 .. 2. This test does not look at left, so w.count must be above 0 on entry.
  if (lag < w.shorter() - n1) {
    const int64_t c = std::min(w.shorter() - n1 - lag, left), last = lag + c - 1;
    // The kernel is given the last lag of the region, with its start in src1, its term count and
    // its output element; the c outputs end there and run back to dst. In the example above last
    // is -3, so the call starts at src1 + 3 with 5 - 3 = 2 terms.
    K::tailNeg(src1 - last, src2, static_cast<int>(n1 + last), dst + c - 1, static_cast<int>(c),
               where(src1 - last, src1, dst + c - 1));
    dst += c, lag += c, left -= c;
  }
  // The test on left stops a window that ended inside the rising region, where lag can still be
  // below the bound. The last lag with a full number of terms, longer() - n1, is left to the
  // falling call, whose first term count is then the shorter length. With equal lengths this
  // region is empty.
  if (left > 0 && lag < w.longer() - n1) {
    if (n1 <= n2) {
      const int64_t c = std::min(n2 - n1 - lag, left);
      K::fullPos(src2 + lag, src1, static_cast<int>(n1), dst, static_cast<int>(c),
                 where(src2 + lag, src2, dst));
      dst += c, lag += c, left -= c;
    } else {
      // Here src1 is the longer operand, so the full lags are negative and end at -1; src1 slides
      // and src2 supplies the n2 terms.
      const int64_t c = std::min(-lag, left);
      K::fullNeg(src1 - lag, src2, static_cast<int>(n2), dst, static_cast<int>(c),
                 where(src1 - lag, src1, dst));
      dst += c, lag += c, left -= c;
    }
  }
  // Falling region up to lag n2 - 1. The count passed is that of the first lag, n2 - lag, and each
  // later lag has one term fewer; the clipping in LagWindow keeps the last one at 1 or more.
  if (left > 0)
    K::tailPos(src2 + lag, src1, static_cast<int>(n2 - lag), dst, static_cast<int>(left),
               where(src2 + lag, src2, dst));
}

// The transform shape of the FFT path: one pair, or blocks against the shorter operand's spectrum.
struct Shape {
  bool blocks = false;
  // Base-2 logarithm of the transform length N.
  int order = 0;
};

// The older interface: one pair of order at least 1 unless blocks are allowed, the longer operand
// is at least three times the shorter and the window starts within the shorter length.
Shape olderShape(const LagWindow& w, bool allowBlocks) {
  // In block mode N is at least four times the shorter length, so most of each transform yields
  // usable indices: a shorter operand of 100 samples gives ceil2(200) + 1 = 9, N = 512 and 413
  // indices per block.
  const bool blocks = allowBlocks && w.longer() >= 3 * w.shorter() && w.firstIndex() <= w.shorter();
  return {blocks, blocks ? ceil2(2 * w.shorter()) + 1 : std::max(1, ceil2(w.len1 + w.len2 - 1))};
}

// The caller's buffer: blocks whenever the longer operand is at least three times the shorter.
Shape newerShape(int64_t len1, int64_t len2) {
  // The window plays no part here, so the shape depends on the two lengths alone. Order 0 can
  // occur: two single samples with moxAlgFFT forced give ceil2(1) = 0.
  const int64_t shorter = std::min(len1, len2), longer = std::max(len1, len2);
  const bool blocks = longer >= 3 * shorter;
  return {blocks, blocks ? ceil2(2 * shorter) + 1 : ceil2(len1 + len2 - 1)};
}

// The transforms in the arrays x and y of N elements: for one pair the whole correlation in y; for
// blocks, each yielding N - lenS + 1 indices against the spectrum of the shorter operand, that
// stays in x. The blocks start at the window (or, onGrid, at multiples of their step). Spectra in
// the Pack layout; the inverse divides by N.
template <class T, class Src, class Dst, class Move>
MoxStatus correlateBySpectra(const Src* src1, const Src* src2, const LagWindow& w, Dst* dst,
                             Move move, Shape shape, bool onGrid,
                             const typename Spectra<T>::State* state, T* x, T* y, Mox8u* work) {
  using F = Spectra<T>;
  // k0 counts from lag -(len1 - 1), so the window is k0 .. k0 + count - 1 within the total indices
  // 0 .. total - 1.
  const int64_t n = int64_t{1} << shape.order, total = w.len1 + w.len2 - 1, k0 = w.firstIndex();
  const int size = static_cast<int>(n);
  MoxStatus status = moxStatusOk;
  if (!shape.blocks) {
    move.in(src1, x, w.len1);
    F::zero(x + w.len1, static_cast<int>(n - w.len1));
    // The len1 - 1 leading zeros shift lag L to index L + len1 - 1 and also absorb the cyclic
    // wrap. With lengths 3 and 2 and N = 4, index 3 pairs x[2] with y[5 mod 4] = y[1], which is
    // one of these zeros. This needs N >= total, as the shapes provide.
    F::zero(y, static_cast<int>(w.len1 - 1));
    move.in(src2, y + w.len1 - 1, w.len2);
    F::zero(y + total, static_cast<int>(n - total));
    if ((status = F::forward(x, state, work)) < 0) return status;
    if ((status = F::forward(y, state, work)) < 0) return status;
    F::product(y, x, size);
    if ((status = F::inverse(x, y, state, work)) < 0) return status;
    move.out(y + k0, dst, w.count);
    return status;
  }
  // c(j) = sum of conj(S[m]) * G[m + j - (lenS - 1)]: r itself when S is src1, r reversed and
  // conjugated otherwise.
  const bool firstShorter = w.len1 < w.len2;
  // Blocks imply a length ratio of 3 or more, so the lengths differ and the strict comparison
  // above has no tie to settle.
  const Src* shortOp = firstShorter ? src1 : src2;
  const Src* longOp = firstShorter ? src2 : src1;
  const int64_t lenS = w.shorter(), lenG = w.longer();
  // When S is src2, index k of r is index total - 1 - k of c, so the window is mirrored as well.
  // With lengths 10 and 3, total is 12 and the window k = 2 .. 5 becomes j = 6 .. 9, so j0 = 12 -
  // 2 - 4 = 6.
  const int64_t j0 = firstShorter ? k0 : total - k0 - w.count, end = j0 + w.count;
  // Only the first N - lenS + 1 outputs of a block are free of wrap: output i reads Y[i .. i +
  // lenS - 1], which must stay below N.
  const int64_t step = n - lenS + 1;
  move.in(shortOp, x, lenS);
  F::zero(x + lenS, static_cast<int>(n - lenS));
  if ((status = F::forward(x, state, work)) < 0) return status;
  // Conjugating the fixed spectrum once lets each block use a plain product, and productKeep has
  // to leave x intact for the next block.
  F::conjugateOnce(x, size);
  // On the grid, an index falls in the same block position wherever the window starts. With step
  // 413 and j0 = 500, the first block starts at 413 and its first 87 results are dropped; off the
  // grid it starts at 500.
  for (int64_t js = onGrid ? j0 / step * step : j0; js < end; js += step) {
    const int64_t from = js - (lenS - 1);  // G index of Y[0]
    // Part of the block may lie before or after G, and lo and hi bound the part inside. With lenS
    // 100, lenG 1000 and N 512, the block at js = 0 has from = -99: 99 zeros, then G[0 .. 412].
    // The block at js = 826 has from = 727: 273 samples, then 239 zeros.
    const int64_t lo = std::clamp<int64_t>(-from, 0, n),
                  hi = std::clamp<int64_t>(lenG - from, lo, n);
    F::zero(y, static_cast<int>(lo));
    move.in(longOp + from + lo, y + lo, hi - lo);
    F::zero(y + hi, static_cast<int>(n - hi));
    if ((status = F::forward(y, state, work)) < 0) return status;
    F::productKeep(y, x, size);
    if ((status = F::inverseInPlace(y, state, work)) < 0) return status;
    // Keeps the part of the block inside the window. On a failure in a later block, the outputs of
    // earlier ones are already in dst.
    const int64_t a = std::max(js, j0), b = std::min(js + step, end);
    move.out(y + (a - js), dst + (a - j0), b - a);
  }
  // Undoes the mirroring in place on the finished window. It is compiled only where dst has the
  // transform's element type, so a caller with another destination type must not allow blocks, as
  // moxsCrossCorr_16s_Sfs does not.
  if constexpr (std::is_same_v<Dst, T>)
    if (!firstShorter) F::fixUp(dst, static_cast<int>(w.count));
  return status;
}

// The FFT path of the older interface, with a record and arrays of its own.
template <class T, class Src, class Dst, class Move>
MoxStatus correlateByFFT(const Src* src1, const Src* src2, const LagWindow& w, Dst* dst, Move move,
                         bool allowBlocks) {
  using F = Spectra<T>;
  const Shape shape = olderShape(w, allowBlocks);
  typename F::State* state = nullptr;
  MoxStatus status = F::initAlloc(&state, shape.order, moxFFTScaleInv, moxHintNone);
  if (status != moxStatusOk) return status;
  int workBytes = 0;
  F::bufSize(state, &workBytes);
  const int64_t n = int64_t{1} << shape.order;
  Mox8u* work = workBytes > 0 ? moxsMalloc_8u(workBytes) : nullptr;
  // One allocation holds both arrays, y following x at x + n. The test keeps 2 * n within the int
  // that allocate takes, so an order of 30 ends in moxStatusAllocFailed.
  T* x = 2 * n <= INT_MAX ? F::allocate(static_cast<int>(2 * n)) : nullptr;
  // A transform that asks for no work bytes leaves work null legitimately, so a null there is a
  // failure only when workBytes is nonzero.
  if (x && (workBytes == 0 || work))
    status = correlateBySpectra<T>(src1, src2, w, dst, move, shape, true, state, x, x + n, work);
  else
    status = moxStatusAllocFailed;
  moxsFree(x);
  moxsFree(work);
  F::release(state);
  return status;
}

// Compared with metric() by a strict greater-than, so a metric equal to the threshold stays on the
// direct path. Both double-precision types share 511.
template <class T>
constexpr int64_t kThreshold = std::is_same_v<T, Mox32f>    ? 383
                               : std::is_same_v<T, Mox32fc> ? 255
                                                            : 511;

// Path and buffer of moxsCrossCorrNorm_* and its size query, for the window w.
template <class T>
struct CrossCorrPlan {
  bool fft = false;
  Shape shape;
  BufferLayout layout;

  // The size query and the computation both build this plan, so the buffer fits only if both get
  // the same lengths, lowLag and algorithm code. Even lowLag matters: 1000 by 1000 Mox32f samples
  // and 1000 lags give metric 1000 and the FFT from lag 0, but 100 and the direct path from lag
  // 900.
  CrossCorrPlan(const LagWindow& w, int code)
      : fft(code == moxAlgFFT || (code == moxAlgAuto && w.metric() > kThreshold<T>)),
        shape(newerShape(w.len1, w.len2)) {
    // The data area holds the two arrays x and y of 2^order elements: for Mox32f at order 9, 8 <<
    // 9 = 4096 bytes. On the direct path layout keeps its default state and is not consulted.
    if (fft)
      layout = BufferLayout(Spectra<T>::getSize, shape.order,
                            int64_t{2} * int64_t{sizeof(T)} << shape.order);
  }
};

// moxNormB: each lag divided by its number of terms, the full ones multiplied by 1/Nmin.
template <class T>
void divideByTerms(const LagWindow& w, T* dst, typename Spectra<T>::Part reciprocal) {
  using Part = typename Spectra<T>::Part;
  constexpr int kParts = partCount<T>;
  Part* parts = reinterpret_cast<Part*>(dst);
  for (int64_t i = 0; i < w.count; ++i) {
    // For lengths 5 and 3 the indices 0 .. 6 have 1, 2, 3, 3, 3, 2, 1 terms: k + 1 below index 2,
    // the reciprocal for 2 .. 4, and 7 - k from 5 on. Clipping to the overlap keeps the divisor
    // from reaching 0. Replacing the multiplication by a division could change the last bits.
    const int64_t k = w.firstIndex() + i;
    for (int p = 0; p < kParts; ++p) {
      // Real and imaginary parts are scaled separately by the same factor.
      Part& v = parts[i * kParts + p];
      if (k < w.shorter() - 1)
        v /= static_cast<Part>(k + 1);
      else if (k < w.longer())
        v *= reciprocal;
      else
        v /= static_cast<Part>(w.len1 + w.len2 - 1 - k);
    }
  }
}

}  // namespace

namespace {

template <class T>
MoxStatus crossCorr(const T* pSrc1, int src1Len, const T* pSrc2, int src2Len, T* pDst, int dstLen,
                    int lowLag) {
  if (anyNull(pSrc1, pSrc2, pDst)) return moxStatusNullPointer;
  if (src1Len < 1 || src2Len < 1 || dstLen < 1) return moxStatusBadLength;
  const LagWindow w(src1Len, src2Len, dstLen, lowLag, [&](int64_t at, int64_t count) {
    Spectra<T>::zero(pDst + at, static_cast<int>(count));
  });
  // The LagWindow constructor has already zeroed the whole destination in this case.
  if (w.count == 0) return moxStatusOk;
  T* dst = pDst + w.offset;
  if (w.metric() > kThreshold<T>) return correlateByFFT<T>(pSrc1, pSrc2, w, dst, Copy<T>{}, true);
  // pDst rather than dst is the origin, so the output offsets include the zeroed lags in front.
  correlateDirect(pSrc1, pSrc2, w, dst, pDst);
  return moxStatusOk;
}

// Looks at bits 8 to 15 only; the algorithm code in the low byte is checked apart from this.
constexpr bool validNorm(int algType) {
  const int norm = algType & 0xff00;
  return norm == moxNormNone || norm == moxNormA || norm == moxNormB;
}

template <class T>
MoxStatus crossCorrInBuffer(const T* pSrc1, int src1Len, const T* pSrc2, int src2Len, T* pDst,
                            int dstLen, int lowLag, int algType, Mox8u* pBuffer) {
  using F = Spectra<T>;
  using Part = typename F::Part;
  if (anyNull(pSrc1, pSrc2, pDst)) return moxStatusNullPointer;
  if (src1Len < 1 || src2Len < 1 || dstLen < 1) return moxStatusBadLength;
  const int code = algType & 0xff;
  if (code > moxAlgFFT) return moxStatusBadAlgType;
  const LagWindow w(src1Len, src2Len, dstLen, lowLag, [&](int64_t at, int64_t count) {
    F::zero(pDst + at, static_cast<int>(count));
  });
  if (w.count == 0) return moxStatusOk;
  T* dst = pDst + w.offset;
  const CrossCorrPlan<T> plan(w, code);
  if (!plan.fft) {
    correlateDirect(pSrc1, pSrc2, w, dst, pDst);
  } else {
    MoxStatus status = plan.layout.check();
    if (status != moxStatusOk) return status;
    // Only the FFT path touches pBuffer, so a null one is accepted when the plan is direct, which
    // is also when the size query reports 0.
    if (!pBuffer) return moxStatusNullPointer;
    typename F::State* state = nullptr;
    // The transform state is built inside the caller's buffer, so there is nothing to release on
    // any return, unlike in correlateByFFT.
    status = F::init(&state, plan.shape.order, moxFFTScaleInv, moxHintNone,
                     BufferLayout::base(pBuffer), plan.layout.initArea(pBuffer));
    if (status < 0) return status;
    T* x = reinterpret_cast<T*>(plan.layout.dataArea(pBuffer));
    // x and y lie back to back in the data area. Blocks start at the window itself here, not on
    // the grid.
    status =
        correlateBySpectra<T>(pSrc1, pSrc2, w, dst, Copy<T>{}, plan.shape, false, state, x,
                              x + (int64_t{1} << plan.shape.order), plan.layout.workArea(pBuffer));
    if (status < 0) return status;
  }
  constexpr int kParts = partCount<T>;
  const Part reciprocal = Part{1} / static_cast<Part>(w.shorter());
  switch (algType & 0xff00) {
    case moxNormNone: return moxStatusOk;
    case moxNormA:
      // Normalization covers only the w.count computed lags; the zeroed ones need none. The span
      // counts real parts, so a complex lag contributes two.
      for (Part& v : std::span(reinterpret_cast<Part*>(dst), w.count * kParts)) v *= reciprocal;
      return moxStatusOk;
    case moxNormB: divideByTerms(w, dst, reciprocal); return moxStatusOk;
    default: return moxStatusBadAlgType;
  }
}

template <class T>
MoxStatus crossCorrBufferSize(int src1Len, int src2Len, int dstLen, int lowLag, int code,
                              int* pBufferSize) {
  // No destination exists during a size query, so the zeroing callback does nothing and only the
  // clipped window is used.
  const LagWindow w(src1Len, src2Len, dstLen, lowLag, [](int64_t, int64_t) {});
  const CrossCorrPlan<T> plan(w, code);
  // Leaves *pBufferSize at the 0 that the caller stored, as it also does when the layout check
  // fails.
  if (!plan.fft) return moxStatusOk;
  const MoxStatus status = plan.layout.check();
  if (status == moxStatusOk) *pBufferSize = static_cast<int>(plan.layout.bytes());
  return status;
}

}  // namespace

MoxStatus MOX_CALL moxsCrossCorr_16s64s(const Mox16s* pSrc1, int src1Len, const Mox16s* pSrc2,
                                        int src2Len, Mox64s* pDst, int dstLen, int lowLag) {
  if (anyNull(pSrc1, pSrc2, pDst)) return moxStatusNullPointer;
  if (src1Len < 1 || src2Len < 1 || dstLen < 1) return moxStatusBadLength;
  const int64_t len1 = src1Len, len2 = src2Len;
  for (int n = 0; n < dstLen; ++n) {
    const int64_t lag = int64_t{lowLag} + n;
    // The terms of a lag are m = first .. end - 1. For lengths 4 and 3 at lag -2 that is m = 2 ..
    // 3 against src2[0 .. 1]. At lag 5, end is -2, the range is empty and the output is the
    // initial 0.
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
  return crossCorr(pSrc1, src1Len, pSrc2, src2Len, pDst, dstLen, lowLag);
}

MoxStatus MOX_CALL moxsCrossCorr_64fc(const Mox64fc* pSrc1, int src1Len, const Mox64fc* pSrc2,
                                      int src2Len, Mox64fc* pDst, int dstLen, int lowLag) {
  return crossCorr(pSrc1, src1Len, pSrc2, src2Len, pDst, dstLen, lowLag);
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
  // The same limit as kThreshold of Mox32f, the type in which this function computes. Blocks are
  // disallowed because correlateBySpectra skips its final reversal for a Mox16s destination.
  if (w.metric() > 383) return correlateByFFT<Mox32f>(pSrc1, pSrc2, w, dst, move, false);
  // Single-precision copies of both operands and the sums.
  Mox32f* a = moxsMalloc_32f(src1Len);
  Mox32f* b = moxsMalloc_32f(src2Len);
  Mox32f* sums = moxsMalloc_32f(static_cast<int>(w.count));
  // Replaced by moxStatusOk only when all three allocations succeed; both outcomes pass through
  // the frees below.
  MoxStatus status = moxStatusAllocFailed;
  if (a && b && sums) {
    move.in(pSrc1, a, src1Len);
    move.in(pSrc2, b, src2Len);
    // The sums are their own origin, so output offsets count from the first computed lag and not
    // from pDst.
    correlateDirect<Mox32f>(a, b, w, sums, sums);
    move.out(sums, dst, w.count);
    status = moxStatusOk;
  }
  moxsFree(sums);
  moxsFree(b);
  moxsFree(a);
  return status;
}

MoxStatus MOX_CALL moxsCrossCorr_32fc(const Mox32fc* pSrc1, int src1Len, const Mox32fc* pSrc2,
                                      int src2Len, Mox32fc* pDst, int dstLen, int lowLag) {
  return crossCorr(pSrc1, src1Len, pSrc2, src2Len, pDst, dstLen, lowLag);
}

MoxStatus MOX_CALL moxsCrossCorr_64f(const Mox64f* pSrc1, int src1Len, const Mox64f* pSrc2,
                                     int src2Len, Mox64f* pDst, int dstLen, int lowLag) {
  return crossCorr(pSrc1, src1Len, pSrc2, src2Len, pDst, dstLen, lowLag);
}

MoxStatus MOX_CALL moxsCrossCorrNormGetBufferSize(int src1Len, int src2Len, int dstLen, int lowLag,
                                                  MoxDataType dataType, int algType,
                                                  int* pBufferSize) {
  if (!pBufferSize) return moxStatusNullPointer;
  if (src1Len < 1 || src2Len < 1 || dstLen < 1) return moxStatusBadLength;
  if (!validNorm(algType) || (algType & 0xff) > moxAlgFFT) return moxStatusBadAlgType;
  *pBufferSize = 0;
  // From here the reported size is 0 unless the FFT path is chosen and its layout passes the
  // check; the failed checks above leave *pBufferSize untouched. The normalization bits are
  // validated but do not affect the size.
  const int code = algType & 0xff;
  switch (dataType) {
    case moxData32f:
      return crossCorrBufferSize<Mox32f>(src1Len, src2Len, dstLen, lowLag, code, pBufferSize);
    case moxData32fc:
      return crossCorrBufferSize<Mox32fc>(src1Len, src2Len, dstLen, lowLag, code, pBufferSize);
    case moxData64f:
      return crossCorrBufferSize<Mox64f>(src1Len, src2Len, dstLen, lowLag, code, pBufferSize);
    case moxData64fc:
      return crossCorrBufferSize<Mox64fc>(src1Len, src2Len, dstLen, lowLag, code, pBufferSize);
    default: return moxStatusBadDataType;
  }
}

// pBuffer must hold the size that moxsCrossCorrNormGetBufferSize reports for moxData32f with the
// same lengths, lowLag and algorithm code; the normalization may differ between the two calls.
MoxStatus MOX_CALL moxsCrossCorrNorm_32f(const Mox32f* pSrc1, int src1Len, const Mox32f* pSrc2,
                                         int src2Len, Mox32f* pDst, int dstLen, int lowLag,
                                         int algType, Mox8u* pBuffer) {
  return crossCorrInBuffer(pSrc1, src1Len, pSrc2, src2Len, pDst, dstLen, lowLag, algType, pBuffer);
}

MoxStatus MOX_CALL moxsCrossCorrNorm_32fc(const Mox32fc* pSrc1, int src1Len, const Mox32fc* pSrc2,
                                          int src2Len, Mox32fc* pDst, int dstLen, int lowLag,
                                          int algType, Mox8u* pBuffer) {
  return crossCorrInBuffer(pSrc1, src1Len, pSrc2, src2Len, pDst, dstLen, lowLag, algType, pBuffer);
}

MoxStatus MOX_CALL moxsCrossCorrNorm_64f(const Mox64f* pSrc1, int src1Len, const Mox64f* pSrc2,
                                         int src2Len, Mox64f* pDst, int dstLen, int lowLag,
                                         int algType, Mox8u* pBuffer) {
  return crossCorrInBuffer(pSrc1, src1Len, pSrc2, src2Len, pDst, dstLen, lowLag, algType, pBuffer);
}

MoxStatus MOX_CALL moxsCrossCorrNorm_64fc(const Mox64fc* pSrc1, int src1Len, const Mox64fc* pSrc2,
                                          int src2Len, Mox64fc* pDst, int dstLen, int lowLag,
                                          int algType, Mox8u* pBuffer) {
  return crossCorrInBuffer(pSrc1, src1Len, pSrc2, src2Len, pDst, dstLen, lowLag, algType, pBuffer);
}
