// The stateless forms with integer taps on 16-bit data: single steps and blocks on the caller's
// doubled line, and blocks of Q15 taps on a newest-first line.
#include <algorithm>

#include "filter/fir/doubled_line.h"
#include "filter/fir/integer_dot.h"
#include "frame/block.h"
#include "frame/checks.h"
#include "mox/fir.h"
#include "mox/fir_integer.h"

using namespace mox;

namespace {

// Both callers test tapsLen >= 1 before calling this, so the accepted range is never empty: with
// tapsLen 4 the index may be 0 to 3. The null test must come first, since the range test reads
// *index.
MoxStatus checkLine(const void* line, const int* index, int tapsLen) {
  if (anyNull(line, index)) return moxStatusNullPointer;
  return *index < 0 || *index >= tapsLen ? moxStatusBadDelayIndex : moxStatusOk;
}

// The output of one window (oldest first) with the caller's taps in natural order, whole.
template <class Scale>
Mox16s outputOf(const Scale& scale, const Mox32s* taps, const Mox16s* window, int tapsLen) {
  // The scale is applied once, to the finished sum and not to each product, so low bits of the
  // single products still count.
  return scaledSum(scale, dotWrapped(Row32::of(taps, tapsLen), window, tapsLen));
}
template <class Scale>
Mox16s outputOf(const Scale& scale, const Mox16s* taps, const Mox16s* window, int tapsLen) {
  // The tap type alone selects this overload, so integerOne needs no branch to serve both 16-bit
  // and 32-bit taps.
  return scaledSum(scale, dotWrapped(Row16<true>::of(taps, tapsLen), window, tapsLen));
}
template <class Scale>
Mox16sc outputOf(const Scale& scale, const Mox32sc* taps, const Mox16sc* window, int tapsLen) {
  // A complex sample is read as two adjacent 16-bit parts, which is why the lengths below are 2 *
  // tapsLen: 3 taps cover 6 parts.
  const auto* parts = reinterpret_cast<const Mox16s*>(window);
  // Two passes run over the same window, one for each part of the result, and each sum is scaled
  // on its own.
  return {scaledSum(scale, dotWrapped(ComplexRow32<false>::of(taps, tapsLen), parts, 2 * tapsLen)),
          scaledSum(scale, dotWrapped(ComplexRow32<true>::of(taps, tapsLen), parts, 2 * tapsLen))};
}

// One step with output sum * 2^(tapsFactor - scaleFactor). `pointersFirst` tests every pointer
// before tapsLen.
template <class Tap, class Sample>
MoxStatus integerOne(Sample src, Sample* dstVal, const Tap* taps, int tapsLen, int tapsFactor,
                     Sample* line, int* lineIndex, int scaleFactor, bool pointersFirst) {
  // The flag only decides which error wins when several arguments are bad. With a null line and
  // tapsLen 0, true gives moxStatusNullPointer and false gives moxStatusBadTapsLength.
  if (pointersFirst && anyNull(dstVal, taps, line, lineIndex)) return moxStatusNullPointer;
  // Without pointersFirst, a null line or lineIndex is found only by checkLine, after the length
  // test.
  if (anyNull(dstVal, taps)) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  // This is the last test, and nothing has been written before it, so a call that fails leaves the
  // line, its index and the output as they were.
  if (const MoxStatus status = checkLine(line, lineIndex, tapsLen)) return status;
  // src reaches the output only through this call, so the step has to come before outputOf.
  const Sample* window = stepDoubledLine(line, *lineIndex, tapsLen, src);
  // The difference is formed in 64 bits because it can leave the range of int: tapsFactor 2^31 - 1
  // with scaleFactor -1 gives 2^31.
  withTapsShift(int64_t{tapsFactor} - scaleFactor,
                [&](auto scale) { *dstVal = outputOf(scale, taps, window, tapsLen); });
  return moxStatusOk;
}

// numIters steps; src may be dst, since each sample is read before its output is written.
template <class Tap, class Sample>
MoxStatus integerBlock(const Sample* src, Sample* dst, int numIters, const Tap* taps, int tapsLen,
                       int tapsFactor, Sample* line, int* lineIndex, int scaleFactor) {
  // The order of the tests fixes the status when several arguments are bad: null taps together
  // with numIters 0 give moxStatusBadLength, not moxStatusNullPointer.
  if (anyNull(src, dst)) return moxStatusNullPointer;
  if (numIters < 1) return moxStatusBadLength;
  if (!taps) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (const MoxStatus status = checkLine(line, lineIndex, tapsLen)) return status;
  // The index runs in a local and goes back to the caller once, after the last step. All tests are
  // done by now, so the caller's index changes only in a call that succeeds.
  int index = *lineIndex;
  // The scale is chosen once for the block, outside the loop, and every sample then uses the same
  // one.
  withTapsShift(int64_t{tapsFactor} - scaleFactor, [&](auto scale) {
    for (int n = 0; n < numIters; ++n) {
      const Sample* window = stepDoubledLine(line, index, tapsLen, src[n]);
      dst[n] = outputOf(scale, taps, window, tapsLen);
    }
  });
  *lineIndex = index;
  return moxStatusOk;
}

// Q15 taps: the shift of taps factor -15.
constexpr int kQ15 = -15;

// The block of Q15 taps: the history turned oldest first into a block of its own, which also
// holds the chunks of in-place calls, then the single-rate run, and the line given back newest
// first with index 0.
MoxStatus q15Block(const Mox16s* src, Mox16s* dst, int numIters, const Mox16s* taps, int tapsLen,
                   Mox16s* line, int* lineIndex, int scaleFactor) {
  // No pointer is tested in this function although *lineIndex is read below, so both callers must
  // reject null pointers first.
  if (numIters < 1) return moxStatusBadLength;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (*lineIndex < 0 || *lineIndex >= tapsLen) return moxStatusBadDelayIndex;
  constexpr int kChunk = 4096;
  const size_t L = tapsLen;
  // Only equal pointers count as in place; buffers that overlap with different starts take the
  // other branch.
  const bool inPlace = src == dst;
  // The first 2 * tapsLen samples belong to the history, and an in-place call adds tapsLen +
  // kChunk behind them. For tapsLen 8 that is 16 samples, or 16 + 8 + 4096 = 4120 in place.
  Block<Mox16s> block(2 * int64_t{tapsLen} + (inPlace ? tapsLen + kChunk : 0));
  // The caller's line and index are still untouched here, so the call can be repeated after a
  // failed allocation.
  if (!block) return moxStatusAllocFailed;
  Mox16s* history = block.data();
  const Mox16s* newest = line + *lineIndex;
  // This reads line[index] to line[index + L - 1] without wrapping, so the line must hold samples
  // past its first L. With L = 4 and index 3 it reads line[3] to line[6], and line[6], the oldest,
  // becomes history[0].
  for (size_t j = 0; j < L; ++j) history[j] = newest[L - 1 - j];
  // With scaleFactor 0 the sum is multiplied by 2^-15. The 64-bit difference matters here too, as
  // -15 minus a scaleFactor near INT_MAX does not fit an int.
  withTapsShift(int64_t{kQ15} - scaleFactor, [&](auto scale) {
    using Form = IntegerForm<decltype(scale), false, Row16<true>>;
    const auto row = Row16<true>::of(taps, tapsLen);
    // The view is made from the address of this local, so it has to stay alive until the run below
    // returns.
    const typename Form::Taps described{{row}, tapsLen, scale};
    const auto view = TapsView<typename Form::Taps>::stored(&described);
    // The scratch space starts right behind the history, and its offset and length must match the
    // size of the block: for L = 8, offset 16 and length 4104 end at 4120.
    if (inPlace)
      runSingleRateInPlace<Form>(view, tapsLen, dst, numIters, history, history + 2 * L,
                                 L + kChunk);
    else
      runSingleRate<Form>(view, tapsLen, src, dst, numIters, history);
  });
  // Only the first L samples of the line are written. That is enough for the next block, which
  // starts at index 0 and so reads just line[0] to line[L - 1].
  for (size_t k = 0; k < L; ++k) line[k] = history[L - 1 - k];
  *lineIndex = 0;
  return moxStatusOk;
}

}  // namespace

