// Single-rate and stream records with integer taps on 16-bit data: sizes, construction, taps and
// delay-line access, and filtering by blocks and by single samples.
#include <algorithm>
#include <cmath>

#include "filter/fir/doubled_line.h"
#include "filter/fir/integer_dot.h"
#include "filter/fir/integer_record.h"
#include "filter/fir/integer_taps.h"
#include "frame/block.h"
#include "frame/checks.h"
#include "mox/fir.h"
#include "mox/fir_integer.h"

using namespace mox;

namespace {

bool reportable(int64_t bytes) { return bytes < INT_MAX; }

template <IntegerKind Kind, class State>
IntegerRecord<Kind>* recordOf(State* state) {
  auto* record =
      reinterpret_cast<IntegerRecord<Kind>*>(const_cast<std::remove_const_t<State>*>(state));
  return record->header.id == static_cast<uint32_t>(Kind) ? record : nullptr;
}

// ---- Taps ----

// Writes the stored taps (reversed), their 16-bit rows and the factor from the caller's taps in
// natural order.
template <IntegerKind Kind, class Input>
void storeTaps(IntegerRecord<Kind>* record, const Input* input, int tapsFactor) {
  using Part = PartOf<Input>;
  const int L = record->tapsLen();
  const auto* parts = reinterpret_cast<const Part*>(input);
  const size_t count = size_t(L) * partCount<Input>;
  const auto reduction = [&] {
    if constexpr (std::is_same_v<Part, Mox32f>)
      return Reduction<Part>(parts, count, kSingleRateExponentLimit);
    else
      return Reduction<Part>(parts, count);
  }();
  auto* taps = record->taps();
  Mox16s* rows = record->rows();
  for (int j = 0; j < L; ++j) {
    const int k = L - 1 - j;
    if constexpr (IntegerRecord<Kind>::kComplex) {
      const Mox32s re = reduction(parts[2 * k]), im = reduction(parts[2 * k + 1]);
      taps[j] = {re, im};
      rows[2 * j] = Mox16s(re);
      rows[2 * j + 1] = Mox16s(-im);
      rows[2 * L + 2 * j] = Mox16s(im);
      rows[2 * L + 2 * j + 1] = Mox16s(re);
    } else {
      const Mox32s tap = reduction(parts[k]);
      taps[j] = static_cast<typename IntegerRecord<Kind>::Stored>(tap);
      rows[j] = Mox16s(tap);
    }
  }
  record->header.tapsFactor = reduction.factor(tapsFactor);
}

// ---- Sizes and construction ----

template <IntegerKind Kind>
MoxStatus getStateSize(int tapsLen, int* size) {
  if (!size) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  const int64_t bytes = integerRecordSize<Kind>(tapsLen);
  if (!reportable(bytes)) return moxStatusAllocFailed;
  *size = static_cast<int>(bytes);
  return moxStatusOk;
}

// Builds the record in memory from the caller's taps and delay line (newest first, or zeros).
template <IntegerKind Kind, class Input>
IntegerRecord<Kind>* build(void* memory, const Input* taps, int tapsLen, int tapsFactor,
                           const typename IntegerRecord<Kind>::Sample* dlyLine) {
  using Record = IntegerRecord<Kind>;
  using Sample = typename Record::Sample;
  Layout layout(memory, 16);
  Record* record = layOutInteger<Kind>(layout, tapsLen);
  storeTaps(record, taps, tapsFactor);
  Sample* line = record->delay();
  ownsZero_8u(line, size_t(record->header.delayRoom) * sizeof(Sample));
  if (dlyLine)
    for (int j = 0; j < tapsLen; ++j) line[j] = dlyLine[tapsLen - 1 - j];
  return record;
}

template <IntegerKind Kind, class State, class Input>
MoxStatus init(State** state, const Input* taps, int tapsLen, int tapsFactor,
               const typename IntegerRecord<Kind>::Sample* dlyLine, Mox8u* buffer) {
  if (anyNull(state, taps, buffer)) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (!reportable(integerRecordSize<Kind>(tapsLen))) return moxStatusAllocFailed;
  *state = reinterpret_cast<State*>(build<Kind>(buffer, taps, tapsLen, tapsFactor, dlyLine));
  return moxStatusOk;
}

template <IntegerKind Kind, class State, class Input>
MoxStatus initAlloc(State** state, const Input* taps, int tapsLen, int tapsFactor,
                    const typename IntegerRecord<Kind>::Sample* dlyLine) {
  if (anyNull(state, taps)) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  const int64_t bytes = integerRecordSize<Kind>(tapsLen);
  if (!reportable(bytes)) return moxStatusAllocFailed;
  Block<> block(bytes);
  if (!block) return moxStatusAllocFailed;
  auto* record = build<Kind>(block.data(), taps, tapsLen, tapsFactor, dlyLine);
  record->header.allocated = 1;
  *state = reinterpret_cast<State*>(record);
  block.release();
  return moxStatusOk;
}

// ---- Release and access ----

// The record of one of the kinds, or null.
template <IntegerKind... Kinds, class State>
IntegerFirHeader* headerOf(State* state) {
  auto* header =
      reinterpret_cast<IntegerFirHeader*>(const_cast<std::remove_const_t<State>*>(state));
  return ((header->id == static_cast<uint32_t>(Kinds)) || ...) ? header : nullptr;
}

template <IntegerKind... Kinds, class State>
MoxStatus release(State* state) {
  if (!state) return moxStatusNullPointer;
  IntegerFirHeader* header = headerOf<Kinds...>(state);
  if (!header) return moxStatusBadStateId;
  if (header->allocated) moxFree(header);
  return moxStatusOk;
}

// The stored taps in natural order, as integers with the factor or as floating-point taps.
template <IntegerKind Kind, class Output, IntegerKind... Others, class State>
MoxStatus getTaps(const State* state, Output* taps, int* tapsFactor) {
  if (anyNull(state, taps)) return moxStatusNullPointer;
  if (!std::is_floating_point_v<PartOf<Output>> && !tapsFactor) return moxStatusNullPointer;
  IntegerFirHeader* header = headerOf<Kind, Others...>(state);
  if (!header) return moxStatusBadStateId;
  auto* record = reinterpret_cast<IntegerRecord<Kind>*>(header);
  const int L = record->tapsLen(), factor = header->tapsFactor;
  const auto* stored = record->taps();
  for (int k = 0; k < L; ++k) {
    const auto tap = stored[L - 1 - k];
    if constexpr (std::is_same_v<Output, Mox32f>)
      taps[k] = tapOf(tap, factor);
    else if constexpr (std::is_same_v<Output, Mox32fc>)
      taps[k] = {tapOf(tap.re, factor), tapOf(tap.im, factor)};
    else
      taps[k] = tap;
  }
  if (tapsFactor) *tapsFactor = factor;
  return moxStatusOk;
}

template <IntegerKind Kind, class Input, class State>
MoxStatus setTaps(const Input* taps, State* state, int tapsFactor) {
  if (anyNull(state, taps)) return moxStatusNullPointer;
  auto* record = recordOf<Kind>(state);
  if (!record) return moxStatusBadStateId;
  storeTaps(record, taps, tapsFactor);
  return moxStatusOk;
}

// The tapsLen newest samples, newest first.
template <IntegerKind Kind, class State>
MoxStatus getDlyLine(const State* state, typename IntegerRecord<Kind>::Sample* dlyLine) {
  if (anyNull(state, dlyLine)) return moxStatusNullPointer;
  auto* record = recordOf<Kind>(state);
  if (!record) return moxStatusBadStateId;
  const int L = record->tapsLen();
  const auto* window = record->delay() + record->header.dlyIndex;
  for (int k = 0; k < L; ++k) dlyLine[k] = window[L - 1 - k];
  return moxStatusOk;
}

template <IntegerKind Kind, class State>
MoxStatus setDlyLine(State* state, const typename IntegerRecord<Kind>::Sample* dlyLine) {
  if (!state) return moxStatusNullPointer;
  auto* record = recordOf<Kind>(state);
  if (!record) return moxStatusBadStateId;
  const int L = record->tapsLen();
  auto* line = record->delay();
  for (int j = 0; j < L; ++j)
    line[j] = dlyLine ? dlyLine[L - 1 - j] : typename IntegerRecord<Kind>::Sample{};
  record->header.dlyIndex = 0;
  return moxStatusOk;
}

// ---- Filtering ----

// One step on the record's doubled line: the sum times 2^(tapsFactor - scaleFactor).
template <IntegerKind Kind, class State>
MoxStatus filterOne(typename IntegerRecord<Kind>::Sample src,
                    typename IntegerRecord<Kind>::Sample* dstVal, State* state, int scaleFactor) {
  if (anyNull(state, dstVal)) return moxStatusNullPointer;
  auto* record = recordOf<Kind>(state);
  if (!record) return moxStatusBadStateId;
  const int L = record->tapsLen();
  const auto* window = stepDoubledLine(record->delay(), record->header.dlyIndex, L, src);
  const auto* parts = reinterpret_cast<const Mox16s*>(window);
  const int64_t shift = int64_t{record->header.tapsFactor} - scaleFactor;
  withTapsShift(shift, [&](auto scale) {
    const Row16 row{TapsView<Mox16s>::stored(record->rows())};
    if constexpr (IntegerRecord<Kind>::kComplex) {
      const Row16 imaginary{TapsView<Mox16s>::stored(record->rows() + 2 * L)};
      *dstVal = {scaledSum(scale, dotWrapped(row, parts, 2 * L)),
                 scaledSum(scale, dotWrapped(imaginary, parts, 2 * L))};
    } else {
      *dstVal = scaledSum(scale, dotWrapped(row, parts, L));
    }
  });
  return moxStatusOk;
}

// The block run: the history from the line's window, outputs by the integer form of the
// single-rate run, and the line left with its window at 0. In place it goes in chunks through the
// work buffer, or through the delay area for long filters.
template <IntegerKind Kind>
void runBlock(IntegerRecord<Kind>* record, const typename IntegerRecord<Kind>::Sample* src,
              typename IntegerRecord<Kind>::Sample* dst, size_t n, int scaleFactor) {
  using Record = IntegerRecord<Kind>;
  constexpr bool kComplex = Record::kComplex;
  const int L = record->tapsLen();
  const size_t taps = L;
  auto* line = record->delay();
  moveSamples(line, line + record->header.dlyIndex, taps);
  record->header.dlyIndex = 0;
  const int64_t shift = int64_t{record->header.tapsFactor} - scaleFactor;
  withTapsShift(shift, [&](auto scale) {
    using Form = IntegerForm<decltype(scale), kComplex>;
    const Mox16s* rows = record->rows();
    typename Form::Taps described{{}, kComplex ? 2 * L : L, scale};
    described.rows[0] = {TapsView<Mox16s>::stored(rows)};
    if constexpr (kComplex) described.rows[1] = {TapsView<Mox16s>::stored(rows + 2 * L)};
    const auto view = TapsView<typename Form::Taps>::stored(&described);
    if (src != dst)
      runSingleRate<Form>(view, L, src, dst, n, line);
    else if (taps + 256 <= size_t{Record::kWorkSamples})
      runSingleRateInPlace<Form>(view, L, dst, n, line, record->work(), Record::kWorkSamples);
    else
      runSingleRateInPlace<Form>(view, L, dst, n, line, line, record->header.delayRoom);
  });
}

template <IntegerKind Kind, class State>
MoxStatus filterBlock(const typename IntegerRecord<Kind>::Sample* src,
                      typename IntegerRecord<Kind>::Sample* dst, int numIters, State* state,
                      int scaleFactor) {
  if (anyNull(state, src, dst)) return moxStatusNullPointer;
  if (numIters < 1) return moxStatusBadLength;
  auto* record = recordOf<Kind>(state);
  if (!record) return moxStatusBadStateId;
  runBlock(record, src, dst, numIters, scaleFactor);
  return moxStatusOk;
}

template <IntegerKind Kind, class State>
MoxStatus filterBlockInPlace(typename IntegerRecord<Kind>::Sample* srcDst, int numIters,
                             State* state, int scaleFactor) {
  if (anyNull(state, srcDst)) return moxStatusNullPointer;
  if (numIters < 1) return moxStatusBadLength;
  auto* record = recordOf<Kind>(state);
  if (!record) return moxStatusBadStateId;
  runBlock(record, srcDst, srcDst, numIters, scaleFactor);
  return moxStatusOk;
}

// ---- Stream records ----

// Builds a stream record: the taps reduced by the -32768 rule and the rounding mode. The tables
// of fixed shapes are not needed: the general run is as fast.
IntegerRecord<IntegerKind::Stream16>* buildStream(void* memory, const Mox16s* taps, int tapsLen,
                                                  int tapsFactor, int rndMode) {
  Layout layout(memory, 16);
  auto* record = layOutInteger<IntegerKind::Stream16>(layout, tapsLen);
  storeTaps(record, taps, tapsFactor);
  record->header.rndMode = rndMode;
  return record;
}

bool knownRounding(int rndMode) { return rndMode >= 0 && rndMode <= 2; }

MoxStatus streamInit(MoxsFIRState_16s** state, const Mox16s* taps, int tapsLen, int tapsFactor,
                     int rndMode, Mox8u* buffer) {
  if (anyNull(state, taps, buffer)) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (!knownRounding(rndMode)) return moxStatusBadRoundMode;
  *state =
      reinterpret_cast<MoxsFIRState_16s*>(buildStream(buffer, taps, tapsLen, tapsFactor, rndMode));
  return moxStatusOk;
}

MoxStatus streamInitAlloc(MoxsFIRState_16s** state, const Mox16s* taps, int tapsLen, int tapsFactor,
                          int rndMode) {
  if (anyNull(state, taps)) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (!knownRounding(rndMode)) return moxStatusBadRoundMode;
  Block<> block(integerRecordSize<IntegerKind::Stream16>(tapsLen));
  if (!block) return moxStatusAllocFailed;
  auto* record = buildStream(block.data(), taps, tapsLen, tapsFactor, rndMode);
  record->header.allocated = 1;
  *state = reinterpret_cast<MoxsFIRState_16s*>(record);
  block.release();
  return moxStatusOk;
}

// Output m from src[m .. m + L - 1], which holds the L - 1 samples before the block and the block.
template <Rounding Mode>
void runStream(const IntegerRecord<IntegerKind::Stream16>* record, const Mox16s* src, Mox16s* dst,
               size_t n, int scaleFactor) {
  const int L = record->tapsLen();
  withTapsShift<Mode>(int64_t{record->header.tapsFactor} - scaleFactor, [&](auto scale) {
    using Form = IntegerForm<decltype(scale), false>;
    const typename Form::Taps described{
        {Row16{TapsView<Mox16s>::stored(record->rows())}}, L, scale};
    firDirect<Form>(TapsView<typename Form::Taps>::stored(&described), src, dst, n, L);
  });
}

}  // namespace

