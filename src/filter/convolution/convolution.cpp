// Linear convolution: direct for short results and thin operands, else through the real FFT, one
// transform pair or overlap-save blocks; with memory of its own or in the caller's buffer.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <type_traits>

#include "filter/convolution/direct_convolution.h"
#include "filter/convolution/transfer.h"
#include "frame/checks.h"
#include "mox/add.h"
#include "mox/basics.h"
#include "mox/complex.h"
#include "mox/convert.h"
#include "mox/convolution.h"
#include "mox/fft.h"
#include "mox/memory.h"

using namespace mox;
using convolution::BufferLayout;
using convolution::ceil2;
using convolution::ScaledTransfer;

namespace {

// The path, shape and FFT order of a convolution of L >= M samples; all in 64 bits, so that an
// order beyond the FFT's limit is what long operands give.
struct ConvPlan {
  // blocks and order get values for every plan, but they matter on the FFT path alone.
  bool fft = false;
  bool blocks = false;
  int order = 0;

  ConvPlan(int64_t longLen, int64_t shortLen, bool fftPath) : fft(fftPath) {
    // Lengths 300 and 100 go through blocks. Lengths 299 and 100 take one transform pair, whose N
    // has to reach the 398 outputs, or the tail would wrap around onto the first ones.
    blocks = longLen >= 3 * shortLen;
    order = blocks ? ceil2(2 * shortLen) + 1 : ceil2(longLen + shortLen - 1);
  }
};

// Both conditions must hold: 449 and 64 samples give 512 outputs and take the FFT, 448 and 64 give
// 511 and stay direct, and a shorter operand of 63 stays direct at any length. The 64-bit
// parameters keep the sum of two large int lengths from overflowing.
bool autoTakesFFT(int64_t longLen, int64_t shortLen) {
  return longLen + shortLen - 1 >= 512 && shortLen >= 64;
}

// The real FFT of each element type.
template <class T>
struct RealFFT;

// The templates below reach the library through these names alone, so a member they use must exist
// in both specialisations with the same argument order.
template <>
struct RealFFT<Mox32f> {
  using State = MoxsFFTState_R_32f;
  // initAlloc and release belong together in convolveWithOwnMemory; sizes and init serve the
  // caller's buffer, where the record is placed in that buffer and is not released.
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

// How the operands enter the transforms and the sums leave them: copies for floating-point
// data; for 16-bit data ScaledTransfer.
template <class T>
struct Transfer {
  // The spectra code moves samples through in and out only, so another mover with these two calls
  // can change the element type on the way, as the 16-bit entry does.
  static void in(const T* from, T* to, int count) { RealFFT<T>::copy(from, to, count); }
  static void out(const T* from, T* to, int count) { RealFFT<T>::copy(from, to, count); }
};

// Cyclic convolutions of length N = 2^order: A holds the spectrum of the shorter operand, B each
// piece of the longer one in turn.
template <class T, class Src, class Dst, class Move, class Multiply>
MoxStatus convolveBySpectra(const Src* longer, int64_t len, const Src* shorter, int64_t m, Dst* dst,
                            const ConvPlan& plan, const typename RealFFT<T>::State* state, T* a,
                            T* b, Mox8u* work, Move move, Multiply multiply) {
  using F = RealFFT<T>;
  const int64_t n = int64_t{1} << plan.order, total = len + m - 1;
  // Fills all N elements: count samples, then zeros. count must not exceed N. The zeros also
  // overwrite what the previous block left in the array.
  const auto load = [&](T* to, const Src* from, int64_t count) {
    move.in(from, to, static_cast<int>(count));
    F::zero(to + count, static_cast<int>(n - count));
  };
  MoxStatus status = moxStatusOk;
  // Here A takes the longer operand and B the shorter. The roles do not matter for the product,
  // which lands in B in either case.
  if (!plan.blocks) {
    load(a, longer, len);
    load(b, shorter, m);
    // Only negative values end the work; a positive status lets the convolution go on.
    if ((status = F::forward(a, state, work)) < 0) return status;
    if ((status = F::forward(b, state, work)) < 0) return status;
    multiply(a, b, static_cast<int>(n));
    status = F::inverse(b, state, work);
    if (status < 0) return status;
    move.out(b, dst, static_cast<int>(total));
    return status;
  }
  // The spectrum in A is formed once and used for every block, so multiply must write to B and
  // leave A as it is.
  load(a, shorter, m);
  if ((status = F::forward(a, state, work)) < 0) return status;
  // A cyclic result of length N has its first M - 1 outputs mixed with wrapped products, which
  // leaves N - M + 1 good ones. With order 9 and M = 100 the step is 413.
  const int64_t step = n - m + 1;
  for (int64_t pos = 0; pos < total; pos += step) {
    // Later blocks reread the M - 1 samples before pos, so that their spoiled outputs fall on
    // positions already written. The first has no past: it loads at most step samples, and the
    // zeros after them absorb the wrap. pos - history stays non-negative as long as step >= M - 1.
    const int64_t history = pos == 0 ? 0 : m - 1;
    // With 1000 and 100 samples at order 9, the blocks at 0, 413 and 826 load 413, 512 and 273
    // samples. pos may pass the end of the longer operand, where a block holds nothing but
    // history; pos < total still leaves it at least one sample.
    const int64_t count = std::min({len - pos + history, len, step + history});
    load(b, longer + (pos - history), count);
    if ((status = F::forward(b, state, work)) < 0) return status;
    multiply(a, b, static_cast<int>(n));
    if ((status = F::inverse(b, state, work)) < 0) return status;
    // Skips the spoiled outputs and cuts the last block at total: in the example above 1099 - 826
    // = 273 outputs remain. Since dst is written while later input is still unread, it must not
    // overlap the longer operand.
    move.out(b + history, dst + pos, static_cast<int>(std::min(total - pos, step)));
  }
  return status;
}

// The FFT path with a record and one block of its own: A, B and the work buffer.
template <class T, class Src, class Dst, class Move>
MoxStatus convolveWithOwnMemory(const Src* longer, int64_t len, const Src* shorter, int64_t m,
                                Dst* dst, const ConvPlan& plan, Move move) {
  using F = RealFFT<T>;
  typename F::State* state = nullptr;
  MoxStatus status = F::initAlloc(&state, plan.order, moxFFTScaleInv, moxHintNone);
  // No release here; from the next step on, each exit has to release the record.
  if (status != moxStatusOk) return status;
  int workBytes = 0;
  if ((status = F::bufSize(state, &workBytes)) != moxStatusOk) {
    F::release(state);
    return status;
  }
  const int64_t n = int64_t{1} << plan.order;
  // The work bytes are rounded up to whole elements: 10 bytes take 3 floats. The sum is formed in
  // 64 bits, and one beyond int is reported as a failed allocation.
  const int64_t elements =
      2 * n + (int64_t{workBytes} + int64_t{sizeof(T)} - 1) / int64_t{sizeof(T)};
  T* block = elements <= INT_MAX ? F::allocate(static_cast<int>(elements)) : nullptr;
  if (!block) {
    F::release(state);
    return moxStatusAllocFailed;
  }
  // The work area follows A and B, at element 2N of the same block, so the one moxsFree covers all
  // three.
  Mox8u* work = workBytes > 0 ? reinterpret_cast<Mox8u*>(block + 2 * n) : nullptr;
  status = convolveBySpectra<T>(longer, len, shorter, m, dst, plan, state, block, block + n, work,
                                move, F::multiplyInPlace);
  // The status of the convolution is kept until both the block and the record are gone, so a
  // failed transform leaks neither.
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
  // The kernel adds to dst, so each output must be cleared once, before its first product. These M
  // - 1 outputs are the part of the first chunk that the loop does not clear.
  moxsZero_64f(dst, m - 1);
  for (int offset = 0; offset < len; offset += kChunk) {
    const int count = std::min(len - offset, kChunk);
    // Clears only the outputs that this chunk reaches first; the M - 1 before them already hold
    // sums of the previous chunk. For 5000 and 10 samples, the second chunk clears 4105 .. 5008
    // but adds into 4096 .. 5008.
    moxsZero_64f(dst + offset + m - 1, count);
    ownsConvDirect_64f(longer + offset, count, shorter, m, dst + offset);
  }
}

template <class T>
void convolveDirect(const T* longer, int len, const T* shorter, int m, T* dst) {
  // The single-precision kernel is handed dst uncleared, while the double-precision one goes
  // through the function above, which clears it first.
  if constexpr (std::is_same_v<T, Mox32f>)
    ownsConvDirect_32f(longer, len, shorter, m, dst);
  else
    convolveDirect64f(longer, len, shorter, m, dst);
}

template <class T>
MoxStatus convolve(const T* src1, int src1Len, const T* src2, int src2Len, T* dst) {
  if (anyNull(src1, src2, dst)) return moxStatusNullPointer;
  if (src1Len < 1 || src2Len < 1) return moxStatusBadLength;
  // Everything below relies on len >= m. Exchanging the operands is allowed because convolution is
  // commutative; equal lengths keep their order.
  const bool swap = src1Len < src2Len;
  const T* longer = swap ? src2 : src1;
  const T* shorter = swap ? src1 : src2;
  const int len = std::max(src1Len, src2Len), m = std::min(src1Len, src2Len);
  if (!autoTakesFFT(len, m)) {
    convolveDirect(longer, len, shorter, m, dst);
    return moxStatusOk;
  }
  // The path is already decided, so the plan is told to use the FFT.
  return convolveWithOwnMemory<T>(longer, len, shorter, m, dst, ConvPlan(len, m, true),
                                  Transfer<T>());
}

// The direct path of 16-bit data: single-precision sums of chunks of 4096 samples of the longer
// operand, each convolution added into the cleared sums, then converted. A last chunk shorter
// than the shorter operand trades places with it.
MoxStatus convolveDirect16s(const Mox16s* longer, int len, const Mox16s* shorter, int m,
                            Mox16s* dst, int scaleFactor) {
  constexpr int kChunk = 4096;
  // chunk is the largest count that the loop will see, and it sizes both piece and part.
  const int64_t total = int64_t{len} + m - 1, chunk = std::min(len, kChunk);
  // Rounds up to a multiple of four floats, 4109 to 4112, so that each area starts a multiple of
  // 16 bytes from the start of the block.
  const auto r4 = [](int64_t count) { return (count + 3) & ~int64_t{3}; };
  const int64_t elements = r4(total) + r4(chunk) + r4(m) + r4(chunk + m - 1);
  Mox32f* block = elements <= INT_MAX ? moxsMalloc_32f(static_cast<int>(elements)) : nullptr;
  if (!block) return moxStatusAllocFailed;
  Mox32f* sums = block;
  Mox32f* piece = sums + r4(total);
  Mox32f* taps = piece + r4(chunk);
  Mox32f* part = taps + r4(m);
  moxsConvert_16s32f(shorter, taps, m);
  moxsZero_32f(sums, static_cast<int>(total));
  for (int offset = 0; offset < len; offset += kChunk) {
    const int count = std::min(len - offset, kChunk);
    moxsConvert_16s32f(longer + offset, piece, count);
    // For 4100 and 10 samples the second chunk has 4 samples, fewer than the taps, and the
    // operands change places to keep the longer one first.
    if (count >= m)
      ownsConvDirect_32f(piece, count, taps, m, part);
    else
      ownsConvDirect_32f(taps, m, piece, count, part);
    // Neighbouring chunks share M - 1 outputs, which is why part is added rather than copied.
    moxsAdd_32f_I(part, sums + offset, count + m - 1);
  }
  // The conversion waits for the complete sums: rounding and scaling chunk by chunk would round
  // the shared outputs twice.
  moxsConvert_32f16s_Sfs(sums, dst, static_cast<int>(total), moxRoundNearestEven, scaleFactor);
  moxsFree(block);
  return moxStatusOk;
}

// ---- The caller's buffer ----

// The path and, on the FFT path, the areas of the buffer: the record, its initialisation buffer,
// its work buffer and the two arrays A and B of N elements.
template <class T>
struct BufferPlan {
  ConvPlan plan;
  BufferLayout layout;