// ---- Single samples ----

MoxStatus MOX_CALL moxsFIROne32s_Direct_16s_Sfs(Mox16s src, Mox16s* dstVal, const Mox32s* taps,
                                                int tapsLen, int tapsFactor, Mox16s* dlyLine,
                                                int* dlyLineIndex, int scaleFactor) {
  return integerOne(src, dstVal, taps, tapsLen, tapsFactor, dlyLine, dlyLineIndex, scaleFactor,
                    false);
}
MoxStatus MOX_CALL moxsFIROne32s_Direct_16s_ISfs(Mox16s* srcDstVal, const Mox32s* taps, int tapsLen,
                                                 int tapsFactor, Mox16s* dlyLine, int* dlyLineIndex,
                                                 int scaleFactor) {
  // The sample is read from srcDstVal to form the first argument, before integerOne can test the
  // pointer.
  if (!srcDstVal) return moxStatusNullPointer;
  // The input travels by value, so writing the output over it does no harm.
  return integerOne(*srcDstVal, srcDstVal, taps, tapsLen, tapsFactor, dlyLine, dlyLineIndex,
                    scaleFactor, false);
}
MoxStatus MOX_CALL moxsFIROne32sc_Direct_16sc_Sfs(Mox16sc src, Mox16sc* dstVal, const Mox32sc* taps,
                                                  int tapsLen, int tapsFactor, Mox16sc* dlyLine,
                                                  int* dlyLineIndex, int scaleFactor) {
  // Tap and Sample are deduced as the complex types, which selects the outputOf that forms two
  // sums.
  return integerOne(src, dstVal, taps, tapsLen, tapsFactor, dlyLine, dlyLineIndex, scaleFactor,
                    false);
}
MoxStatus MOX_CALL moxsFIROne32sc_Direct_16sc_ISfs(Mox16sc* srcDstVal, const Mox32sc* taps,
                                                   int tapsLen, int tapsFactor, Mox16sc* dlyLine,
                                                   int* dlyLineIndex, int scaleFactor) {
  // As in the real form, the pointer is read before integerOne runs.
  if (!srcDstVal) return moxStatusNullPointer;
  return integerOne(*srcDstVal, srcDstVal, taps, tapsLen, tapsFactor, dlyLine, dlyLineIndex,
                    scaleFactor, false);
}
MoxStatus MOX_CALL moxsFIROne_Direct_16s_Sfs(Mox16s src, Mox16s* dstVal, const Mox16s* taps,
                                             int tapsLen, Mox16s* dlyLine, int* dlyLineIndex,
                                             int scaleFactor) {
  // The taps factor is fixed at -15, so a tap of 16384 counts as one half: a sample of 1000 adds
  // 16384000 * 2^-15 = 500 at scaleFactor 0.
  return integerOne(src, dstVal, taps, tapsLen, kQ15, dlyLine, dlyLineIndex, scaleFactor, true);
}
MoxStatus MOX_CALL moxsFIROne_Direct_16s_ISfs(Mox16s* srcDstVal, const Mox16s* taps, int tapsLen,
                                              Mox16s* dlyLine, int* dlyLineIndex, int scaleFactor) {
  // integerOne repeats these tests, but *srcDstVal is read before it is entered.
  if (anyNull(srcDstVal, taps, dlyLine, dlyLineIndex)) return moxStatusNullPointer;
  return integerOne(*srcDstVal, srcDstVal, taps, tapsLen, kQ15, dlyLine, dlyLineIndex, scaleFactor,
                    true);
}