// ---- Sizes ----

MoxStatus MOX_CALL moxsFIRGetStateSize32s_16s(int tapsLen, int* size) {
  return getStateSize<IntegerKind::Real32>(tapsLen, size);
}
MoxStatus MOX_CALL moxsFIRGetStateSize32s_16s32f(int tapsLen, int* size) {
  return getStateSize<IntegerKind::Real32>(tapsLen, size);
}
MoxStatus MOX_CALL moxsFIRGetStateSize32sc_16sc(int tapsLen, int* size) {
  return getStateSize<IntegerKind::Complex32>(tapsLen, size);
}
MoxStatus MOX_CALL moxsFIRGetStateSize32sc_16sc32fc(int tapsLen, int* size) {
  return getStateSize<IntegerKind::Complex32>(tapsLen, size);
}
MoxStatus MOX_CALL moxsFIRGetStateSize_16s(int tapsLen, int* size) {
  return getStateSize<IntegerKind::Real16>(tapsLen, size);
}
MoxStatus MOX_CALL moxsFIRStreamGetStateSize_16s(int tapsLen, int* size) {
  return getStateSize<IntegerKind::Stream16>(tapsLen, size);
}

// ---- Construction and release ----

MoxStatus MOX_CALL moxsFIRInit32s_16s(MoxsFIRState32s_16s** state, const Mox32s* taps, int tapsLen,
                                      int tapsFactor, const Mox16s* dlyLine, Mox8u* buffer) {
  return init<IntegerKind::Real32>(state, taps, tapsLen, tapsFactor, dlyLine, buffer);
}
MoxStatus MOX_CALL moxsFIRInit32s_16s32f(MoxsFIRState32s_16s** state, const Mox32f* taps,
                                         int tapsLen, const Mox16s* dlyLine, Mox8u* buffer) {
  return init<IntegerKind::Real32>(state, taps, tapsLen, 0, dlyLine, buffer);
}
MoxStatus MOX_CALL moxsFIRInit32sc_16sc(MoxsFIRState32sc_16sc** state, const Mox32sc* taps,
                                        int tapsLen, int tapsFactor, const Mox16sc* dlyLine,
                                        Mox8u* buffer) {
  return init<IntegerKind::Complex32>(state, taps, tapsLen, tapsFactor, dlyLine, buffer);
}
MoxStatus MOX_CALL moxsFIRInit32sc_16sc32fc(MoxsFIRState32sc_16sc** state, const Mox32fc* taps,
                                            int tapsLen, const Mox16sc* dlyLine, Mox8u* buffer) {
  return init<IntegerKind::Complex32>(state, taps, tapsLen, 0, dlyLine, buffer);
}
MoxStatus MOX_CALL moxsFIRInit_16s(MoxsFIRState_16s** state, const Mox16s* taps, int tapsLen,
                                   int tapsFactor, const Mox16s* dlyLine, Mox8u* buffer) {
  return init<IntegerKind::Real16>(state, taps, tapsLen, tapsFactor, dlyLine, buffer);
}
MoxStatus MOX_CALL moxsFIRInitAlloc32s_16s(MoxsFIRState32s_16s** state, const Mox32s* taps,
                                           int tapsLen, int tapsFactor, const Mox16s* dlyLine) {
  return initAlloc<IntegerKind::Real32>(state, taps, tapsLen, tapsFactor, dlyLine);
}
MoxStatus MOX_CALL moxsFIRInitAlloc32s_16s32f(MoxsFIRState32s_16s** state, const Mox32f* taps,
                                              int tapsLen, const Mox16s* dlyLine) {
  return initAlloc<IntegerKind::Real32>(state, taps, tapsLen, 0, dlyLine);
}
MoxStatus MOX_CALL moxsFIRInitAlloc32sc_16sc(MoxsFIRState32sc_16sc** state, const Mox32sc* taps,
                                             int tapsLen, int tapsFactor, const Mox16sc* dlyLine) {
  return initAlloc<IntegerKind::Complex32>(state, taps, tapsLen, tapsFactor, dlyLine);
}
MoxStatus MOX_CALL moxsFIRInitAlloc32sc_16sc32fc(MoxsFIRState32sc_16sc** state, const Mox32fc* taps,
                                                 int tapsLen, const Mox16sc* dlyLine) {
  return initAlloc<IntegerKind::Complex32>(state, taps, tapsLen, 0, dlyLine);
}
MoxStatus MOX_CALL moxsFIRInitAlloc_16s(MoxsFIRState_16s** state, const Mox16s* taps, int tapsLen,
                                        int tapsFactor, const Mox16s* dlyLine) {
  return initAlloc<IntegerKind::Real16>(state, taps, tapsLen, tapsFactor, dlyLine);
}
MoxStatus MOX_CALL moxsFIRStreamInit_16s(MoxsFIRStreamState_16s** state, const Mox16s* taps,
                                         int tapsLen, int tapsFactor, MoxRoundMode rndMode,
                                         Mox8u* buffer) {
  return streamInit(state, taps, tapsLen, tapsFactor, rndMode, buffer);
}
MoxStatus MOX_CALL moxsFIRStreamInitAlloc_16s(MoxsFIRStreamState_16s** state, const Mox16s* taps,
                                              int tapsLen, int tapsFactor, MoxRoundMode rndMode) {
  return streamInitAlloc(state, taps, tapsLen, tapsFactor, rndMode);
}

