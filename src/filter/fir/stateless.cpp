// The stateless forms, on the caller's doubled delay line.
#include <algorithm>
#include <array>
#include "filter/fir/doubled_line.h"
#include "filter/fir/scaled_output.h"
#include "filter/fir/single_rate_run.h"
#include "frame/checks.h"

#include "mox/complex.h"
#include "mox/fir.h"
#include "mox/fir_integer.h"

using namespace mox;

namespace {

// Taps, samples and outputs of one type, with the sums in that type's own precision.
template <class T>
using Same = DirectForm<T, T, T, PartOf<T>, DirectSumsOf<T>>;

// Where a block call leaves the index.
enum class IndexRule {
  Advanced,  // by the number of inputs, as single-sample steps would
  Last,      // at tapsLen - 1
  Kept,
};

// The index must lie in [0, tapsLen). The line holds 2 * tapsLen samples, so the tapsLen samples
// from the index on are contiguous: with 4 taps and index 2 they are elements 2 to 5, oldest
// first.
MoxStatus checkLine(const void* line, const int* index, int tapsLen) {
  if (anyNull(line, index)) return moxStatusNullPointer;
  return *index < 0 || *index >= tapsLen ? moxStatusBadDelayIndex : moxStatusOk;
}

// The record of the taps and data types, which takes long filters on long blocks through the
// FFT.
template <class State, auto Make, auto Filter, auto Line, auto Free>
struct RecordOps {
  using Type = State;
  // The exports are bound at compile time, so filterThroughRecord names no type-specific function.
  static constexpr auto make = Make;
  static constexpr auto filter = Filter;
  static constexpr auto line = Line;
  static constexpr auto release = Free;
};

// Declared without a body: a pair of tap and sample types that has no specialization fails to
// compile.
template <class Tap, class Sample>
struct Record;
// Needed although the 32f forms use a rule that never keeps the index: the rule is a run-time
// argument, so directBlock still has to compile its call to filterThroughRecord.
template <>
struct Record<Mox32f, Mox32f> : RecordOps<MoxsFIRState_32f, moxsFIRInitAlloc_32f, moxsFIR_32f,
                                          moxsFIRGetDlyLine_32f, moxsFIRFree_32f> {};
template <>
struct Record<Mox32fc, Mox32fc> : RecordOps<MoxsFIRState_32fc, moxsFIRInitAlloc_32fc, moxsFIR_32fc,
                                            moxsFIRGetDlyLine_32fc, moxsFIRFree_32fc> {};
template <>
struct Record<Mox64f, Mox64f> : RecordOps<MoxsFIRState_64f, moxsFIRInitAlloc_64f, moxsFIR_64f,
                                          moxsFIRGetDlyLine_64f, moxsFIRFree_64f> {};
template <>
struct Record<Mox64fc, Mox64fc> : RecordOps<MoxsFIRState_64fc, moxsFIRInitAlloc_64fc, moxsFIR_64fc,
                                            moxsFIRGetDlyLine_64fc, moxsFIRFree_64fc> {};
// The mixed pairs take double taps, while samples and delay line stay in single precision.
template <>
struct Record<Mox64f, Mox32f>
    : RecordOps<MoxsFIRState64f_32f, moxsFIRInitAlloc64f_32f, moxsFIR64f_32f,
                moxsFIRGetDlyLine64f_32f, moxsFIRFree64f_32f> {};
template <>
struct Record<Mox64fc, Mox32fc>
    : RecordOps<MoxsFIRState64fc_32fc, moxsFIRInitAlloc64fc_32fc, moxsFIR64fc_32fc,
                moxsFIRGetDlyLine64fc_32fc, moxsFIRFree64fc_32fc> {};

// Tap counts from which directBlock turns to a record: 64 for real taps, 16 for 32fc and 32 for
// 64fc, told apart by their size of 8 or 16 bytes.
template <class Tap, class Sample>
constexpr int kFftTaps = isComplex<Tap> ? (sizeof(Tap) == 8 ? 16 : 32) : 64;
// The block length that has to be reached as well, since building a record costs time that a short
// block would not win back.
template <class Sample>
constexpr int kFftFrom = isComplex<Sample> ? 256 : 512;

// Filters through a temporary record built from the line's window, which it then gives back with
// the index unchanged. Without memory, nothing changes.
template <class Tap, class Sample>
MoxStatus filterThroughRecord(const Sample* src, Sample* dst, int numIters, const Tap* taps,
                              int tapsLen, Sample* line, int index) {
  using R = Record<Tap, Sample>;
  // The tapsLen samples from the index on, oldest first, which the doubling of the line keeps in
  // one piece.
  Sample* window = line + index;
  std::reverse(window, window + tapsLen);  // the records take lines newest first
  typename R::Type* record = nullptr;
  const MoxStatus status = R::make(&record, taps, tapsLen, window);
  // Turned back before the status is looked at, so that a failure to build the record leaves the
  // line as the caller gave it.
  std::reverse(window, window + tapsLen);
  if (status != moxStatusOk) return status;
  const MoxStatus filtered = R::filter(src, dst, numIters, record);
  // The second half of the line serves as scratch space for the new history. Its old samples are
  // no longer needed, since the record has already filtered with them.
  R::line(record, line + tapsLen);
  R::release(record);
  // From the record's newest-first order back to oldest first, then laid out around the unchanged
  // index in both halves.
  std::reverse(line + tapsLen, line + 2 * tapsLen);
  refillLine(line, tapsLen, index, line + tapsLen);
  return filtered;
}

// In place through a buffer on the stack, or through the line itself for long filters.
constexpr size_t kStackBytes = 16384;

template <class Form, class Tap, class Sample>
void filterInPlace(TapsView<Tap> rev, int tapsLen, Sample* srcDst, size_t n, Sample* history) {
  constexpr size_t kCapacity = kStackBytes / sizeof(Sample);
  const size_t taps = tapsLen;
  // The stack buffer is used when it leaves at least 256 samples beyond the taps. For 32f it holds
  // 4096 samples, so up to 3840 taps qualify; for 32fc it holds 2048, so up to 1792 do.
  if (taps + 256 <= kCapacity) {
    Sample work[kCapacity];
    runSingleRateInPlace<Form>(rev, tapsLen, srcDst, n, history, work, kCapacity);
  } else {
    // The caller's line has 2 * taps samples and already starts with the history, so it serves as
    // history and work buffer at once. It needs no memory beyond the caller's.
    runSingleRateInPlace<Form>(rev, tapsLen, srcDst, n, history, history, 2 * taps);
  }
}

template <class Form, class Tap, class Sample>
MoxStatus directBlock(const Sample* src, Sample* dst, int numIters, const Tap* taps, int tapsLen,
                      Sample* line, int* lineIndex, IndexRule (*rule)(int64_t n, int tapsLen)) {
  // All arguments are tested before the line is touched, so an error leaves line and index
  // unchanged.
  if (anyNull(src, dst)) return moxStatusNullPointer;
  if (numIters < 1) return moxStatusBadLength;
  if (!taps) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (const MoxStatus status = checkLine(line, lineIndex, tapsLen)) return status;
  const int index = *lineIndex;
  const IndexRule indexRule = rule(numIters, tapsLen);
  // Only blocks that keep the index may go this way, because filterThroughRecord leaves it
  // unchanged. The caller thus sees the same index whether the record or the direct form did the
  // work.
  if (indexRule == IndexRule::Kept && tapsLen >= kFftTaps<Tap, Sample> &&
      numIters >= kFftFrom<Sample>)
    return filterThroughRecord(src, dst, numIters, taps, tapsLen, line, index);
  // The window of the first output starts one after the oldest sample of the line.
  Sample* history = line;
  // Brings the window to the start of the line, where the runs expect the history. Source and
  // target overlap whenever the index is below tapsLen. From here on the old layout is gone, and
  // refillLine has to restore the doubling.
  moveSamples(history, line + index, tapsLen);
  const auto rev = TapsView<Tap>::natural(taps, tapsLen);
  // In place, outputs would overwrite inputs that later windows still need, so that case goes
  // through a work buffer.
  if (src == dst)
    filterInPlace<Form>(rev, tapsLen, dst, numIters, history);
  else
    runSingleRate<Form>(rev, tapsLen, src, dst, numIters, history);
  int next = index;
  switch (indexRule) {
    // With 5 taps, index 3 and 9 inputs the next index is 12 % 5 = 2. The sum is taken in 64 bits,
    // since index + numIters can exceed an int.
    case IndexRule::Advanced: next = static_cast<int>((index + int64_t{numIters}) % tapsLen); break;
    case IndexRule::Last: next = tapsLen - 1; break;
    case IndexRule::Kept: break;
  }
  // history is the start of line itself, so the samples are laid out within the memory they come
  // from. The index is stored after that, to match the new layout.
  refillLine(line, tapsLen, next, history);
  *lineIndex = next;
  return moxStatusOk;
}

// Whether a single-step grouping may run across outputs (four sums that ignore where the window
// lies, kept per lane in tap order), and whether it adds each group of four taps as p0, then
// p1 + p2, then p3.
template <class StepSums>
struct AcrossOutputs {
  // By default a grouping is taken not to allow this, and firstSteps falls back to single steps.
  static constexpr bool kCan = false, kGrouped = false;
};
template <bool Grouped>
struct AcrossOutputs<window_sums::FourRunningSums<Grouped>> {
  // kGrouped passes on the template argument, so the lanes in firstSteps add in the same order as
  // the step itself.
  static constexpr bool kCan = true, kGrouped = Grouped;
};

template <class StepSums, class T>
void stepByStep(TapsView<T> rev, int tapsLen, const T* src, T* dst, size_t count, T* line,
                int& index) {
  // src[i] goes into the line before dst[i] is written, so the two may be the same block. The
  // offset window - line is handed on for groupings that depend on where the window lies.
  for (size_t i = 0; i < count; ++i) {
    const T* window = stepDoubledLine(line, index, tapsLen, src[i]);
    dst[i] = dotWindow<Same<T>, StepSums>(rev, window, tapsLen, window - line);
  }
}

// The first `head` single steps of a block on the line, their outputs into dst: the line and the
// index as the steps leave them, and output i summed over the window of its step (the line's
// tapsLen - 1 newest samples, then src[0 .. i]) as StepSums groups it. Complex four-sum groupings
// take 32 bytes of outputs at a time, one output per lane, each lane adding in the step's order,
// so that every output has the step's bits; without `lineAfter`, whose line the caller fills
// anew, they leave line and index as they were. src may be dst.
template <class StepSums, class T>
void firstSteps(TapsView<T> rev, int tapsLen, const T* src, T* dst, size_t head, T* line,
                int& index, bool lineAfter) {
  using Across = AcrossOutputs<StepSums>;
  // The first output needs tapsLen - 1 old samples and one new one, and each further output one
  // more, which makes total samples for all of them.
  const size_t kept = tapsLen - 1, total = kept + head;
  // Up to 30 history samples and 30 steps (short taps), and a vector's room after them.
  constexpr size_t kRoom = 64 + 8;
  if constexpr (isComplex<T> && Across::kCan) {
    using P = PartOf<T>;
    using V = Vec<P, 32 / sizeof(P)>;
    // 8 lanes for 32fc and 4 for 64fc, as the parts are kept apart.
    constexpr size_t kLanes = V::kLanes;
    // With 31 taps and 30 steps, total is 60, and 60 + 8 fits the 72 places. Longer filters with
    // many steps do not fit and go one output at a time. Nothing has been changed at this point.
    if (total + kLanes > kRoom)
      return stepByStep<StepSums>(rev, tapsLen, src, dst, head, line, index);
    // The windows, parts apart; the lanes past the last output read zeros.
    P re[kRoom], im[kRoom];
    // The sample at the index is the oldest one and drops out with the first step, so the copy
    // starts one after it.
    const T* history = line + index + 1;
    for (size_t j = 0; j < kept; ++j) re[j] = history[j].re, im[j] = history[j].im;
    // All inputs are copied before the first output is written, which is what lets src be dst.
    for (size_t j = 0; j < head; ++j) re[kept + j] = src[j].re, im[kept + j] = src[j].im;
    // The last load starts at most at total - 1 and reads kLanes values, so it ends within this
    // padding.
    for (size_t j = total; j < total + kLanes; ++j) re[j] = im[j] = 0;
    // The steps are made here only for their effect on line and index. They read src, and so must
    // come before the outputs, which may overwrite it.
    if (lineAfter)
      for (size_t i = 0; i < head; ++i) stepDoubledLine(line, index, tapsLen, src[i]);
    // Lane j holds output i + j, whose window starts j samples later than that of lane 0.
    for (size_t i = 0; i < head; i += kLanes) {
      // The products xr tr, xi ti, xr ti and xi tr of tap k, for sums A, B, C and D.
      const auto products = [&](int k) MOX_INLINE_LAMBDA {
        // One tap is applied in all lanes, to the samples k places into their windows.
        const T t = rev[k];
        const V xr = V::load(re + i + k), xi = V::load(im + i + k);
        return std::array<V, 4>{xr * t.re, xi * t.im, xr * t.im, xi * t.re};
      };
      std::array<V, 4> sums = {V(P(0)), V(P(0)), V(P(0)), V(P(0))};
      int k = 0;
      // Has to repeat the order of the single step exactly, because floating-point sums change
      // with the order of the additions. Up to three taps are left over and added one by one
      // below.
      if constexpr (Across::kGrouped) {
        for (; tapsLen - k >= 4; k += 4) {
          const auto p0 = products(k), p1 = products(k + 1), p2 = products(k + 2),
                     p3 = products(k + 3);
          for (int s = 0; s < 4; ++s) sums[s] = ((sums[s] + p0[s]) + (p1[s] + p2[s])) + p3[s];
        }
      }
      for (; k < tapsLen; ++k) {
        const auto p = products(k);
        for (int s = 0; s < 4; ++s) sums[s] = sums[s] + p[s];
      }
      // The real part is A - B, from xr tr - xi ti, and the imaginary part C + D, from xr ti + xi
      // tr.
      P outRe[kLanes], outIm[kLanes];
      (sums[0] - sums[1]).store(outRe);
      (sums[2] + sums[3]).store(outIm);
      // The last pass may have fewer outputs than lanes: with 10 outputs and 8 lanes the second
      // pass stores 2 and drops the lanes that ran into the padding.
      for (size_t m = 0; m < std::min(kLanes, head - i); ++m) dst[i + m] = {outRe[m], outIm[m]};
    }
  } else {
    stepByStep<StepSums>(rev, tapsLen, src, dst, head, line, index);
  }
}

// Where the block kernel after the single steps starts its grouping.
enum class BodyLead {
  // The double kernels: the outputs before the destination's next 4-output boundary, counted as
  // if the first single step's output lay on a 64-byte boundary, are summed tap by tap.
  TapByTap,
  // The 32fc kernel: every output grouped alike.
  None,
};

// The block forms of the double types and of 32fc: below kShortTaps taps the first tapsLen - 1
// samples go through the single-sample step and the rest through the block kernel, straight from
// the source; from kShortTaps, longer blocks go through a temporary record and shorter ones step
// by step.
template <class T, class StepSums, int kShortTaps, BodyLead kLead = BodyLead::TapByTap>
MoxStatus directBlockStepped(const T* src, T* dst, int numIters, const T* taps, int tapsLen,
                             T* line, int* lineIndex) {
  // The tests come in the same order as in directBlock, so both families report the same status
  // for the same bad arguments.
  if (anyNull(src, dst)) return moxStatusNullPointer;
  if (numIters < 1) return moxStatusBadLength;
  if (!taps) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (const MoxStatus status = checkLine(line, lineIndex, tapsLen)) return status;
  // The record leaves the index where it was. Blocks of at most tapsLen inputs stay with the steps
  // below, which advance it.
  if (tapsLen >= kShortTaps && numIters > tapsLen)
    return filterThroughRecord(src, dst, numIters, taps, tapsLen, line, *lineIndex);
  const auto rev = TapsView<T>::natural(taps, tapsLen);
  const size_t n = numIters, length = tapsLen;
  // Output tapsLen - 1 is the first whose window lies wholly in src. With 4 taps and 10 inputs,
  // outputs 0 to 2 are steps and 3 to 9 come from the source. With one tap there are no steps at
  // all.
  const size_t head = tapsLen < kShortTaps ? std::min(n, length - 1) : n;
  int index = *lineIndex;
  // The line has to be right after the steps only when they cover the whole block. Otherwise it is
  // filled anew at the end.
  firstSteps<StepSums>(rev, tapsLen, src, dst, head, line, index, head == n);
  *lineIndex = index;
  // Past this point n is at least tapsLen, so src + (n - length) below stays within src. With 4
  // taps and 10 inputs the line ends up with inputs 7, 8 and 9 at its start and index 3.
  if (head == n) return moxStatusOk;
  // The kernel reads src from its start although dst already holds the first outputs, so the two
  // must be separate blocks. The in-place exports take other routes for this reason.
  if constexpr (kLead == BodyLead::TapByTap)
    firDirectPeeled<Same<T>>(rev, src, dst + head, n - head, tapsLen, head);
  else
    firDirect<Same<T>>(rev, src, dst + head, n - head, tapsLen);
  // The last tapsLen - 1 inputs at the start of both halves, and the index after them.
  refillLine(line, tapsLen, tapsLen - 1, src + (n - length));
  *lineIndex = tapsLen - 1;
  return moxStatusOk;
}

// In place, the double forms always go through a temporary record.
template <class T>
MoxStatus directThroughRecord(T* srcDst, int numIters, const T* taps, int tapsLen, T* line,
                              int* lineIndex) {
  if (!srcDst) return moxStatusNullPointer;
  if (numIters < 1) return moxStatusBadLength;
  if (!taps) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (const MoxStatus status = checkLine(line, lineIndex, tapsLen)) return status;
  // The index is passed by value and not written back, as the record path leaves it unchanged.
  // This holds for short blocks too, unlike in the form with separate src and dst.
  return filterThroughRecord(srcDst, srcDst, numIters, taps, tapsLen, line, *lineIndex);
}

template <class Form, class Sums, class Tap, class Sample>
MoxStatus directOne(Sample src, Sample* dstVal, const Tap* taps, int tapsLen, Sample* line,
                    int* lineIndex) {
  // Tested before the step below, which changes line and index and could not be taken back on an
  // error.
  if (anyNull(dstVal, taps)) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (const MoxStatus status = checkLine(line, lineIndex, tapsLen)) return status;
  // Puts the sample into the line and advances the index. The window returned ends with this
  // sample.
  const Sample* window = stepDoubledLine(line, *lineIndex, tapsLen, src);
  *dstVal =
      dotWindow<Form, Sums>(TapsView<Tap>::natural(taps, tapsLen), window, tapsLen, window - line);
  return moxStatusOk;
}

// The grouping of the steps on integer data, single and in blocks: two 8-lane sums for 32f taps
// on 16s, four 4-lane sums for 64f taps (16s: no lead), complex lanes of 8 (32fc), 8 then 4
// (64fc on 16sc) or 4 (64fc on 32sc).
template <class Tap, class Sample>
using IntegerStepSums = std::conditional_t<
    std::is_same_v<Tap, Mox32f>, window_sums::TwoOctets,
    std::conditional_t<
        std::is_same_v<Tap, Mox64f>, window_sums::FourQuads<std::is_same_v<Sample, Mox32s>>,
        std::conditional_t<std::is_same_v<Tap, Mox32fc>, window_sums::ComplexLanes<true, false>,
                           window_sums::ComplexLanes<std::is_same_v<Sample, Mox16sc>, true>>>>;

// The same with an integer output, saturated, then rounded with halves away from zero.
template <class Tap, class Sample>
MoxStatus directOneScaled(Sample src, Sample* dstVal, const Tap* taps, int tapsLen, Sample* line,
                          int* lineIndex, int scaleFactor) {
  using Sum = WithPart<Sample, PartOf<Tap>>;
  using Form = DirectForm<Tap, Sample, Sum>;
  // The same tests in the same order as in directOne, all made before the line changes.
  if (anyNull(dstVal, taps)) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (const MoxStatus status = checkLine(line, lineIndex, tapsLen)) return status;
  // The line keeps the samples as integers, so the history carries no rounding from one call to
  // the next.
  const Sample* window = stepDoubledLine(line, *lineIndex, tapsLen, src);
  // The sum has the precision of the taps, real or complex like the sample. Rounding to the
  // integer type happens once, on the finished sum.
  const Sum sum = dotWindow<Form, IntegerStepSums<Tap, Sample>>(
      TapsView<Tap>::natural(taps, tapsLen), window, tapsLen, window - line);
  *dstVal = scaledOutput<Sample>(sum, scaleFactor, true);
  return moxStatusOk;
}

template <class Tap, class Sample>
MoxStatus directOneScaledInPlace(Sample* srcDstVal, const Tap* taps, int tapsLen, Sample* line,
                                 int* lineIndex, int scaleFactor) {
  // Tested here because the value is read to make the call below. The sample is passed by value,
  // so writing the result over it does no harm.
  if (!srcDstVal) return moxStatusNullPointer;
  return directOneScaled(*srcDstVal, srcDstVal, taps, tapsLen, line, lineIndex, scaleFactor);
}

// numIters of those steps; src may be dst, as each sample is read before its output is written.
template <class Tap, class Sample>
MoxStatus directBlockScaled(const Sample* src, Sample* dst, int numIters, const Tap* taps,
                            int tapsLen, Sample* line, int* lineIndex, int scaleFactor) {
  using Sum = WithPart<Sample, PartOf<Tap>>;
  using Form = DirectForm<Tap, Sample, Sum>;
  if (anyNull(src, dst)) return moxStatusNullPointer;
  if (numIters < 1) return moxStatusBadLength;
  if (!taps) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (const MoxStatus status = checkLine(line, lineIndex, tapsLen)) return status;
  const auto rev = TapsView<Tap>::natural(taps, tapsLen);
  // A local copy is advanced in the loop and stored once at the end.
  int index = *lineIndex;
  // There is no block kernel and no record here. Each output uses the same grouping and rounding
  // as directOneScaled, so a block gives what numIters single calls would, and it can be split
  // anywhere.
  for (int n = 0; n < numIters; ++n) {
    const Sample* window = stepDoubledLine(line, index, tapsLen, src[n]);
    dst[n] = scaledOutput<Sample>(
        dotWindow<Form, IntegerStepSums<Tap, Sample>>(rev, window, tapsLen, window - line),
        scaleFactor, true);
  }
  *lineIndex = index;
  return moxStatusOk;
}

template <class Form, class Sums, class Tap, class Sample>
MoxStatus directOneInPlace(Sample* srcDstVal, const Tap* taps, int tapsLen, Sample* line,
                           int* lineIndex) {
  // The pointer is read for the call below, so it cannot wait for the tests in directOne.
  if (!srcDstVal) return moxStatusNullPointer;
  return directOne<Form, Sums>(*srcDstVal, srcDstVal, taps, tapsLen, line, lineIndex);
}

// Leaves the line as single steps would, so blocks and single samples can be mixed with the same
// index.
IndexRule alwaysAdvanced(int64_t, int) { return IndexRule::Advanced; }
// The caller finds its index unchanged, and the samples are laid out around it instead.
IndexRule alwaysKept(int64_t, int) { return IndexRule::Kept; }
// The index is kept from 256 inputs on, but a record is used only from 512 inputs and 64 taps. A
// block of 300 therefore keeps the index and is still summed directly.
IndexRule rule64f32f(int64_t n, int) { return n >= 256 ? IndexRule::Kept : IndexRule::Advanced; }
// The same for complex data: the index is kept from 128 inputs, and the record starts at 256
// inputs and 32 taps.
IndexRule rule64fc32fc(int64_t n, int) { return n >= 128 ? IndexRule::Kept : IndexRule::Advanced; }

// The single-sample steps, which the short-taps block forms also take for their first outputs.
using Step64f = window_sums::InOrder;
using Step64fc = window_sums::FourRunningSums<false>;
using Step32fc = window_sums::FourRunningSums<true>;

// Single products, summed in double.
using Direct32f = DirectForm<Mox32f, Mox32f, Mox32f, Mox64f>;
using Direct64f32f = DirectForm<Mox64f, Mox32f, Mox32f>;
using Direct64fc32fc = DirectForm<Mox64fc, Mox32fc, Mox32fc>;

}  // namespace