// ---- Blocks ----

MoxStatus MOX_CALL moxsFIR32s_Direct_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                             const Mox32s* taps, int tapsLen, int tapsFactor,
                                             Mox16s* dlyLine, int* dlyLineIndex, int scaleFactor) {
  return integerBlock(src, dst, numIters, taps, tapsLen, tapsFactor, dlyLine, dlyLineIndex,
                      scaleFactor);
}
MoxStatus MOX_CALL moxsFIR32s_Direct_16s_ISfs(Mox16s* srcDst, int numIters, const Mox32s* taps,
                                              int tapsLen, int tapsFactor, Mox16s* dlyLine,
                                              int* dlyLineIndex, int scaleFactor) {
  // No null test is needed here, unlike in the single-sample form: srcDst is passed on unread, and
  // integerBlock tests it.
  return integerBlock(srcDst, srcDst, numIters, taps, tapsLen, tapsFactor, dlyLine, dlyLineIndex,
                      scaleFactor);
}
MoxStatus MOX_CALL moxsFIR32sc_Direct_16sc_Sfs(const Mox16sc* src, Mox16sc* dst, int numIters,
                                               const Mox32sc* taps, int tapsLen, int tapsFactor,
                                               Mox16sc* dlyLine, int* dlyLineIndex,
                                               int scaleFactor) {
  return integerBlock(src, dst, numIters, taps, tapsLen, tapsFactor, dlyLine, dlyLineIndex,
                      scaleFactor);
}
MoxStatus MOX_CALL moxsFIR32sc_Direct_16sc_ISfs(Mox16sc* srcDst, int numIters, const Mox32sc* taps,
                                                int tapsLen, int tapsFactor, Mox16sc* dlyLine,
                                                int* dlyLineIndex, int scaleFactor) {
  return integerBlock(srcDst, srcDst, numIters, taps, tapsLen, tapsFactor, dlyLine, dlyLineIndex,
                      scaleFactor);
}
MoxStatus MOX_CALL moxsFIR_Direct_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                          const Mox16s* taps, int tapsLen, Mox16s* dlyLine,
                                          int* dlyLineIndex, int scaleFactor) {
  // q15Block relies on these tests. They also put null pointers ahead of bad lengths, so a null
  // dlyLine with numIters 0 gives moxStatusNullPointer.
  if (anyNull(src, taps, dlyLine, dlyLineIndex, dst)) return moxStatusNullPointer;
  return q15Block(src, dst, numIters, taps, tapsLen, dlyLine, dlyLineIndex, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR_Direct_16s_ISfs(Mox16s* srcDst, int numIters, const Mox16s* taps,
                                           int tapsLen, Mox16s* dlyLine, int* dlyLineIndex,
                                           int scaleFactor) {
  if (anyNull(srcDst, taps, dlyLine, dlyLineIndex)) return moxStatusNullPointer;
  // Passing the same pointer twice is what makes q15Block take its in-place branch and the larger
  // block.
  return q15Block(srcDst, srcDst, numIters, taps, tapsLen, dlyLine, dlyLineIndex, scaleFactor);
}