MoxStatus MOX_CALL moxsFIRFree32s_16s(MoxsFIRState32s_16s* state) {
  return release<IntegerKind::Real32>(state);
}
MoxStatus MOX_CALL moxsFIRFree32sc_16sc(MoxsFIRState32sc_16sc* state) {
  return release<IntegerKind::Complex32>(state);
}
MoxStatus MOX_CALL moxsFIRFree_16s(MoxsFIRState_16s* state) {
  return release<IntegerKind::Real16, IntegerKind::Stream16>(state);
}

// ---- Taps and delay lines ----

MoxStatus MOX_CALL moxsFIRGetTaps32s_16s(const MoxsFIRState32s_16s* state, Mox32s* taps,
                                         int* tapsFactor) {
  return getTaps<IntegerKind::Real32>(state, taps, tapsFactor);
}
MoxStatus MOX_CALL moxsFIRGetTaps32s_16s32f(const MoxsFIRState32s_16s* state, Mox32f* taps) {
  return getTaps<IntegerKind::Real32>(state, taps, nullptr);
}
MoxStatus MOX_CALL moxsFIRGetTaps32sc_16sc(const MoxsFIRState32sc_16sc* state, Mox32sc* taps,
                                           int* tapsFactor) {
  return getTaps<IntegerKind::Complex32>(state, taps, tapsFactor);
}
MoxStatus MOX_CALL moxsFIRGetTaps32sc_16sc32fc(const MoxsFIRState32sc_16sc* state, Mox32fc* taps) {
  return getTaps<IntegerKind::Complex32>(state, taps, nullptr);
}
MoxStatus MOX_CALL moxsFIRGetTaps_16s(const MoxsFIRState_16s* state, Mox16s* taps,
                                      int* tapsFactor) {
  return getTaps<IntegerKind::Real16, Mox16s, IntegerKind::Stream16>(state, taps, tapsFactor);
}