  BufferPlan(int64_t len1, int64_t len2, int code)
      : plan(std::max(len1, len2), std::min(len1, len2),
             code == moxAlgFFT ||
                 (code == moxAlgAuto && autoTakesFFT(std::max(len1, len2), std::min(len1, len2)))) {
    // The layout is filled in for the FFT path only. Its last argument is the size of A and B
    // together: the product is shifted as a whole, so order 9 in single precision gives 8 << 9 =
    // 4096 bytes.
    if (plan.fft)
      layout = BufferLayout(RealFFT<T>::sizes, plan.order,
                            int64_t{2} * int64_t{sizeof(T)} << plan.order);
  }

  // The bytes that the caller provides: 64 on the direct path, which touches no buffer.
  int64_t bytes() const { return plan.fft ? layout.bytes() : 64; }
};

template <class T>
MoxStatus convolveInBuffer(const T* src1, int src1Len, const T* src2, int src2Len, T* dst,
                           int algType, Mox8u* buffer) {
  if (anyNull(src1, src2, dst, buffer)) return moxStatusNullPointer;
  if (src1Len < 1 || src2Len < 1) return moxStatusBadLength;
  // The low eight bits select the algorithm and higher bits are ignored. The masked value cannot
  // be negative, so one upper limit suffices.
  const int code = algType & 0xff;
  if (code > moxAlgFFT) return moxStatusBadAlgType;
  const bool swap = src1Len < src2Len;
  const T* longer = swap ? src2 : src1;
  const T* shorter = swap ? src1 : src2;
  const int len = std::max(src1Len, src2Len), m = std::min(src1Len, src2Len);
  // The plan is worked out again from the arguments, as nothing is kept from the size query. The
  // buffer therefore fits when the query had the same lengths, in either order, the same element
  // type and the same algorithm.
  const BufferPlan<T> plan(len, m, code);
  // The direct path leaves the buffer alone, yet a null buffer has been refused above.
  if (!plan.plan.fft) {
    convolveDirect(longer, len, shorter, m, dst);
    return moxStatusOk;
  }
  // No query reported a buffer for a failed or oversized layout.
  if (const MoxStatus status = plan.layout.check()) return status;
  using F = RealFFT<T>;
  typename F::State* state = nullptr;
  const MoxStatus status = F::init(&state, plan.plan.order, moxFFTScaleInv, moxHintNone,
                                   BufferLayout::base(buffer), plan.layout.initArea(buffer));
  if (status < moxStatusOk) return status;
  T* a = reinterpret_cast<T*>(plan.layout.dataArea(buffer));
  T* b = a + (int64_t{1} << plan.plan.order);
  Mox8u* work = plan.layout.workArea(buffer);
  // Adapts the three-operand product to the call that convolveBySpectra makes: the result replaces
  // y, and x, the spectrum kept for all blocks, is only read.
  const auto multiply = [](const T* x, T* y, int n) { F::multiply(x, y, y, n); };
  return convolveBySpectra<T>(longer, len, shorter, m, dst, plan.plan, state, a, b, work,
                              Transfer<T>(), multiply);
}

}  // namespace

MoxStatus MOX_CALL moxsConv_32f(const Mox32f* pSrc1, int src1Len, const Mox32f* pSrc2, int src2Len,
                                Mox32f* pDst) {
  return convolve(pSrc1, src1Len, pSrc2, src2Len, pDst);
}

MoxStatus MOX_CALL moxsConv_16s_Sfs(const Mox16s* pSrc1, int src1Len, const Mox16s* pSrc2,
                                    int src2Len, Mox16s* pDst, int scaleFactor) {
  if (anyNull(pSrc1, pSrc2, pDst)) return moxStatusNullPointer;
  if (src1Len < 1 || src2Len < 1) return moxStatusBadLength;
  const bool swap = src1Len < src2Len;
  const Mox16s* longer = swap ? pSrc2 : pSrc1;
  const Mox16s* shorter = swap ? pSrc1 : pSrc2;
  const int len = std::max(src1Len, src2Len), m = std::min(src1Len, src2Len);
  if (!autoTakesFFT(len, m)) return convolveDirect16s(longer, len, shorter, m, pDst, scaleFactor);
  // The transforms run in single precision, and ScaledTransfer takes the 16-bit samples in and the
  // scaled results out.
  return convolveWithOwnMemory<Mox32f>(longer, len, shorter, m, pDst, ConvPlan(len, m, true),
                                       ScaledTransfer{scaleFactor});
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
  // A failed layout returns its status and leaves the reported size at 0. The check comes before
  // the narrowing to int.
  const auto report = [&](const auto& plan) {
    if (plan.plan.fft && plan.layout.check() != moxStatusOk) return plan.layout.check();
    *pBufferSize = static_cast<int>(plan.bytes());
    return moxStatusOk;
  };
  // The element type fixes the record and array sizes, so the query must name the type of the
  // later call. Other types, 16-bit among them, are refused with the size left at 0.
  if (dataType == moxData32f) return report(BufferPlan<Mox32f>(src1Len, src2Len, code));
  if (dataType == moxData64f) return report(BufferPlan<Mox64f>(src1Len, src2Len, code));
  return moxStatusBadDataType;
}