// Stays with the direct sums for every length, since its rule never keeps the index. The sums are
// in double, unlike those of moxsFIROne_Direct_32f, so the last bits may differ between the two.
MoxStatus MOX_CALL moxsFIR_Direct_32f(const Mox32f* src, Mox32f* dst, int numIters,
                                      const Mox32f* taps, int tapsLen, Mox32f* dlyLine,
                                      int* dlyLineIndex) {
  return directBlock<Direct32f>(src, dst, numIters, taps, tapsLen, dlyLine, dlyLineIndex,
                                alwaysAdvanced);
}
// Passing the same pointer twice is what selects filterInPlace in directBlock.
MoxStatus MOX_CALL moxsFIR_Direct_32f_I(Mox32f* srcDst, int numIters, const Mox32f* taps,
                                        int tapsLen, Mox32f* dlyLine, int* dlyLineIndex) {
  return directBlock<Direct32f>(srcDst, srcDst, numIters, taps, tapsLen, dlyLine, dlyLineIndex,
                                alwaysAdvanced);
}
MoxStatus MOX_CALL moxsFIR_Direct_32fc(const Mox32fc* src, Mox32fc* dst, int numIters,
                                       const Mox32fc* taps, int tapsLen, Mox32fc* dlyLine,
                                       int* dlyLineIndex) {
  // From 32 taps every block keeps the index, as through a temporary record; below, the first
  // outputs are single steps.
  if (tapsLen >= 32)
    return directBlock<Same<Mox32fc>>(src, dst, numIters, taps, tapsLen, dlyLine, dlyLineIndex,
                                      alwaysKept);
  // Fewer than 32 taps here, so the record branch in directBlockStepped is not reached. The index
  // ends advanced for blocks shorter than the taps, and at tapsLen - 1 otherwise.
  return directBlockStepped<Mox32fc, Step32fc, 32, BodyLead::None>(src, dst, numIters, taps,
                                                                   tapsLen, dlyLine, dlyLineIndex);
}
// Keeps the index for short filters as well, where the form with separate src and dst moves it.
// The record comes in from 16 taps and 256 inputs.
MoxStatus MOX_CALL moxsFIR_Direct_32fc_I(Mox32fc* srcDst, int numIters, const Mox32fc* taps,
                                         int tapsLen, Mox32fc* dlyLine, int* dlyLineIndex) {
  return directBlock<Same<Mox32fc>>(srcDst, srcDst, numIters, taps, tapsLen, dlyLine, dlyLineIndex,
                                    alwaysKept);
}
MoxStatus MOX_CALL moxsFIR_Direct_64f(const Mox64f* src, Mox64f* dst, int numIters,
                                      const Mox64f* taps, int tapsLen, Mox64f* dlyLine,
                                      int* dlyLineIndex) {
  // Below 32 taps, steps and then the block kernel. From 32 taps, a record for blocks longer than
  // the taps, which keeps the index, and steps for the others, which advance it.
  return directBlockStepped<Mox64f, Step64f, 32>(src, dst, numIters, taps, tapsLen, dlyLine,
                                                 dlyLineIndex);
}
MoxStatus MOX_CALL moxsFIR_Direct_64f_I(Mox64f* srcDst, int numIters, const Mox64f* taps,
                                        int tapsLen, Mox64f* dlyLine, int* dlyLineIndex) {
  // Builds a record on each call, even for a few samples, so it can fail where the record cannot
  // be built. The line is then unchanged.
  return directThroughRecord(srcDst, numIters, taps, tapsLen, dlyLine, dlyLineIndex);
}
MoxStatus MOX_CALL moxsFIR_Direct_64fc(const Mox64fc* src, Mox64fc* dst, int numIters,
                                       const Mox64fc* taps, int tapsLen, Mox64fc* dlyLine,
                                       int* dlyLineIndex) {
  // As for 64f, but the change comes at 16 taps.
  return directBlockStepped<Mox64fc, Step64fc, 16>(src, dst, numIters, taps, tapsLen, dlyLine,
                                                   dlyLineIndex);
}
MoxStatus MOX_CALL moxsFIR_Direct_64fc_I(Mox64fc* srcDst, int numIters, const Mox64fc* taps,
                                         int tapsLen, Mox64fc* dlyLine, int* dlyLineIndex) {
  return directThroughRecord(srcDst, numIters, taps, tapsLen, dlyLine, dlyLineIndex);
}
MoxStatus MOX_CALL moxsFIR64f_Direct_32f(const Mox32f* src, Mox32f* dst, int numIters,
                                         const Mox64f* taps, int tapsLen, Mox32f* dlyLine,
                                         int* dlyLineIndex) {
  // Double taps and sums, with outputs in single precision. Where the index ends depends on the
  // block length alone, as rule64f32f sets it.
  return directBlock<Direct64f32f>(src, dst, numIters, taps, tapsLen, dlyLine, dlyLineIndex,
                                   rule64f32f);
}
MoxStatus MOX_CALL moxsFIR64f_Direct_32f_I(Mox32f* srcDst, int numIters, const Mox64f* taps,
                                           int tapsLen, Mox32f* dlyLine, int* dlyLineIndex) {
  // The same rule as with separate blocks, so the index ends at the same place in both forms.
  return directBlock<Direct64f32f>(srcDst, srcDst, numIters, taps, tapsLen, dlyLine, dlyLineIndex,
                                   rule64f32f);
}
MoxStatus MOX_CALL moxsFIR64fc_Direct_32fc(const Mox32fc* src, Mox32fc* dst, int numIters,
                                           const Mox64fc* taps, int tapsLen, Mox32fc* dlyLine,
                                           int* dlyLineIndex) {
  // The complex counterpart, where the index is kept from 128 inputs on.
  return directBlock<Direct64fc32fc>(src, dst, numIters, taps, tapsLen, dlyLine, dlyLineIndex,
                                     rule64fc32fc);
}
MoxStatus MOX_CALL moxsFIR64fc_Direct_32fc_I(Mox32fc* srcDst, int numIters, const Mox64fc* taps,
                                             int tapsLen, Mox32fc* dlyLine, int* dlyLineIndex) {
  return directBlock<Direct64fc32fc>(srcDst, srcDst, numIters, taps, tapsLen, dlyLine, dlyLineIndex,
                                     rule64fc32fc);
}

