// The integer LMS filter whose outputs and adaptations are separate calls, on Mox16s samples with
// Mox32s taps and on Mox16sc samples with Mox32sc taps. All its sums wrap modulo 2^32.
#include <climits>
#include <cstdint>

#include "frame/block.h"
#include "frame/checks.h"
#include "frame/layout.h"
#include "kernels/loops.h"
#include "kernels/vec_convert.h"
#include "kernels/vec_math.h"
#include "mox/lms.h"
#include "vector/basics/bytes.h"

using namespace mox;

namespace {

// Ties a sample type to its public state type, its tap type and its identifier, so that each
// operation below is written once for real and complex samples.
template <class Sample>
struct MultirateKind;
template <>
struct MultirateKind<Mox16s> {
  using State = MoxsFIRLMSMRState32s_16s;
  using Tap = Mox32s;
  static constexpr uint32_t kId = 0x4C4D5352;  // 'LMSR'
};
template <>
struct MultirateKind<Mox16sc> {
  using State = MoxsFIRLMSMRState32sc_16sc;
  using Tap = Mox32sc;
  static constexpr uint32_t kId = 0x4C4D5343;  // 'LMSC'
};

// A header, the taps in window order (16-byte aligned) and the line of 2 dlyLen samples, kept
// twice in a row so that both windows read it without wrapping; in one block.
template <class Sample>
struct MultirateRecord {
  using Tap = typename MultirateKind<Sample>::Tap;

  uint32_t id;
  // Reversed against the caller's order: the last tap here meets the newest sample.
  Offset<Tap> taps;
  Offset<Sample> line;
  int32_t tapsLen;
  // Distance in samples between the ones that neighbouring taps read; 1 makes the window
  // contiguous.
  int32_t step;
  int32_t dlyLen;  // tapsLen step + updateDelay
  // How many samples lie between an output and the adaptation that belongs to it; 0 makes both
  // windows the same.
  int32_t updateDelay;
  int32_t dlyIndex;  // the oldest sample, which the next one replaces
  // Scales the error in updateMultirateTaps, where 32768 stands for one.
  int32_t mu;