MoxStatus MOX_CALL moxsFIRSetTaps32s_16s(const Mox32s* taps, MoxsFIRState32s_16s* state,
                                         int tapsFactor) {
  return setTaps<IntegerKind::Real32>(taps, state, tapsFactor);
}
MoxStatus MOX_CALL moxsFIRSetTaps32s_16s32f(const Mox32f* taps, MoxsFIRState32s_16s* state) {
  return setTaps<IntegerKind::Real32>(taps, state, 0);
}
MoxStatus MOX_CALL moxsFIRSetTaps32sc_16sc(const Mox32sc* taps, MoxsFIRState32sc_16sc* state,
                                           int tapsFactor) {
  return setTaps<IntegerKind::Complex32>(taps, state, tapsFactor);
}
MoxStatus MOX_CALL moxsFIRSetTaps32sc_16sc32fc(const Mox32fc* taps, MoxsFIRState32sc_16sc* state) {
  return setTaps<IntegerKind::Complex32>(taps, state, 0);
}
MoxStatus MOX_CALL moxsFIRSetTaps_16s(const Mox16s* taps, MoxsFIRState_16s* state, int tapsFactor) {
  return setTaps<IntegerKind::Real16>(taps, state, tapsFactor);
}

MoxStatus MOX_CALL moxsFIRGetDlyLine32s_16s(const MoxsFIRState32s_16s* state, Mox16s* dlyLine) {
  return getDlyLine<IntegerKind::Real32>(state, dlyLine);
}
MoxStatus MOX_CALL moxsFIRSetDlyLine32s_16s(MoxsFIRState32s_16s* state, const Mox16s* dlyLine) {
  return setDlyLine<IntegerKind::Real32>(state, dlyLine);
}
MoxStatus MOX_CALL moxsFIRGetDlyLine32sc_16sc(const MoxsFIRState32sc_16sc* state,
                                              Mox16sc* dlyLine) {
  return getDlyLine<IntegerKind::Complex32>(state, dlyLine);
}
MoxStatus MOX_CALL moxsFIRSetDlyLine32sc_16sc(MoxsFIRState32sc_16sc* state,
                                              const Mox16sc* dlyLine) {
  return setDlyLine<IntegerKind::Complex32>(state, dlyLine);
}
MoxStatus MOX_CALL moxsFIRGetDlyLine_16s(const MoxsFIRState_16s* state, Mox16s* dlyLine) {
  return getDlyLine<IntegerKind::Real16>(state, dlyLine);
}
MoxStatus MOX_CALL moxsFIRSetDlyLine_16s(MoxsFIRState_16s* state, const Mox16s* dlyLine) {
  return setDlyLine<IntegerKind::Real16>(state, dlyLine);
}