MoxStatus MOX_CALL moxsFIROne_Direct_32f(Mox32f src, Mox32f* dstVal, const Mox32f* taps,
                                         int tapsLen, Mox32f* dlyLine, int* dlyLineIndex) {
  // Sums in single precision, grouped in four lanes.
  return directOne<Same<Mox32f>, window_sums::FourLanes<17, true>>(src, dstVal, taps, tapsLen,
                                                                   dlyLine, dlyLineIndex);
}
MoxStatus MOX_CALL moxsFIROne_Direct_32f_I(Mox32f* srcDstVal, const Mox32f* taps, int tapsLen,
                                           Mox32f* dlyLine, int* dlyLineIndex) {
  return directOneInPlace<Same<Mox32f>, window_sums::FourLanes<17, true>>(srcDstVal, taps, tapsLen,
                                                                          dlyLine, dlyLineIndex);
}
MoxStatus MOX_CALL moxsFIROne_Direct_32fc(Mox32fc src, Mox32fc* dstVal, const Mox32fc* taps,
                                          int tapsLen, Mox32fc* dlyLine, int* dlyLineIndex) {
  // The same grouping as the first outputs of the short block form, so those outputs have the bits
  // of single calls.
  return directOne<Same<Mox32fc>, Step32fc>(src, dstVal, taps, tapsLen, dlyLine, dlyLineIndex);
}
MoxStatus MOX_CALL moxsFIROne_Direct_32fc_I(Mox32fc* srcDstVal, const Mox32fc* taps, int tapsLen,
                                            Mox32fc* dlyLine, int* dlyLineIndex) {
  return directOneInPlace<Same<Mox32fc>, Step32fc>(srcDstVal, taps, tapsLen, dlyLine, dlyLineIndex);
}
MoxStatus MOX_CALL moxsFIROne_Direct_64f(Mox64f src, Mox64f* dstVal, const Mox64f* taps,
                                         int tapsLen, Mox64f* dlyLine, int* dlyLineIndex) {
  // Adds the products in order, as the first outputs of the 64f block form do.
  return directOne<Same<Mox64f>, Step64f>(src, dstVal, taps, tapsLen, dlyLine, dlyLineIndex);
}
MoxStatus MOX_CALL moxsFIROne_Direct_64f_I(Mox64f* srcDstVal, const Mox64f* taps, int tapsLen,
                                           Mox64f* dlyLine, int* dlyLineIndex) {
  return directOneInPlace<Same<Mox64f>, Step64f>(srcDstVal, taps, tapsLen, dlyLine, dlyLineIndex);
}
MoxStatus MOX_CALL moxsFIROne_Direct_64fc(Mox64fc src, Mox64fc* dstVal, const Mox64fc* taps,
                                          int tapsLen, Mox64fc* dlyLine, int* dlyLineIndex) {
  // Four running sums without groups of four taps, which sets it apart from the 32fc step.
  return directOne<Same<Mox64fc>, Step64fc>(src, dstVal, taps, tapsLen, dlyLine, dlyLineIndex);
}
MoxStatus MOX_CALL moxsFIROne_Direct_64fc_I(Mox64fc* srcDstVal, const Mox64fc* taps, int tapsLen,
                                            Mox64fc* dlyLine, int* dlyLineIndex) {
  return directOneInPlace<Same<Mox64fc>, Step64fc>(srcDstVal, taps, tapsLen, dlyLine, dlyLineIndex);
}
MoxStatus MOX_CALL moxsFIROne64f_Direct_32f(Mox32f src, Mox32f* dstVal, const Mox64f* taps,
                                            int tapsLen, Mox32f* dlyLine, int* dlyLineIndex) {
  // The products and sums are in double, and the result is narrowed to single precision when it is
  // stored.
  return directOne<Direct64f32f, window_sums::PairsAfterLead>(src, dstVal, taps, tapsLen, dlyLine,
                                                              dlyLineIndex);
}
MoxStatus MOX_CALL moxsFIROne64f_Direct_32f_I(Mox32f* srcDstVal, const Mox64f* taps, int tapsLen,
                                              Mox32f* dlyLine, int* dlyLineIndex) {
  return directOneInPlace<Direct64f32f, window_sums::PairsAfterLead>(srcDstVal, taps, tapsLen,
                                                                     dlyLine, dlyLineIndex);
}
MoxStatus MOX_CALL moxsFIROne64fc_Direct_32fc(Mox32fc src, Mox32fc* dstVal, const Mox64fc* taps,
                                              int tapsLen, Mox32fc* dlyLine, int* dlyLineIndex) {
  return directOne<Direct64fc32fc, window_sums::FourWays>(src, dstVal, taps, tapsLen, dlyLine,
                                                          dlyLineIndex);
}
MoxStatus MOX_CALL moxsFIROne64fc_Direct_32fc_I(Mox32fc* srcDstVal, const Mox64fc* taps,
                                                int tapsLen, Mox32fc* dlyLine, int* dlyLineIndex) {
  return directOneInPlace<Direct64fc32fc, window_sums::FourWays>(srcDstVal, taps, tapsLen, dlyLine,
                                                                 dlyLineIndex);
}