  // The window of the output: its last sample is the newest.
  const Sample* outputWindow() const { return line.get() + dlyIndex + updateDelay + step - 1; }
  // The output's window as it was updateDelay samples ago.
  const Sample* updateWindow() const { return line.get() + dlyIndex + step - 1; }
};

// Runs twice, first on a layout that only counts and then on one that carves a real block. Both
// passes take the same pieces in the same order, which is what makes the counted size fit the
// carved record.
template <class Sample>
MultirateRecord<Sample>* layOutMultirate(Layout& layout, int64_t tapsLen, int64_t dlyLen) {
  auto* record = layout.take<MultirateRecord<Sample>>();
  auto* taps = layout.take<typename MultirateKind<Sample>::Tap>(tapsLen, 16);
  auto* line = layout.take<Sample>(2 * dlyLen);
  // The counting pass has no memory behind it, so it must leave before the record is written.
  if (!layout.carves()) return nullptr;
  record->taps = taps;
  record->line = line;
  return record;
}

// Keeps the constness of the state in the record it returns. It reads the identifier at once, so
// state must not be null; checkedRecord sees to that.
template <class Sample, class State>
auto* recordOf(State* state) {
  using Record = std::conditional_t<std::is_const_v<State>, const MultirateRecord<Sample>,
                                    MultirateRecord<Sample>>;
  auto* record = reinterpret_cast<Record*>(state);
  return record->id == MultirateKind<Sample>::kId ? record : nullptr;
}

// ---- Kernels ----

// Eight parts at a time: 8 real taps or 4 complex ones, with their samples as Mox32s lanes.
using Parts = Vec<Mox32s, 8>;
template <class Sample>
constexpr int kTapsAStep = 8 / partCount<Sample>;

// The parts of taps[i ..] and of window[i step ..], window[(i + 1) step ..], ..; `count` taps, the
// rest zero.
template <class Tap>
MOX_INLINE Parts tapParts(const Tap* taps, int count) {
  constexpr int kCount = 8 / partCount<Tap>;
  return count == kCount ? loadElements<kCount>(taps) : loadPartial<kCount>(taps, count);
}

// Steps above 1 gather lane by lane. For complex samples and step 3, lane 5 belongs to tap 2, part
// 1, and reads part 2 * 3 * 2 + 1 = 13, the imaginary part of window[6]. Lanes past `count` give
// zero without touching the line.
template <class Sample>
MOX_INLINE Parts sampleParts(const Sample* window, int step, int count) {
  constexpr int kCount = kTapsAStep<Sample>, kParts = partCount<Sample>;
  if (step == 1)
    return convert<Mox32s>(count == kCount ? loadElements<kCount>(window)
                                           : loadPartial<kCount>(window, count));
  const Mox16s* parts = partsOf(window);
  return generate<Parts>([&](int lane) {
    const int tap = lane / kParts;
    return tap < count ? parts[int64_t{tap} * step * kParts + lane % kParts] : Mox16s{0};
  });
}

// Sum of hi(taps[i]) window[i step], hi(t) = t >> 16; complex: the tap times the sample.
template <class Sample, class Tap>
Tap multirateOutput(const Tap* taps, const Sample* window, int tapsLen, int step) {
  constexpr int kStep = kTapsAStep<Sample>;
  Parts direct = 0, crossed = 0;
  for (int i = 0; i < tapsLen; i += kStep) {
    const int count = std::min(kStep, tapsLen - i);
    const Parts c = tapParts(taps + i, count) >> 16;
    const Parts x = sampleParts(window + int64_t{i} * step, step, count);
    direct += c * x;
    // Swapping the parts of x pairs the tap's real part with the sample's imaginary part and the
    // reverse, which are the two terms of the imaginary output.
    if constexpr (isComplex<Sample>) crossed += c * swapPairs(x);
  }
  if constexpr (isComplex<Sample>) {
    // re: re re - im im, im: re im + im re.
    const Parts signs = generate<Parts>([](int lane) { return lane % 2 ? -1 : 1; });
    // The signs can wait until after the loop because the sums wrap: negating a wrapped lane gives
    // the same result modulo 2^32 as negating each product.
    return {sumOfLanes(direct * signs), sumOfLanes(crossed)};
  } else {
    return sumOfLanes(direct);
  }
}

// taps[i] += g window[i step]; complex: g times the conjugated sample.
template <class Sample, class Tap>
void multirateAdapt(Tap* taps, const Sample* window, int tapsLen, int step, Tap g) {
  constexpr int kStep = kTapsAStep<Sample>;
  Parts direct, crossed;
  if constexpr (isComplex<Sample>) {
    // re += gRe xRe + gIm xIm, im += -gRe xIm + gIm xRe.
    const Mox32s minusRe = static_cast<Mox32s>(0u - static_cast<Mox32u>(g.re));
    direct = generate<Parts>([&](int lane) { return lane % 2 ? minusRe : g.re; });
    crossed = g.im;
  } else {
    direct = g;
  }
  for (int i = 0; i < tapsLen; i += kStep) {
    const int count = std::min(kStep, tapsLen - i);
    const Parts x = sampleParts(window + int64_t{i} * step, step, count);
    Parts t = tapParts(taps + i, count) + direct * x;
    if constexpr (isComplex<Sample>) t += crossed * swapPairs(x);
    // The short last group must not be stored whole, as that would write over what follows the
    // taps.
    if (count == kStep)
      t.store(partsOf(taps + i));
    else
      storePartial(taps + i, t, count);
  }
}

// e mu / 2^15, halves rounded up, all modulo 2^32.
MOX_INLINE Mox32s scaledError(Mox32s e, Mox32s mu) {
  return static_cast<Mox32s>(static_cast<Mox32u>(e) * static_cast<Mox32u>(mu) + 16384u) >> 15;
}

// ---- Operations ----

template <class Sample>
using TapOf = typename MultirateKind<Sample>::Tap;

// Sizes the record with one layout pass, fills it with a second, and hands the block to the caller
// only at the end. Null taps or a null line mean zeros.
template <class Sample>
MoxStatus initAllocMultirate(typename MultirateKind<Sample>::State** state,
                             const TapOf<Sample>* taps, int tapsLen, const Sample* dlyLine,
                             int dlyLineIndex, int step, int updateDelay, int mu) {
  if (!state) return moxStatusNullPointer;
  if (tapsLen < 1 || step < 1 || updateDelay < 0 || dlyLineIndex < 0) return moxStatusBadLength;
  // Two int factors and their doubled sum with updateDelay still fit in 64 bits, so the test below
  // sees the true length.
  const int64_t dlyLen = int64_t{tapsLen} * step + updateDelay;
  // Limiting the doubled length keeps every position in the line within int. An index outside the
  // line is reported as a bad length as well.
  if (2 * dlyLen > INT_MAX || dlyLineIndex >= dlyLen) return moxStatusBadLength;
  Layout counter;
  layOutMultirate<Sample>(counter, tapsLen, dlyLen);
  if (!counter.fits()) return moxStatusAllocFailed;
  Block<> block(counter.size());
  if (!block) return moxStatusAllocFailed;
  Layout carver(block.data());
  MultirateRecord<Sample>& record = *layOutMultirate<Sample>(carver, tapsLen, dlyLen);
  record.tapsLen = tapsLen;
  record.step = step;
  record.dlyLen = static_cast<int32_t>(dlyLen);
  record.updateDelay = updateDelay;
  record.dlyIndex = dlyLineIndex;
  record.mu = mu;
  record.id = MultirateKind<Sample>::kId;
  const int64_t lineBytes = sizeof(Sample) * dlyLen;
  // Both arrays are written in full whether given or not, as the block is not cleared beforehand.
  if (taps)
    for (int k = 0; k < tapsLen; ++k) record.taps[tapsLen - 1 - k] = taps[k];
  else
    ownsZero_8u(record.taps, sizeof(TapOf<Sample>) * tapsLen);
  if (dlyLine)
    ownsCopy_8u(dlyLine, record.line, lineBytes);
  else
    ownsZero_8u(record.line, lineBytes);
  // The windows run into this second copy as soon as dlyIndex is above 0.
  ownsCopy_8u(record.line, record.line + dlyLen, lineBytes);
  *state = reinterpret_cast<typename MultirateKind<Sample>::State*>(block.release());
  return moxStatusOk;
}

// The record behind `state` after the checks that every operation begins with: null pointers,
// then the identifier. Null, with `status` set, when one fails.
template <class Sample, class State, class... Pointee>
auto* checkedRecord(MoxStatus& status, State* state, const Pointee*... pointers) {
  status = anyNull(state, pointers...) ? moxStatusNullPointer : moxStatusOk;
  auto* record = status ? nullptr : recordOf<Sample>(state);
  if (!status && !record) status = moxStatusBadStateId;
  return record;
}

template <class Sample, class State>
MoxStatus freeMultirate(State* state) {
  MoxStatus status;
  auto* const record = checkedRecord<Sample>(status, state);
  if (!record) return status;
  // Taps and line share the record's block, so this also ends the life of a pointer obtained from
  // getMultirateTapsPointer.
  moxFree(state);
  return moxStatusOk;
}

// Replaces all taps at once, reversed as at creation, or clears them when taps is null. Line,
// index and mu stay as they are.
template <class Sample, class State>
MoxStatus setMultirateTaps(State* state, const TapOf<Sample>* taps) {
  MoxStatus status;
  auto* const record = checkedRecord<Sample>(status, state);
  if (!record) return status;
  const int L = record->tapsLen;
  if (taps)
    for (int k = 0; k < L; ++k) record->taps[L - 1 - k] = taps[k];
  else
    ownsZero_8u(record->taps, sizeof(TapOf<Sample>) * L);
  return moxStatusOk;
}

template <class Sample, class State>
MoxStatus getMultirateTaps(const State* state, TapOf<Sample>* taps) {
  MoxStatus status;
  auto* const record = checkedRecord<Sample>(status, state, taps);
  if (!record) return status;
  const int L = record->tapsLen;
  // Undoes the reversal, so a set followed by a get returns the same array.
  for (int k = 0; k < L; ++k) taps[k] = record->taps[L - 1 - k];
  return moxStatusOk;
}

// Gives the record's own array, in window order and therefore reversed against setMultirateTaps
// and getMultirateTaps. What the caller writes there takes effect with the next output.
template <class Sample, class State>
MoxStatus getMultirateTapsPointer(State* state, TapOf<Sample>** taps) {
  MoxStatus status;
  auto* const record = checkedRecord<Sample>(status, state, taps);
  if (!record) return status;
  *taps = record->taps;
  return moxStatusOk;
}

template <class Sample, class State>
MoxStatus setMultirateMu(State* state, int mu) {
  MoxStatus status;
  auto* const record = checkedRecord<Sample>(status, state);
  if (!record) return status;
  // Read anew at each adaptation, so the change applies from the next updateMultirateTaps on.
  record->mu = mu;
  return moxStatusOk;
}

template <class Sample, class State>
MoxStatus setMultirateDelayLine(State* state, const Sample* dlyLine, int dlyLineIndex) {
  MoxStatus status;
  auto* const record = checkedRecord<Sample>(status, state);
  if (!record) return status;
  const int D = record->dlyLen;
  // Rejected before the index or the line is changed.
  if (dlyLineIndex < 0 || dlyLineIndex >= D) return moxStatusBadLength;
  record->dlyIndex = dlyLineIndex;
  if (dlyLine) {
    ownsCopy_8u(dlyLine, record->line, sizeof(Sample) * D);
    // Both copies come straight from the caller, who supplies dlyLen samples and not the doubled
    // line.
    ownsCopy_8u(dlyLine, record->line + D, sizeof(Sample) * D);
  } else {
    ownsZero_8u(record->line, 2 * sizeof(Sample) * D);
  }
  return moxStatusOk;
}

template <class Sample, class State>
MoxStatus getMultirateDelayLine(const State* state, Sample* dlyLine, int* dlyLineIndex) {
  MoxStatus status;
  auto* const record = checkedRecord<Sample>(status, state, dlyLine, dlyLineIndex);
  if (!record) return status;
  // Copies the first half in storage order; the sample at the returned index is the oldest.
  ownsCopy_8u(record->line, dlyLine, sizeof(Sample) * record->dlyLen);
  *dlyLineIndex = record->dlyIndex;
  return moxStatusOk;
}

// The sample `index` places after the first of the output window, the line read circularly.
template <class Sample, class State>
MoxStatus getMultirateDelayValue(const State* state, Sample* value, int index) {
  MoxStatus status;
  auto* const record = checkedRecord<Sample>(status, state, value);
  if (!record) return status;
  const int64_t D = record->dlyLen;
  if (index < 0 || index >= D) return moxStatusBadArgument;
  // Index step gives the second tap's sample. With 3 taps, step 2 and updateDelay 1, index 4 is
  // the newest sample and index 5 wraps to the oldest. The sum can approach 3 dlyLen, beyond the
  // doubled line and possibly beyond int, hence the 64 bits and the remainder.
  const int64_t position =
      record->dlyIndex + int64_t{record->updateDelay} + record->step - 1 + index;
  *value = record->line[position % D];
  return moxStatusOk;
}

// Replaces the oldest sample in both copies; writing only one would leave a stale sample in
// windows that cross the middle of the line. The index wraps at dlyLen, so it always points into
// the first copy.
template <class Sample>
void push(MultirateRecord<Sample>& record, Sample value) {
  const int k = record.dlyIndex;
  record.line[k] = record.line[k + record.dlyLen] = value;
  record.dlyIndex = k + 1 == record.dlyLen ? 0 : k + 1;
}

template <class Sample, class State>
MoxStatus putMultirateValue(Sample value, State* state) {
  MoxStatus status;
  auto* const record = checkedRecord<Sample>(status, state);
  if (!record) return status;
  push(*record, value);
  return moxStatusOk;
}

// Leaves the record unchanged, so repeated calls without a new sample or new taps give the same
// output.
template <class Sample, class State>
MoxStatus multirateOne(TapOf<Sample>* dst, State* state) {
  MoxStatus status;
  auto* const record = checkedRecord<Sample>(status, state, dst);
  if (!record) return status;
  *dst = multirateOutput(record->taps.get(), record->outputWindow(), record->tapsLen, record->step);
  return moxStatusOk;
}

template <class Sample, class State>
MoxStatus multirateOneValue(Sample value, TapOf<Sample>* dst, State* state) {
  MoxStatus status;
  auto* const record = checkedRecord<Sample>(status, state, dst);
  if (!record) return status;
  // Pushed before the window is taken, so the output already includes this sample, as with a put
  // followed by a separate output call.
  push(*record, value);
  *dst = multirateOutput(record->taps.get(), record->outputWindow(), record->tapsLen, record->step);
  return moxStatusOk;
}

// The update window is counted from the current newest sample. To adapt on the samples that
// produced an output, exactly updateDelay samples must be pushed between that output and this
// call; with a delay of 0 it has to come before the next push.
template <class Sample, class State>
MoxStatus updateMultirateTaps(TapOf<Sample> error, State* state) {
  MoxStatus status;
  auto* const record = checkedRecord<Sample>(status, state);
  if (!record) return status;
  TapOf<Sample> g;
  // Real and imaginary error are scaled and rounded separately; the conjugation of the samples is
  // left to multirateAdapt.
  if constexpr (isComplex<Sample>)
    g = {scaledError(error.re, record->mu), scaledError(error.im, record->mu)};
  else
    g = scaledError(error, record->mu);
  multirateAdapt(record->taps.get(), record->updateWindow(), record->tapsLen, record->step, g);
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsFIRLMSMRInitAlloc32s_16s(MoxsFIRLMSMRState32s_16s** ppState,
                                                const Mox32s* pTaps, int tapsLen,
                                                const Mox16s* pDlyLine, int dlyLineIndex, int step,
                                                int updateDelay, int mu) {
  // The sample type follows from the delay line pointer; the state and tap types depend on it and
  // are not deduced themselves.
  return initAllocMultirate(ppState, pTaps, tapsLen, pDlyLine, dlyLineIndex, step, updateDelay, mu);
}
MoxStatus MOX_CALL moxsFIRLMSMRInitAlloc32sc_16sc(MoxsFIRLMSMRState32sc_16sc** ppState,
                                                  const Mox32sc* pTaps, int tapsLen,
                                                  const Mox16sc* pDlyLine, int dlyLineIndex,
                                                  int step, int updateDelay, int mu) {
  return initAllocMultirate(ppState, pTaps, tapsLen, pDlyLine, dlyLineIndex, step, updateDelay, mu);
}
MoxStatus MOX_CALL moxsFIRLMSMRFree32s_16s(MoxsFIRLMSMRState32s_16s* pState) {
  // Here and in the wrappers below the sample type is spelled out, since a public state type does
  // not lead back to it.
  return freeMultirate<Mox16s>(pState);
}
MoxStatus MOX_CALL moxsFIRLMSMRSetTaps32s_16s(MoxsFIRLMSMRState32s_16s* pState,
                                              const Mox32s* pTaps) {
  return setMultirateTaps<Mox16s>(pState, pTaps);
}
MoxStatus MOX_CALL moxsFIRLMSMRGetTaps32s_16s(const MoxsFIRLMSMRState32s_16s* pState,
                                              Mox32s* pTaps) {
  return getMultirateTaps<Mox16s>(pState, pTaps);
}
MoxStatus MOX_CALL moxsFIRLMSMRGetTapsPointer32s_16s(MoxsFIRLMSMRState32s_16s* pState,
                                                     Mox32s** ppTaps) {
  return getMultirateTapsPointer<Mox16s>(pState, ppTaps);
}
MoxStatus MOX_CALL moxsFIRLMSMRSetMu32s_16s(MoxsFIRLMSMRState32s_16s* pState, int mu) {
  return setMultirateMu<Mox16s>(pState, mu);
}
MoxStatus MOX_CALL moxsFIRLMSMRSetDlyLine32s_16s(MoxsFIRLMSMRState32s_16s* pState,
                                                 const Mox16s* pDlyLine, int dlyLineIndex) {
  return setMultirateDelayLine<Mox16s>(pState, pDlyLine, dlyLineIndex);
}
MoxStatus MOX_CALL moxsFIRLMSMRGetDlyLine32s_16s(const MoxsFIRLMSMRState32s_16s* pState,
                                                 Mox16s* pDlyLine, int* pDlyLineIndex) {
  return getMultirateDelayLine<Mox16s>(pState, pDlyLine, pDlyLineIndex);
}
MoxStatus MOX_CALL moxsFIRLMSMRGetDlyVal32s_16s(const MoxsFIRLMSMRState32s_16s* pState,
                                                Mox16s* pVal, int index) {
  return getMultirateDelayValue<Mox16s>(pState, pVal, index);
}
MoxStatus MOX_CALL moxsFIRLMSMRPutVal32s_16s(Mox16s val, MoxsFIRLMSMRState32s_16s* pState) {
  return putMultirateValue<Mox16s>(val, pState);
}
MoxStatus MOX_CALL moxsFIRLMSMROne32s_16s(Mox32s* pDstVal, MoxsFIRLMSMRState32s_16s* pState) {
  return multirateOne<Mox16s>(pDstVal, pState);
}
MoxStatus MOX_CALL moxsFIRLMSMROneVal32s_16s(Mox16s val, Mox32s* pDstVal,
                                             MoxsFIRLMSMRState32s_16s* pState) {
  return multirateOneValue<Mox16s>(val, pDstVal, pState);
}
MoxStatus MOX_CALL moxsFIRLMSMRUpdateTaps32s_16s(Mox32s errVal, MoxsFIRLMSMRState32s_16s* pState) {
  return updateMultirateTaps<Mox16s>(errVal, pState);
}
MoxStatus MOX_CALL moxsFIRLMSMRFree32sc_16sc(MoxsFIRLMSMRState32sc_16sc* pState) {
  return freeMultirate<Mox16sc>(pState);
}
MoxStatus MOX_CALL moxsFIRLMSMRSetTaps32sc_16sc(MoxsFIRLMSMRState32sc_16sc* pState,
                                                const Mox32sc* pTaps) {
  return setMultirateTaps<Mox16sc>(pState, pTaps);
}
MoxStatus MOX_CALL moxsFIRLMSMRGetTaps32sc_16sc(const MoxsFIRLMSMRState32sc_16sc* pState,
                                                Mox32sc* pTaps) {
  return getMultirateTaps<Mox16sc>(pState, pTaps);
}
MoxStatus MOX_CALL moxsFIRLMSMRGetTapsPointer32sc_16sc(MoxsFIRLMSMRState32sc_16sc* pState,
                                                       Mox32sc** ppTaps) {
  return getMultirateTapsPointer<Mox16sc>(pState, ppTaps);
}
MoxStatus MOX_CALL moxsFIRLMSMRSetMu32sc_16sc(MoxsFIRLMSMRState32sc_16sc* pState, int mu) {
  return setMultirateMu<Mox16sc>(pState, mu);
}
MoxStatus MOX_CALL moxsFIRLMSMRSetDlyLine32sc_16sc(MoxsFIRLMSMRState32sc_16sc* pState,
                                                   const Mox16sc* pDlyLine, int dlyLineIndex) {
  return setMultirateDelayLine<Mox16sc>(pState, pDlyLine, dlyLineIndex);
}
MoxStatus MOX_CALL moxsFIRLMSMRGetDlyLine32sc_16sc(const MoxsFIRLMSMRState32sc_16sc* pState,
                                                   Mox16sc* pDlyLine, int* pDlyLineIndex) {
  return getMultirateDelayLine<Mox16sc>(pState, pDlyLine, pDlyLineIndex);
}
MoxStatus MOX_CALL moxsFIRLMSMRGetDlyVal32sc_16sc(const MoxsFIRLMSMRState32sc_16sc* pState,
                                                  Mox16sc* pVal, int index) {
  return getMultirateDelayValue<Mox16sc>(pState, pVal, index);
}
MoxStatus MOX_CALL moxsFIRLMSMRPutVal32sc_16sc(Mox16sc val, MoxsFIRLMSMRState32sc_16sc* pState) {
  return putMultirateValue<Mox16sc>(val, pState);
}
MoxStatus MOX_CALL moxsFIRLMSMROne32sc_16sc(Mox32sc* pDstVal, MoxsFIRLMSMRState32sc_16sc* pState) {
  return multirateOne<Mox16sc>(pDstVal, pState);
}
MoxStatus MOX_CALL moxsFIRLMSMROneVal32sc_16sc(Mox16sc val, Mox32sc* pDstVal,
                                               MoxsFIRLMSMRState32sc_16sc* pState) {
  return multirateOneValue<Mox16sc>(val, pDstVal, pState);
}
MoxStatus MOX_CALL moxsFIRLMSMRUpdateTaps32sc_16sc(Mox32sc errVal,
                                                   MoxsFIRLMSMRState32sc_16sc* pState) {
  return updateMultirateTaps<Mox16sc>(errVal, pState);
}