// ---- Single samples ----

MoxStatus MOX_CALL moxsFIROne32s_16s_Sfs(Mox16s src, Mox16s* dstVal, MoxsFIRState32s_16s* state,
                                         int scaleFactor) {
  return filterOne<IntegerKind::Real32>(src, dstVal, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIROne32sc_16sc_Sfs(Mox16sc src, Mox16sc* dstVal,
                                           MoxsFIRState32sc_16sc* state, int scaleFactor) {
  return filterOne<IntegerKind::Complex32>(src, dstVal, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIROne_16s_Sfs(Mox16s src, Mox16s* dstVal, MoxsFIRState_16s* state,
                                      int scaleFactor) {
  return filterOne<IntegerKind::Real16>(src, dstVal, state, scaleFactor);
}

// ---- Blocks ----

MoxStatus MOX_CALL moxsFIR32s_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                      MoxsFIRState32s_16s* state, int scaleFactor) {
  return filterBlock<IntegerKind::Real32>(src, dst, numIters, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR32s_16s_ISfs(Mox16s* srcDst, int numIters, MoxsFIRState32s_16s* state,
                                       int scaleFactor) {
  return filterBlockInPlace<IntegerKind::Real32>(srcDst, numIters, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR32sc_16sc_Sfs(const Mox16sc* src, Mox16sc* dst, int numIters,
                                        MoxsFIRState32sc_16sc* state, int scaleFactor) {
  return filterBlock<IntegerKind::Complex32>(src, dst, numIters, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR32sc_16sc_ISfs(Mox16sc* srcDst, int numIters,
                                         MoxsFIRState32sc_16sc* state, int scaleFactor) {
  return filterBlockInPlace<IntegerKind::Complex32>(srcDst, numIters, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                   MoxsFIRState_16s* state, int scaleFactor) {
  if (anyNull(state, src, dst)) return moxStatusNullPointer;
  if (numIters < 1) return moxStatusBadLength;
  if (auto* stream = recordOf<IntegerKind::Stream16>(state)) {
    withRounding(stream->header.rndMode, [&]<Rounding Mode>() {
      constexpr Rounding kMode = Mode == Rounding::TowardZero ? Rounding::Down : Mode;
      runStream<kMode>(stream, src, dst, numIters, scaleFactor);
    });
    return moxStatusOk;
  }
  return filterBlock<IntegerKind::Real16>(src, dst, numIters, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR_16s_ISfs(Mox16s* srcDst, int numIters, MoxsFIRState_16s* state,
                                    int scaleFactor) {
  return filterBlockInPlace<IntegerKind::Real16>(srcDst, numIters, state, scaleFactor);
}