// ---- Integer data ----

MoxStatus MOX_CALL moxsFIROne32f_Direct_16s_Sfs(Mox16s src, Mox16s* dstVal, const Mox32f* taps,
                                                int tapsLen, Mox16s* dlyLine, int* dlyLineIndex,
                                                int scaleFactor) {
  // Tap and sample types are deduced from the arguments and select the grouping in
  // IntegerStepSums, here two sums of 8 lanes.
  return directOneScaled(src, dstVal, taps, tapsLen, dlyLine, dlyLineIndex, scaleFactor);
}
MoxStatus MOX_CALL moxsFIROne32f_Direct_16s_ISfs(Mox16s* srcDstVal, const Mox32f* taps, int tapsLen,
                                                 Mox16s* dlyLine, int* dlyLineIndex,
                                                 int scaleFactor) {
  return directOneScaledInPlace(srcDstVal, taps, tapsLen, dlyLine, dlyLineIndex, scaleFactor);
}
MoxStatus MOX_CALL moxsFIROne32fc_Direct_16sc_Sfs(Mox16sc src, Mox16sc* dstVal, const Mox32fc* taps,
                                                  int tapsLen, Mox16sc* dlyLine, int* dlyLineIndex,
                                                  int scaleFactor) {
  return directOneScaled(src, dstVal, taps, tapsLen, dlyLine, dlyLineIndex, scaleFactor);
}
MoxStatus MOX_CALL moxsFIROne32fc_Direct_16sc_ISfs(Mox16sc* srcDstVal, const Mox32fc* taps,
                                                   int tapsLen, Mox16sc* dlyLine, int* dlyLineIndex,
                                                   int scaleFactor) {
  return directOneScaledInPlace(srcDstVal, taps, tapsLen, dlyLine, dlyLineIndex, scaleFactor);
}
MoxStatus MOX_CALL moxsFIROne64f_Direct_16s_Sfs(Mox16s src, Mox16s* dstVal, const Mox64f* taps,
                                                int tapsLen, Mox16s* dlyLine, int* dlyLineIndex,
                                                int scaleFactor) {
  // The same data with double taps, summed in four groups of 4 lanes without a lead.
  return directOneScaled(src, dstVal, taps, tapsLen, dlyLine, dlyLineIndex, scaleFactor);
}
MoxStatus MOX_CALL moxsFIROne64f_Direct_16s_ISfs(Mox16s* srcDstVal, const Mox64f* taps, int tapsLen,
                                                 Mox16s* dlyLine, int* dlyLineIndex,
                                                 int scaleFactor) {
  return directOneScaledInPlace(srcDstVal, taps, tapsLen, dlyLine, dlyLineIndex, scaleFactor);
}
MoxStatus MOX_CALL moxsFIROne64f_Direct_32s_Sfs(Mox32s src, Mox32s* dstVal, const Mox64f* taps,
                                                int tapsLen, Mox32s* dlyLine, int* dlyLineIndex,
                                                int scaleFactor) {
  // 32-bit samples select the variant with a lead. Double sums matter here, as a float cannot hold
  // every 32-bit value exactly.
  return directOneScaled(src, dstVal, taps, tapsLen, dlyLine, dlyLineIndex, scaleFactor);
}
MoxStatus MOX_CALL moxsFIROne64f_Direct_32s_ISfs(Mox32s* srcDstVal, const Mox64f* taps, int tapsLen,
                                                 Mox32s* dlyLine, int* dlyLineIndex,
                                                 int scaleFactor) {
  return directOneScaledInPlace(srcDstVal, taps, tapsLen, dlyLine, dlyLineIndex, scaleFactor);
}
MoxStatus MOX_CALL moxsFIROne64fc_Direct_16sc_Sfs(Mox16sc src, Mox16sc* dstVal, const Mox64fc* taps,
                                                  int tapsLen, Mox16sc* dlyLine, int* dlyLineIndex,
                                                  int scaleFactor) {
  // 16-bit complex data with double taps goes by lanes of 8 and then 4.
  return directOneScaled(src, dstVal, taps, tapsLen, dlyLine, dlyLineIndex, scaleFactor);
}
MoxStatus MOX_CALL moxsFIROne64fc_Direct_16sc_ISfs(Mox16sc* srcDstVal, const Mox64fc* taps,
                                                   int tapsLen, Mox16sc* dlyLine, int* dlyLineIndex,
                                                   int scaleFactor) {
  return directOneScaledInPlace(srcDstVal, taps, tapsLen, dlyLine, dlyLineIndex, scaleFactor);
}
MoxStatus MOX_CALL moxsFIROne64fc_Direct_32sc_Sfs(Mox32sc src, Mox32sc* dstVal, const Mox64fc* taps,
                                                  int tapsLen, Mox32sc* dlyLine, int* dlyLineIndex,
                                                  int scaleFactor) {
  // 32-bit complex data goes by lanes of 4 only.
  return directOneScaled(src, dstVal, taps, tapsLen, dlyLine, dlyLineIndex, scaleFactor);
}
MoxStatus MOX_CALL moxsFIROne64fc_Direct_32sc_ISfs(Mox32sc* srcDstVal, const Mox64fc* taps,
                                                   int tapsLen, Mox32sc* dlyLine, int* dlyLineIndex,
                                                   int scaleFactor) {
  return directOneScaledInPlace(srcDstVal, taps, tapsLen, dlyLine, dlyLineIndex, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR32f_Direct_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                             const Mox32f* taps, int tapsLen, Mox16s* dlyLine,
                                             int* dlyLineIndex, int scaleFactor) {
  // The index advances by numIters modulo tapsLen for every block length, unlike in some of the
  // floating-point forms.
  return directBlockScaled(src, dst, numIters, taps, tapsLen, dlyLine, dlyLineIndex, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR32f_Direct_16s_ISfs(Mox16s* srcDst, int numIters, const Mox32f* taps,
                                              int tapsLen, Mox16s* dlyLine, int* dlyLineIndex,
                                              int scaleFactor) {
  // In place needs no buffer, because the line holds the history and each input enters it before
  // its output is stored.
  return directBlockScaled(srcDst, srcDst, numIters, taps, tapsLen, dlyLine, dlyLineIndex,
                           scaleFactor);
}
MoxStatus MOX_CALL moxsFIR32fc_Direct_16sc_Sfs(const Mox16sc* src, Mox16sc* dst, int numIters,
                                               const Mox32fc* taps, int tapsLen, Mox16sc* dlyLine,
                                               int* dlyLineIndex, int scaleFactor) {
  return directBlockScaled(src, dst, numIters, taps, tapsLen, dlyLine, dlyLineIndex, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR32fc_Direct_16sc_ISfs(Mox16sc* srcDst, int numIters, const Mox32fc* taps,
                                                int tapsLen, Mox16sc* dlyLine, int* dlyLineIndex,
                                                int scaleFactor) {
  return directBlockScaled(srcDst, srcDst, numIters, taps, tapsLen, dlyLine, dlyLineIndex,
                           scaleFactor);
}
MoxStatus MOX_CALL moxsFIR64f_Direct_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                             const Mox64f* taps, int tapsLen, Mox16s* dlyLine,
                                             int* dlyLineIndex, int scaleFactor) {
  // Gives the outputs of repeated calls to moxsFIROne64f_Direct_16s_Sfs with the same line and
  // index.
  return directBlockScaled(src, dst, numIters, taps, tapsLen, dlyLine, dlyLineIndex, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR64f_Direct_16s_ISfs(Mox16s* srcDst, int numIters, const Mox64f* taps,
                                              int tapsLen, Mox16s* dlyLine, int* dlyLineIndex,
                                              int scaleFactor) {
  return directBlockScaled(srcDst, srcDst, numIters, taps, tapsLen, dlyLine, dlyLineIndex,
                           scaleFactor);
}
MoxStatus MOX_CALL moxsFIR64f_Direct_32s_Sfs(const Mox32s* src, Mox32s* dst, int numIters,
                                             const Mox64f* taps, int tapsLen, Mox32s* dlyLine,
                                             int* dlyLineIndex, int scaleFactor) {
  // The line holds 32-bit integers, and the double taps set the precision of the sums.
  return directBlockScaled(src, dst, numIters, taps, tapsLen, dlyLine, dlyLineIndex, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR64f_Direct_32s_ISfs(Mox32s* srcDst, int numIters, const Mox64f* taps,
                                              int tapsLen, Mox32s* dlyLine, int* dlyLineIndex,
                                              int scaleFactor) {
  return directBlockScaled(srcDst, srcDst, numIters, taps, tapsLen, dlyLine, dlyLineIndex,
                           scaleFactor);
}
MoxStatus MOX_CALL moxsFIR64fc_Direct_16sc_Sfs(const Mox16sc* src, Mox16sc* dst, int numIters,
                                               const Mox64fc* taps, int tapsLen, Mox16sc* dlyLine,
                                               int* dlyLineIndex, int scaleFactor) {
  // Real and imaginary parts are summed in double, and each output is rounded once.
  return directBlockScaled(src, dst, numIters, taps, tapsLen, dlyLine, dlyLineIndex, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR64fc_Direct_16sc_ISfs(Mox16sc* srcDst, int numIters, const Mox64fc* taps,
                                                int tapsLen, Mox16sc* dlyLine, int* dlyLineIndex,
                                                int scaleFactor) {
  return directBlockScaled(srcDst, srcDst, numIters, taps, tapsLen, dlyLine, dlyLineIndex,
                           scaleFactor);
}
MoxStatus MOX_CALL moxsFIR64fc_Direct_32sc_Sfs(const Mox32sc* src, Mox32sc* dst, int numIters,
                                               const Mox64fc* taps, int tapsLen, Mox32sc* dlyLine,
                                               int* dlyLineIndex, int scaleFactor) {
  return directBlockScaled(src, dst, numIters, taps, tapsLen, dlyLine, dlyLineIndex, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR64fc_Direct_32sc_ISfs(Mox32sc* srcDst, int numIters, const Mox64fc* taps,
                                                int tapsLen, Mox32sc* dlyLine, int* dlyLineIndex,
                                                int scaleFactor) {
  // As with the other integer forms, line and index end as after numIters single steps, so block
  // and single calls can alternate on one line.
  return directBlockScaled(srcDst, srcDst, numIters, taps, tapsLen, dlyLine, dlyLineIndex,
                           scaleFactor);
}
