// Single-rate records with floating-point taps: sizes, construction, release, taps and delay
// lines, and filtering by single samples. Their block filters lie in single_rate_blocks.h.
#include <algorithm>

#include "filter/fir/doubled_line.h"
#include "filter/fir/float_taps_pairs.h"
#include "filter/fir/overlap_save.h"
#include "filter/fir/scaled_output.h"
#include "filter/fir/single_rate_record.h"
#include "filter/fir/stream_record.h"
#include "frame/block.h"
#include "frame/checks.h"
#include "mox/fir.h"

using namespace mox;

namespace {

// From 2^31 - 1 bytes on, a size can be neither reported nor allocated.
bool reportable(int64_t bytes) { return bytes < INT_MAX; }

// Binds the tap type of P so that the shape rule becomes a plain function of the tap count. It can
// then stand as the default `shapeOf` argument of the size, init and allocation templates, where
// the 32-bit taps put their own rules.
template <class P>
SingleRateShape standardShapeOf(int tapsLen) {
  return standardShape<typename P::Tap>(tapsLen);
}

// Works out the byte size from the same shape function that the matching init uses. The two must
// agree, because init receives a bare buffer without its length and lays the record out by its own
// shape. `*size` is written only on success, so after an error it keeps its old value.
template <class P>
MoxStatus getStateSize(int tapsLen, int* size,
                       SingleRateShape (*shapeOf)(int) = standardShapeOf<P>) {
  if (!size) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  // The size is formed in 64 bits, so a large tap count is caught by the test below instead of
  // wrapping before the cast to int.
  const int64_t bytes =
      singleRateSize<typename P::Tap, typename P::Data>(tapsLen, shapeOf(tapsLen));
  if (!reportable(bytes)) return moxStatusAllocFailed;
  *size = static_cast<int>(bytes);
  return moxStatusOk;
}

// Lays the record out in `memory` by its shape and writes its taps (of any type that converts to
// the taps'), delay line and index.
template <class P, class Input>
typename P::Record* build(void* memory, const Input* taps, int tapsLen,
                          const typename P::Data* dlyLine, const SingleRateShape& shape) {
  using History = typename P::History;
  // The placement comes from the same shape that sized the memory. Passing another shape here
  // would put areas beyond the end of what the caller provided.
  Layout layout(memory, shape.placement);
  auto* record =
      layOutSingleRate<typename P::Tap, typename P::Data>(layout, tapsLen, shape.fft, shape.areas);
  record->header.id = P::kId;
  auto* reversed = record->taps();
  // Stored taps run backwards, so that entry k meets entry k of a window that runs oldest first.
  // Taps {1, 2, 3} are stored as {3, 2, 1}. The assignment also converts the input type, as when
  // 32-bit integers become doubles.
  for (int k = 0; k < tapsLen; ++k) reversed[k] = taps[tapsLen - 1 - k];
  // Receives the record alone, so the reversed taps have to be in place before this call.
  writePaddedTaps<P>(record);
  History* line = record->delay();
  // A size_t count keeps the byte products below out of int arithmetic.
  const size_t count = tapsLen;
  // Clears both halves of the line. With no line from the caller this is already the final state,
  // and a filter starts as if it had seen only zeros.
  ownsZero_8u(line, 2 * count * sizeof(History));
  if (dlyLine) {
    // Carries the samples from the data type to the history type in the caller's order; the
    // reversal then turns them oldest first.
    moveSamples(line, dlyLine, count);
    std::reverse(line, line + count);  // the caller's line runs newest first
  }
  // The second half repeats the first, so a window of tapsLen entries stays contiguous wherever it
  // starts in the first half. With 3 taps the line {a, b, c, a, b, c} read from index 2 gives c,
  // a, b without a wrap. The copy must follow the reversal, or the halves would differ.
  ownsCopy_8u(line, line + count, count * sizeof(History));
  // Takes the caller's taps in their own order, not the reversed copy held in the record.
  prepareFft(record, taps);
  return record;
}

// Builds the record inside the caller's buffer, which must therefore outlive the state and hold at
// least the size reported for the same pair, tap count and shape. A null dlyLine is allowed and
// means zeros. `*state` is set only after all checks have passed.
template <class P, class State, class Input = typename P::Tap>
MoxStatus init(State** state, const Input* taps, int tapsLen, const typename P::Data* dlyLine,
               Mox8u* buffer, SingleRateShape (*shapeOf)(int) = standardShapeOf<P>) {
  if (anyNull(state, taps, buffer)) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  const SingleRateShape shape = shapeOf(tapsLen);
  // Repeats the limit of the size query, since nothing forces the caller to have made that query.
  // The status is the allocation one although no memory is requested here.
  if (!reportable(singleRateSize<typename P::Tap, typename P::Data>(tapsLen, shape)))
    return moxStatusAllocFailed;
  *state = reinterpret_cast<State*>(build<P>(buffer, taps, tapsLen, dlyLine, shape));
  return moxStatusOk;
}

// Does the work of init in memory it obtains itself. No caller has to size that memory, so the
// shape may differ from the one the size query reports.
template <class P, class State, class Input = typename P::Tap>
MoxStatus initAlloc(State** state, const Input* taps, int tapsLen, const typename P::Data* dlyLine,
                    SingleRateShape (*shapeOf)(int) = standardShapeOf<P>) {
  if (anyNull(state, taps)) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  const SingleRateShape shape = shapeOf(tapsLen);
  const int64_t bytes = singleRateSize<typename P::Tap, typename P::Data>(tapsLen, shape);
  if (!reportable(bytes)) return moxStatusAllocFailed;
  // The block owns the memory until it is released below.
  Block<> block(bytes);
  if (!block) return moxStatusAllocFailed;
  auto* record = build<P>(block.data(), taps, tapsLen, dlyLine, shape);
  // This flag is what makes release() free the memory. It is set here and not in build(), because
  // init uses build() on memory that belongs to the caller.
  record->header.allocated = 1;
  *state = reinterpret_cast<State*>(record);
  // Gives up ownership once the state has been handed out. Without this call the block would take
  // the memory with it on return and leave the caller a dangling state.
  block.release();
  return moxStatusOk;
}

// Ends the life of a state of any kind the pair knows. The multi-rate test comes first because
// those records have their own release routine; what is left must be a single-rate record, or for
// 32f a stream record, else the identifier is refused.
template <class P, class State>
MoxStatus release(State* state) {
  if (!state) return moxStatusNullPointer;
  if (auto* multiRate = multiRateOf<P>(state)) {
    multiRateRelease(multiRate);
    return moxStatusOk;
  }
  auto* record = recordOf<P>(state);
  // The 32f stream records are single-rate records under their own identifiers.
  if constexpr (std::is_same_v<P, Pair32f>)
    if (isStreamRecord(state)) record = reinterpret_cast<typename P::Record*>(state);
  if (!record) return moxStatusBadStateId;
  // moxFree receives the record's own address, so an allocated record has to lie at the start of
  // its block. A record in a caller's buffer is left untouched and the call still succeeds.
  if (record->header.allocated) moxFree(record);
  return moxStatusOk;
}

// The grouping of each record's single-sample step: four lanes from 12 taps for 32f data and from
// 4 for 16s data, float positions for 32fc taps, even and odd lanes for 64f taps, and for 64fc
// taps the four real sums apart from 9 taps (64fc data) or from 5.
template <class P, class Tap = typename P::Tap, class Data = typename P::Data>
using StepSums = std::conditional_t<
    std::is_same_v<Tap, Mox32f>,
    std::conditional_t<std::is_same_v<Data, Mox32f>, window_sums::FourLanes<12>,
                       window_sums::FourLanes<4>>,
    std::conditional_t<
        std::is_same_v<Tap, Mox32fc>, window_sums::FloatPositions,
        std::conditional_t<
            std::is_same_v<Tap, Mox64f>, window_sums::TwoLanes,
            std::conditional_t<std::is_same_v<Data, Mox64fc>, window_sums::SplitProducts<9, true>,
                               window_sums::SplitProducts<5, false>>>>>;

// Takes in one sample and gives one output: the delay line steps, then its window is multiplied
// with the stored taps. There is no multi-rate branch, so a state that recordOf does not accept is
// refused. All checks come before the step, so a failed call leaves the delay line as it was.
template <class P, class State>
MoxStatus filterOne(typename P::Data src, typename P::Data* dstVal, State* state) {
  if (anyNull(state, dstVal)) return moxStatusNullPointer;
  auto* record = recordOf<P>(state);
  if (!record) return moxStatusBadStateId;
  using History = typename P::History;
  // A one-element array lets moveSamples convert the sample to the history type, just as it does
  // for whole delay lines.
  History x[1];
  moveSamples(x, &src, 1);
  const int tapsLen = record->tapsLen();
  // The window already includes the new sample as its last, newest entry. With taps {1, 2, 3} on a
  // zero line, a sample of 5 gives the window {0, 0, 5}; against the stored {3, 2, 1} the sum is
  // 5, the first tap times the newest sample.
  const History* window = stepDoubledLine(record->delay(), record->header.dlyIndex, tapsLen, x[0]);
  *dstVal = dotWindow<typename P::Form, StepSums<P>>(
      TapsView<typename P::Tap>::stored(record->taps()), window, tapsLen);
  return moxStatusOk;
}

// One step with an integer output: the sum scaled, rounded to nearest (ties to even, but away from
// zero for 64fc taps of at most 4) and saturated.
template <class P, class State>
MoxStatus filterOneScaled(typename P::Data src, typename P::Data* dstVal, State* state,
                          int scaleFactor) {
  // Both pointers are tested before the record is looked up, and the delay line moves only once
  // the record is accepted.
  if (anyNull(state, dstVal)) return moxStatusNullPointer;
  auto* record = recordOf<P>(state);
  if (!record) return moxStatusBadStateId;
  using History = typename P::History;
  History x[1];
  moveSamples(x, &src, 1);
  const int tapsLen = record->tapsLen();
  const History* window = stepDoubledLine(record->delay(), record->header.dlyIndex, tapsLen, x[0]);
  // The sum stays in the history type. Narrowing to the integer output happens once, in
  // scaledOutput, so single products are not rounded.
  const History sum = dotWindow<typename P::Form, StepSums<P>>(
      TapsView<typename P::Tap>::stored(record->taps()), window, tapsLen);
  // Decides halves only. After scaling, a value of 2.5 becomes 3 when this is true and 2 when it
  // is false; values that are not ties come out the same either way. The tap count is tested at
  // run time, the tap type at compile time.
  const bool away = std::is_same_v<typename P::Tap, Mox64fc> && tapsLen <= 4;
  *dstVal = scaledOutput<typename P::Data>(sum, scaleFactor, away);
  return moxStatusOk;
}

// Hands the taps back in the order in which the caller gave them. The output array needs room for
// as many taps as the record holds, since no length is passed.
template <class P, class State>
MoxStatus getTaps(const State* state, typename P::Tap* taps) {
  if (anyNull(state, taps)) return moxStatusNullPointer;
  if (const auto* multiRate = multiRateOf<P>(state)) {
    multiRateGetTaps(multiRate, taps);
    return moxStatusOk;
  }
  // The cast only satisfies recordOf, which takes a mutable state; nothing is written through the
  // pointer here.
  const auto* record = recordOf<P>(const_cast<State*>(state));
  if (!record) return moxStatusBadStateId;
  const int tapsLen = record->tapsLen();
  // Undoes the reversal made when the taps were stored: {3, 2, 1} in the record comes out as {1,
  // 2, 3}.
  for (int k = 0; k < tapsLen; ++k) taps[k] = record->taps()[tapsLen - 1 - k];
  return moxStatusOk;
}

// Replaces the taps (of any type that converts to the taps') and keeps the delay line.
template <class P, class State, class Input = typename P::Tap>
MoxStatus setTaps(const Input* taps, State* state) {
  // No length is passed: the tap count is fixed when the record is built, and `taps` must hold
  // that many values.
  if (anyNull(taps, state)) return moxStatusNullPointer;
  // moxsFIRSetTaps_32s takes single-rate records only.
  if constexpr (std::is_same_v<Input, typename P::Tap>) {
    // With a converting input type this branch is not compiled, so a multi-rate state falls
    // through to recordOf and is refused there.
    if (auto* multiRate = multiRateOf<P>(state)) {
      multiRateSetTaps(multiRate, taps);
      return moxStatusOk;
    }
  }
  auto* record = recordOf<P>(state);
  if (!record) return moxStatusBadStateId;
  const int tapsLen = record->tapsLen();
  // Same reversal and conversion as in build(); the two loops have to stay in step, or replaced
  // taps would be applied in another order than the first ones.
  for (int k = 0; k < tapsLen; ++k) record->taps()[k] = taps[tapsLen - 1 - k];
  // The padded taps and the spectrum are derived from the taps, so both are renewed with them;
  // skipping either would leave part of the record on the old taps. The padding follows the loop
  // because it is given only the record, while the spectrum is made from the caller's order.
  writePaddedTaps<P>(record);
  refreshSpectrum(record, taps);
  return moxStatusOk;
}

// The delay line, newest first.
template <class P, class State>
MoxStatus getDlyLine(const State* state, typename P::Data* dlyLine) {
  if (anyNull(state, dlyLine)) return moxStatusNullPointer;
  if (const auto* multiRate = multiRateOf<P>(state)) {
    multiRateGetDlyLine(multiRate, dlyLine);
    return moxStatusOk;
  }
  // As in getTaps, the constness is dropped for the lookup alone.
  auto* record = recordOf<P>(const_cast<State*>(state));
  if (!record) return moxStatusBadStateId;
  const size_t tapsLen = record->tapsLen();
  // The current window starts at dlyIndex and runs oldest first through tapsLen entries. The
  // doubled line makes it contiguous, so no wrap is needed.
  const typename P::History* window = record->delay() + record->header.dlyIndex;
  // Samples move one at a time because the order is reversed while they are converted back to the
  // data type. A window of {7, 8, 9} is returned as {9, 8, 7}.
  for (size_t k = 0; k < tapsLen; ++k) moveSamples(dlyLine + k, window + (tapsLen - 1 - k), 1);
  return moxStatusOk;
}

// Starts the delay line anew from the caller's, newest first, or from zeros.
template <class P, class State>
MoxStatus setDlyLine(State* state, const typename P::Data* dlyLine) {
  // Only the state is tested, since a null dlyLine is a valid request for zeros. For a multi-rate
  // record the pointer is passed on as it is, null included.
  if (!state) return moxStatusNullPointer;
  if (auto* multiRate = multiRateOf<P>(state)) {
    multiRateSetDlyLine(multiRate, dlyLine);
    return moxStatusOk;
  }
  auto* record = recordOf<P>(state);
  if (!record) return moxStatusBadStateId;
  using History = typename P::History;
  const size_t tapsLen = record->tapsLen();
  History* line = record->delay();
  if (dlyLine) {
    // Fills the first half oldest first: with 3 taps, the caller's {9, 8, 7} is stored as {7, 8,
    // 9}.
    for (size_t k = 0; k < tapsLen; ++k) moveSamples(line + (tapsLen - 1 - k), dlyLine + k, 1);
  } else {
    // Clearing the first half is enough, because the copy below carries the zeros into the second.
    ownsZero_8u(line, tapsLen * sizeof(History));
  }
  // Restores the rule that both halves are equal, for the caller's samples and for zeros alike.
  ownsCopy_8u(line, line + tapsLen, tapsLen * sizeof(History));
  // The new line was written from entry 0, so the window must start there. An index left at 2
  // would read {7, 8, 9, 7, 8, 9} as 9, 7, 8 and mix up the ages of the samples.
  record->header.dlyIndex = 0;
  return moxStatusOk;
}

// 'FI21' records from 32-bit taps. Init builds them compact and without an FFT part: the header,
// the taps, the delay area, room for four copies of the taps, and the work buffer. InitAlloc
// gives them the FFT part from 32 taps.
SingleRateShape compactShape32s(int tapsLen) {
  // Eight bytes a tap, rounded up to a multiple of 16: 5 taps take 40 bytes and get 48. The factor
  // is widened first, so a huge tap count gives a large size for the callers to refuse instead of
  // an int overflow.
  const int64_t taps = roundUp(8 * int64_t{tapsLen}, 16);
  // For 5 taps this is 24 * 5 + 32 = 152, rounded up to 160. In plain int the product would
  // overflow from about 89.5 million taps on.
  const int64_t delay = roundUp(24 * int64_t{tapsLen} + 32, 16);
  // With 5 taps the areas are 112, 48, 160 and 192 bytes, the last being four times the rounded
  // tap area. The empty second member is the absent FFT part.
  return {16, {}, {112, taps, delay, 4 * taps}, 31};
}
// Starts from the standard shape for double taps and replaces only its FFT part. It is used just
// where the record is allocated internally, so it need not match the size reported for the compact
// shape.
SingleRateShape allocatedShape32s(int tapsLen) {
  SingleRateShape shape = standardShape<Mox64f>(tapsLen);
  shape.fft = fftPartFor<Mox64f>(tapsLen, 32);
  return shape;
}

// The taps truncated toward zero, saturated to 32 bits; NaN gives 0.
MoxStatus getTaps32s(const MoxsFIRState64f_32s* state, Mox32s* taps) {
  // Unlike getTaps, this has no multi-rate branch, so such a state ends with the bad identifier
  // status.
  if (anyNull(state, taps)) return moxStatusNullPointer;
  const auto* record = recordOf<Pair64f32s>(const_cast<MoxsFIRState64f_32s*>(state));
  if (!record) return moxStatusBadStateId;
  const int tapsLen = record->tapsLen();
  for (int k = 0; k < tapsLen; ++k) {
    const double tap = record->taps()[tapsLen - 1 - k];
    // NaN is caught first, because std::clamp would let it through and converting it to an integer
    // is undefined. Both bounds are exact as doubles, so the clamped value always fits: -2.7 gives
    // -2 and 3e9 gives 2147483647. Fractions can occur because moxsFIRSetTaps64f_32s stores any
    // double in this state type.
    taps[k] = tap != tap ? 0 : static_cast<Mox32s>(std::clamp(tap, -2147483648.0, 2147483647.0));
  }
  return moxStatusOk;
}

}  // namespace

// ---- Sizes ----

MoxStatus MOX_CALL moxsFIRGetStateSize_32f(int tapsLen, int* size) {
  // The pair fixes the tap and data types, and with them the element sizes. Each result is
  // therefore meant for the init function of the same suffix.
  return getStateSize<Pair32f>(tapsLen, size);
}
MoxStatus MOX_CALL moxsFIRGetStateSize_32fc(int tapsLen, int* size) {
  return getStateSize<Pair32fc>(tapsLen, size);
}
MoxStatus MOX_CALL moxsFIRGetStateSize_64f(int tapsLen, int* size) {
  return getStateSize<Pair64f>(tapsLen, size);
}
MoxStatus MOX_CALL moxsFIRGetStateSize_64fc(int tapsLen, int* size) {
  return getStateSize<Pair64fc>(tapsLen, size);
}
// In mixed names the tap type comes first and the data type second, here double taps over float
// samples, so this size differs in its inputs from that of either plain pair.
MoxStatus MOX_CALL moxsFIRGetStateSize64f_32f(int tapsLen, int* size) {
  return getStateSize<Pair64f32f>(tapsLen, size);
}
MoxStatus MOX_CALL moxsFIRGetStateSize64fc_32fc(int tapsLen, int* size) {
  return getStateSize<Pair64fc32fc>(tapsLen, size);
}

// ---- Construction and release ----

MoxStatus MOX_CALL moxsFIRInit_32f(MoxsFIRState_32f** state, const Mox32f* taps, int tapsLen,
                                   const Mox32f* dlyLine, Mox8u* buffer) {
  // `buffer` stays the caller's: moxsFIRFree_32f on such a state frees nothing.
  return init<Pair32f>(state, taps, tapsLen, dlyLine, buffer);
}
MoxStatus MOX_CALL moxsFIRInit_32fc(MoxsFIRState_32fc** state, const Mox32fc* taps, int tapsLen,
                                    const Mox32fc* dlyLine, Mox8u* buffer) {
  return init<Pair32fc>(state, taps, tapsLen, dlyLine, buffer);
}
MoxStatus MOX_CALL moxsFIRInit_64f(MoxsFIRState_64f** state, const Mox64f* taps, int tapsLen,
                                   const Mox64f* dlyLine, Mox8u* buffer) {
  return init<Pair64f>(state, taps, tapsLen, dlyLine, buffer);
}
MoxStatus MOX_CALL moxsFIRInit_64fc(MoxsFIRState_64fc** state, const Mox64fc* taps, int tapsLen,
                                    const Mox64fc* dlyLine, Mox8u* buffer) {
  return init<Pair64fc>(state, taps, tapsLen, dlyLine, buffer);
}
// The taps arrive as doubles and are stored without conversion; only the delay line is given in
// the narrower sample type.
MoxStatus MOX_CALL moxsFIRInit64f_32f(MoxsFIRState64f_32f** state, const Mox64f* taps, int tapsLen,
                                      const Mox32f* dlyLine, Mox8u* buffer) {
  return init<Pair64f32f>(state, taps, tapsLen, dlyLine, buffer);
}
MoxStatus MOX_CALL moxsFIRInit64fc_32fc(MoxsFIRState64fc_32fc** state, const Mox64fc* taps,
                                        int tapsLen, const Mox32fc* dlyLine, Mox8u* buffer) {
  return init<Pair64fc32fc>(state, taps, tapsLen, dlyLine, buffer);
}

// The allocating variants take no buffer. Each state they return has to go to the free function of
// the same pair, or its memory is lost.
MoxStatus MOX_CALL moxsFIRInitAlloc_32f(MoxsFIRState_32f** state, const Mox32f* taps, int tapsLen,
                                        const Mox32f* dlyLine) {
  return initAlloc<Pair32f>(state, taps, tapsLen, dlyLine);
}
MoxStatus MOX_CALL moxsFIRInitAlloc_32fc(MoxsFIRState_32fc** state, const Mox32fc* taps,
                                         int tapsLen, const Mox32fc* dlyLine) {
  return initAlloc<Pair32fc>(state, taps, tapsLen, dlyLine);
}
MoxStatus MOX_CALL moxsFIRInitAlloc_64f(MoxsFIRState_64f** state, const Mox64f* taps, int tapsLen,
                                        const Mox64f* dlyLine) {
  return initAlloc<Pair64f>(state, taps, tapsLen, dlyLine);
}
MoxStatus MOX_CALL moxsFIRInitAlloc_64fc(MoxsFIRState_64fc** state, const Mox64fc* taps,
                                         int tapsLen, const Mox64fc* dlyLine) {
  return initAlloc<Pair64fc>(state, taps, tapsLen, dlyLine);
}
// Shape, size limit and layout follow the same path as for equal types; only the pair differs.
MoxStatus MOX_CALL moxsFIRInitAlloc64f_32f(MoxsFIRState64f_32f** state, const Mox64f* taps,
                                           int tapsLen, const Mox32f* dlyLine) {
  return initAlloc<Pair64f32f>(state, taps, tapsLen, dlyLine);
}
MoxStatus MOX_CALL moxsFIRInitAlloc64fc_32fc(MoxsFIRState64fc_32fc** state, const Mox64fc* taps,
                                             int tapsLen, const Mox32fc* dlyLine) {
  return initAlloc<Pair64fc32fc>(state, taps, tapsLen, dlyLine);
}

// The one release that also accepts 32f stream records, through the compile-time branch for this
// pair. The others know the multi-rate and single-rate records of their pair.
MoxStatus MOX_CALL moxsFIRFree_32f(MoxsFIRState_32f* state) { return release<Pair32f>(state); }
MoxStatus MOX_CALL moxsFIRFree_32fc(MoxsFIRState_32fc* state) { return release<Pair32fc>(state); }
MoxStatus MOX_CALL moxsFIRFree_64f(MoxsFIRState_64f* state) { return release<Pair64f>(state); }
MoxStatus MOX_CALL moxsFIRFree_64fc(MoxsFIRState_64fc* state) { return release<Pair64fc>(state); }
// After a successful release of an allocated record the pointer is dangling and must not be used
// again.
MoxStatus MOX_CALL moxsFIRFree64f_32f(MoxsFIRState64f_32f* state) {
  return release<Pair64f32f>(state);
}
MoxStatus MOX_CALL moxsFIRFree64fc_32fc(MoxsFIRState64fc_32fc* state) {
  return release<Pair64fc32fc>(state);
}

// ---- Taps and delay line ----

MoxStatus MOX_CALL moxsFIRGetTaps_32f(const MoxsFIRState_32f* state, Mox32f* taps) {
  return getTaps<Pair32f>(state, taps);
}
// The delay line is kept, so the next output combines the new taps with samples already taken in.
MoxStatus MOX_CALL moxsFIRSetTaps_32f(const Mox32f* taps, MoxsFIRState_32f* state) {
  return setTaps<Pair32f>(taps, state);
}
MoxStatus MOX_CALL moxsFIRGetDlyLine_32f(const MoxsFIRState_32f* state, Mox32f* dlyLine) {
  return getDlyLine<Pair32f>(state, dlyLine);
}
// Passing null restarts the filter from zeros without touching its taps.
MoxStatus MOX_CALL moxsFIRSetDlyLine_32f(MoxsFIRState_32f* state, const Mox32f* dlyLine) {
  return setDlyLine<Pair32f>(state, dlyLine);
}
MoxStatus MOX_CALL moxsFIRGetTaps_32fc(const MoxsFIRState_32fc* state, Mox32fc* taps) {
  return getTaps<Pair32fc>(state, taps);
}
MoxStatus MOX_CALL moxsFIRSetTaps_32fc(const Mox32fc* taps, MoxsFIRState_32fc* state) {
  return setTaps<Pair32fc>(taps, state);
}
MoxStatus MOX_CALL moxsFIRGetDlyLine_32fc(const MoxsFIRState_32fc* state, Mox32fc* dlyLine) {
  return getDlyLine<Pair32fc>(state, dlyLine);
}
MoxStatus MOX_CALL moxsFIRSetDlyLine_32fc(MoxsFIRState_32fc* state, const Mox32fc* dlyLine) {
  return setDlyLine<Pair32fc>(state, dlyLine);
}
MoxStatus MOX_CALL moxsFIRGetTaps_64f(const MoxsFIRState_64f* state, Mox64f* taps) {
  return getTaps<Pair64f>(state, taps);
}
MoxStatus MOX_CALL moxsFIRSetTaps_64f(const Mox64f* taps, MoxsFIRState_64f* state) {
  return setTaps<Pair64f>(taps, state);
}
MoxStatus MOX_CALL moxsFIRGetDlyLine_64f(const MoxsFIRState_64f* state, Mox64f* dlyLine) {
  return getDlyLine<Pair64f>(state, dlyLine);
}
MoxStatus MOX_CALL moxsFIRSetDlyLine_64f(MoxsFIRState_64f* state, const Mox64f* dlyLine) {
  return setDlyLine<Pair64f>(state, dlyLine);
}
MoxStatus MOX_CALL moxsFIRGetTaps_64fc(const MoxsFIRState_64fc* state, Mox64fc* taps) {
  return getTaps<Pair64fc>(state, taps);
}
MoxStatus MOX_CALL moxsFIRSetTaps_64fc(const Mox64fc* taps, MoxsFIRState_64fc* state) {
  return setTaps<Pair64fc>(taps, state);
}
MoxStatus MOX_CALL moxsFIRGetDlyLine_64fc(const MoxsFIRState_64fc* state, Mox64fc* dlyLine) {
  return getDlyLine<Pair64fc>(state, dlyLine);
}
MoxStatus MOX_CALL moxsFIRSetDlyLine_64fc(MoxsFIRState_64fc* state, const Mox64fc* dlyLine) {
  return setDlyLine<Pair64fc>(state, dlyLine);
}
// Returns the taps in double, their stored type, so nothing is lost for having float samples.
MoxStatus MOX_CALL moxsFIRGetTaps64f_32f(const MoxsFIRState64f_32f* state, Mox64f* taps) {
  return getTaps<Pair64f32f>(state, taps);
}
MoxStatus MOX_CALL moxsFIRSetTaps64f_32f(const Mox64f* taps, MoxsFIRState64f_32f* state) {
  return setTaps<Pair64f32f>(taps, state);
}
// The history goes back to float here, while the taps of this state are read as doubles.
MoxStatus MOX_CALL moxsFIRGetDlyLine64f_32f(const MoxsFIRState64f_32f* state, Mox32f* dlyLine) {
  return getDlyLine<Pair64f32f>(state, dlyLine);
}
MoxStatus MOX_CALL moxsFIRSetDlyLine64f_32f(MoxsFIRState64f_32f* state, const Mox32f* dlyLine) {
  return setDlyLine<Pair64f32f>(state, dlyLine);
}
MoxStatus MOX_CALL moxsFIRGetTaps64fc_32fc(const MoxsFIRState64fc_32fc* state, Mox64fc* taps) {
  return getTaps<Pair64fc32fc>(state, taps);
}
MoxStatus MOX_CALL moxsFIRSetTaps64fc_32fc(const Mox64fc* taps, MoxsFIRState64fc_32fc* state) {
  return setTaps<Pair64fc32fc>(taps, state);
}
MoxStatus MOX_CALL moxsFIRGetDlyLine64fc_32fc(const MoxsFIRState64fc_32fc* state,
                                              Mox32fc* dlyLine) {
  return getDlyLine<Pair64fc32fc>(state, dlyLine);
}
// The line is taken as 32fc samples, newest first, and converted on the way into the record.
MoxStatus MOX_CALL moxsFIRSetDlyLine64fc_32fc(MoxsFIRState64fc_32fc* state,
                                              const Mox32fc* dlyLine) {
  return setDlyLine<Pair64fc32fc>(state, dlyLine);
}

// ---- Single samples ----

MoxStatus MOX_CALL moxsFIROne_32f(Mox32f src, Mox32f* dstVal, MoxsFIRState_32f* state) {
  return filterOne<Pair32f>(src, dstVal, state);
}
MoxStatus MOX_CALL moxsFIROne_32fc(Mox32fc src, Mox32fc* dstVal, MoxsFIRState_32fc* state) {
  return filterOne<Pair32fc>(src, dstVal, state);
}
MoxStatus MOX_CALL moxsFIROne_64f(Mox64f src, Mox64f* dstVal, MoxsFIRState_64f* state) {
  return filterOne<Pair64f>(src, dstVal, state);
}
// Data of type 64fc selects the split into four real sums from 9 taps on.
MoxStatus MOX_CALL moxsFIROne_64fc(Mox64fc src, Mox64fc* dstVal, MoxsFIRState_64fc* state) {
  return filterOne<Pair64fc>(src, dstVal, state);
}
MoxStatus MOX_CALL moxsFIROne64f_32f(Mox32f src, Mox32f* dstVal, MoxsFIRState64f_32f* state) {
  return filterOne<Pair64f32f>(src, dstVal, state);
}
// The taps are 64fc as well, but the data is 32fc, so StepSums picks the split from 5 taps
// instead. The grouping can change the last bits of a floating-point sum.
MoxStatus MOX_CALL moxsFIROne64fc_32fc(Mox32fc src, Mox32fc* dstVal, MoxsFIRState64fc_32fc* state) {
  return filterOne<Pair64fc32fc>(src, dstVal, state);
}

// ---- Records for integer data ----

MoxStatus MOX_CALL moxsFIRGetStateSize32f_16s(int tapsLen, int* size) {
  // Integer data shares the templates above; what differs is the pair and, when filtering, the
  // scaled output step.
  return getStateSize<Pair32f16s>(tapsLen, size);
}
MoxStatus MOX_CALL moxsFIRInit32f_16s(MoxsFIRState32f_16s** state, const Mox32f* taps, int tapsLen,
                                      const Mox16s* dlyLine, Mox8u* buffer) {
  return init<Pair32f16s>(state, taps, tapsLen, dlyLine, buffer);
}
MoxStatus MOX_CALL moxsFIRInitAlloc32f_16s(MoxsFIRState32f_16s** state, const Mox32f* taps,
                                           int tapsLen, const Mox16s* dlyLine) {
  return initAlloc<Pair32f16s>(state, taps, tapsLen, dlyLine);
}
MoxStatus MOX_CALL moxsFIRFree32f_16s(MoxsFIRState32f_16s* state) {
  return release<Pair32f16s>(state);
}
MoxStatus MOX_CALL moxsFIRGetTaps32f_16s(const MoxsFIRState32f_16s* state, Mox32f* taps) {
  return getTaps<Pair32f16s>(state, taps);
}
MoxStatus MOX_CALL moxsFIRSetTaps32f_16s(const Mox32f* taps, MoxsFIRState32f_16s* state) {
  return setTaps<Pair32f16s>(taps, state);
}
MoxStatus MOX_CALL moxsFIRGetDlyLine32f_16s(const MoxsFIRState32f_16s* state, Mox16s* dlyLine) {
  return getDlyLine<Pair32f16s>(state, dlyLine);
}
// The 16-bit samples are widened to the history type as they are stored, so the filter step needs
// no conversion of old samples.
MoxStatus MOX_CALL moxsFIRSetDlyLine32f_16s(MoxsFIRState32f_16s* state, const Mox16s* dlyLine) {
  return setDlyLine<Pair32f16s>(state, dlyLine);
}
// The sample is converted, summed in floating point and only then scaled and narrowed. A scaled
// sum of 40000 is returned as 32767, with no status to report the saturation.
MoxStatus MOX_CALL moxsFIROne32f_16s_Sfs(Mox16s src, Mox16s* dstVal, MoxsFIRState32f_16s* state,
                                         int scaleFactor) {
  return filterOneScaled<Pair32f16s>(src, dstVal, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIRGetStateSize32fc_16sc(int tapsLen, int* size) {
  return getStateSize<Pair32fc16sc>(tapsLen, size);
}
MoxStatus MOX_CALL moxsFIRInit32fc_16sc(MoxsFIRState32fc_16sc** state, const Mox32fc* taps,
                                        int tapsLen, const Mox16sc* dlyLine, Mox8u* buffer) {
  return init<Pair32fc16sc>(state, taps, tapsLen, dlyLine, buffer);
}
MoxStatus MOX_CALL moxsFIRInitAlloc32fc_16sc(MoxsFIRState32fc_16sc** state, const Mox32fc* taps,
                                             int tapsLen, const Mox16sc* dlyLine) {
  return initAlloc<Pair32fc16sc>(state, taps, tapsLen, dlyLine);
}
MoxStatus MOX_CALL moxsFIRFree32fc_16sc(MoxsFIRState32fc_16sc* state) {
  return release<Pair32fc16sc>(state);
}
MoxStatus MOX_CALL moxsFIRGetTaps32fc_16sc(const MoxsFIRState32fc_16sc* state, Mox32fc* taps) {
  return getTaps<Pair32fc16sc>(state, taps);
}
MoxStatus MOX_CALL moxsFIRSetTaps32fc_16sc(const Mox32fc* taps, MoxsFIRState32fc_16sc* state) {
  return setTaps<Pair32fc16sc>(taps, state);
}
MoxStatus MOX_CALL moxsFIRGetDlyLine32fc_16sc(const MoxsFIRState32fc_16sc* state,
                                              Mox16sc* dlyLine) {
  return getDlyLine<Pair32fc16sc>(state, dlyLine);
}
MoxStatus MOX_CALL moxsFIRSetDlyLine32fc_16sc(MoxsFIRState32fc_16sc* state,
                                              const Mox16sc* dlyLine) {
  return setDlyLine<Pair32fc16sc>(state, dlyLine);
}
// The taps are 32fc, so halves go to even for every tap count; the exception for short filters
// depends on 64fc taps.
MoxStatus MOX_CALL moxsFIROne32fc_16sc_Sfs(Mox16sc src, Mox16sc* dstVal,
                                           MoxsFIRState32fc_16sc* state, int scaleFactor) {
  return filterOneScaled<Pair32fc16sc>(src, dstVal, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIRGetStateSize64f_16s(int tapsLen, int* size) {
  return getStateSize<Pair64f16s>(tapsLen, size);
}
MoxStatus MOX_CALL moxsFIRInit64f_16s(MoxsFIRState64f_16s** state, const Mox64f* taps, int tapsLen,
                                      const Mox16s* dlyLine, Mox8u* buffer) {
  return init<Pair64f16s>(state, taps, tapsLen, dlyLine, buffer);
}
MoxStatus MOX_CALL moxsFIRInitAlloc64f_16s(MoxsFIRState64f_16s** state, const Mox64f* taps,
                                           int tapsLen, const Mox16s* dlyLine) {
  return initAlloc<Pair64f16s>(state, taps, tapsLen, dlyLine);
}
MoxStatus MOX_CALL moxsFIRFree64f_16s(MoxsFIRState64f_16s* state) {
  return release<Pair64f16s>(state);
}
MoxStatus MOX_CALL moxsFIRGetTaps64f_16s(const MoxsFIRState64f_16s* state, Mox64f* taps) {
  return getTaps<Pair64f16s>(state, taps);
}
MoxStatus MOX_CALL moxsFIRSetTaps64f_16s(const Mox64f* taps, MoxsFIRState64f_16s* state) {
  return setTaps<Pair64f16s>(taps, state);
}
MoxStatus MOX_CALL moxsFIRGetDlyLine64f_16s(const MoxsFIRState64f_16s* state, Mox16s* dlyLine) {
  return getDlyLine<Pair64f16s>(state, dlyLine);
}
MoxStatus MOX_CALL moxsFIRSetDlyLine64f_16s(MoxsFIRState64f_16s* state, const Mox16s* dlyLine) {
  return setDlyLine<Pair64f16s>(state, dlyLine);
}
// Double taps use the even and odd lanes whatever the data type, unlike 32f taps, whose grouping
// also depends on it.
MoxStatus MOX_CALL moxsFIROne64f_16s_Sfs(Mox16s src, Mox16s* dstVal, MoxsFIRState64f_16s* state,
                                         int scaleFactor) {
  return filterOneScaled<Pair64f16s>(src, dstVal, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIRGetStateSize64f_32s(int tapsLen, int* size) {
  return getStateSize<Pair64f32s>(tapsLen, size);
}
MoxStatus MOX_CALL moxsFIRInit64f_32s(MoxsFIRState64f_32s** state, const Mox64f* taps, int tapsLen,
                                      const Mox32s* dlyLine, Mox8u* buffer) {
  return init<Pair64f32s>(state, taps, tapsLen, dlyLine, buffer);
}
// Uses the standard shape, whereas moxsFIRInitAlloc_32s uses its own for the same state type. The
// functions on the state read the record and need not know which of the two made it.
MoxStatus MOX_CALL moxsFIRInitAlloc64f_32s(MoxsFIRState64f_32s** state, const Mox64f* taps,
                                           int tapsLen, const Mox32s* dlyLine) {
  return initAlloc<Pair64f32s>(state, taps, tapsLen, dlyLine);
}
MoxStatus MOX_CALL moxsFIRFree64f_32s(MoxsFIRState64f_32s* state) {
  return release<Pair64f32s>(state);
}
// Gives the exact stored doubles. moxsFIRGetTaps_32s reads the same record but truncates and
// saturates.
MoxStatus MOX_CALL moxsFIRGetTaps64f_32s(const MoxsFIRState64f_32s* state, Mox64f* taps) {
  return getTaps<Pair64f32s>(state, taps);
}
MoxStatus MOX_CALL moxsFIRSetTaps64f_32s(const Mox64f* taps, MoxsFIRState64f_32s* state) {
  return setTaps<Pair64f32s>(taps, state);
}
MoxStatus MOX_CALL moxsFIRGetDlyLine64f_32s(const MoxsFIRState64f_32s* state, Mox32s* dlyLine) {
  return getDlyLine<Pair64f32s>(state, dlyLine);
}
MoxStatus MOX_CALL moxsFIRSetDlyLine64f_32s(MoxsFIRState64f_32s* state, const Mox32s* dlyLine) {
  return setDlyLine<Pair64f32s>(state, dlyLine);
}
// The 32-bit sample is exact in double, so rounding can enter only through the products, the sum
// and the final scaling.
MoxStatus MOX_CALL moxsFIROne64f_32s_Sfs(Mox32s src, Mox32s* dstVal, MoxsFIRState64f_32s* state,
                                         int scaleFactor) {
  return filterOneScaled<Pair64f32s>(src, dstVal, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIRGetStateSize64fc_16sc(int tapsLen, int* size) {
  return getStateSize<Pair64fc16sc>(tapsLen, size);
}
MoxStatus MOX_CALL moxsFIRInit64fc_16sc(MoxsFIRState64fc_16sc** state, const Mox64fc* taps,
                                        int tapsLen, const Mox16sc* dlyLine, Mox8u* buffer) {
  return init<Pair64fc16sc>(state, taps, tapsLen, dlyLine, buffer);
}
MoxStatus MOX_CALL moxsFIRInitAlloc64fc_16sc(MoxsFIRState64fc_16sc** state, const Mox64fc* taps,
                                             int tapsLen, const Mox16sc* dlyLine) {
  return initAlloc<Pair64fc16sc>(state, taps, tapsLen, dlyLine);
}
MoxStatus MOX_CALL moxsFIRFree64fc_16sc(MoxsFIRState64fc_16sc* state) {
  return release<Pair64fc16sc>(state);
}
MoxStatus MOX_CALL moxsFIRGetTaps64fc_16sc(const MoxsFIRState64fc_16sc* state, Mox64fc* taps) {
  return getTaps<Pair64fc16sc>(state, taps);
}
MoxStatus MOX_CALL moxsFIRSetTaps64fc_16sc(const Mox64fc* taps, MoxsFIRState64fc_16sc* state) {
  return setTaps<Pair64fc16sc>(taps, state);
}
MoxStatus MOX_CALL moxsFIRGetDlyLine64fc_16sc(const MoxsFIRState64fc_16sc* state,
                                              Mox16sc* dlyLine) {
  return getDlyLine<Pair64fc16sc>(state, dlyLine);
}
MoxStatus MOX_CALL moxsFIRSetDlyLine64fc_16sc(MoxsFIRState64fc_16sc* state,
                                              const Mox16sc* dlyLine) {
  return setDlyLine<Pair64fc16sc>(state, dlyLine);
}
// The taps are 64fc, so the tie rule depends on the length: a scaled part of 2.5 gives 3 with 4
// taps and 2 with 5.
MoxStatus MOX_CALL moxsFIROne64fc_16sc_Sfs(Mox16sc src, Mox16sc* dstVal,
                                           MoxsFIRState64fc_16sc* state, int scaleFactor) {
  return filterOneScaled<Pair64fc16sc>(src, dstVal, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIRGetStateSize64fc_32sc(int tapsLen, int* size) {
  return getStateSize<Pair64fc32sc>(tapsLen, size);
}
MoxStatus MOX_CALL moxsFIRInit64fc_32sc(MoxsFIRState64fc_32sc** state, const Mox64fc* taps,
                                        int tapsLen, const Mox32sc* dlyLine, Mox8u* buffer) {
  return init<Pair64fc32sc>(state, taps, tapsLen, dlyLine, buffer);
}
MoxStatus MOX_CALL moxsFIRInitAlloc64fc_32sc(MoxsFIRState64fc_32sc** state, const Mox64fc* taps,
                                             int tapsLen, const Mox32sc* dlyLine) {
  return initAlloc<Pair64fc32sc>(state, taps, tapsLen, dlyLine);
}
MoxStatus MOX_CALL moxsFIRFree64fc_32sc(MoxsFIRState64fc_32sc* state) {
  return release<Pair64fc32sc>(state);
}
MoxStatus MOX_CALL moxsFIRGetTaps64fc_32sc(const MoxsFIRState64fc_32sc* state, Mox64fc* taps) {
  return getTaps<Pair64fc32sc>(state, taps);
}
MoxStatus MOX_CALL moxsFIRSetTaps64fc_32sc(const Mox64fc* taps, MoxsFIRState64fc_32sc* state) {
  return setTaps<Pair64fc32sc>(taps, state);
}
MoxStatus MOX_CALL moxsFIRGetDlyLine64fc_32sc(const MoxsFIRState64fc_32sc* state,
                                              Mox32sc* dlyLine) {
  return getDlyLine<Pair64fc32sc>(state, dlyLine);
}
MoxStatus MOX_CALL moxsFIRSetDlyLine64fc_32sc(MoxsFIRState64fc_32sc* state,
                                              const Mox32sc* dlyLine) {
  return setDlyLine<Pair64fc32sc>(state, dlyLine);
}
// Follows the same length-dependent tie rule as the 16sc variant, since that rule looks at the tap
// type and not at the data type.
MoxStatus MOX_CALL moxsFIROne64fc_32sc_Sfs(Mox32sc src, Mox32sc* dstVal,
                                           MoxsFIRState64fc_32sc* state, int scaleFactor) {
  return filterOneScaled<Pair64fc32sc>(src, dstVal, state, scaleFactor);
}
// Reports the compact size, which belongs to moxsFIRInit_32s. It is not meant for
// moxsFIRInit64f_32s, which lays out the standard shape in its buffer.
MoxStatus MOX_CALL moxsFIRGetStateSize_32s(int tapsLen, int* size) {
  return getStateSize<Pair64f32s>(tapsLen, size, compactShape32s);
}
// The integer taps become doubles as they are stored, which is exact because a double holds every
// 32-bit integer. The shape argument has to be the one used by the size query above.
MoxStatus MOX_CALL moxsFIRInit_32s(MoxsFIRState64f_32s** state, const Mox32s* taps, int tapsLen,
                                   const Mox32s* dlyLine, Mox8u* buffer) {
  return init<Pair64f32s>(state, taps, tapsLen, dlyLine, buffer, compactShape32s);
}
// Differs from the buffer variant in its shape, but the record has the same type and identifier,
// so later calls treat both alike.
MoxStatus MOX_CALL moxsFIRInitAlloc_32s(MoxsFIRState64f_32s** state, const Mox32s* taps,
                                        int tapsLen, const Mox32s* dlyLine) {
  return initAlloc<Pair64f32s>(state, taps, tapsLen, dlyLine, allocatedShape32s);
}
MoxStatus MOX_CALL moxsFIRFree_32s(MoxsFIRState64f_32s* state) {
  // 'FI21' only: the multi-rate record of the pair is released by moxsFIRFree64f_32s.
  if (state && !recordOf<Pair64f32s>(state)) return moxStatusBadStateId;
  // A null state skips the test above and gets its null pointer status here.
  return release<Pair64f32s>(state);
}
// The delay line of these records is reached through the 64f_32s functions, which take the same
// state type.
MoxStatus MOX_CALL moxsFIRGetTaps_32s(const MoxsFIRState64f_32s* state, Mox32s* taps) {
  return getTaps32s(state, taps);
}
// The input type is deduced as Mox32s, which leaves out the multi-rate branch of setTaps; a
// multi-rate state gets the bad identifier status.
MoxStatus MOX_CALL moxsFIRSetTaps_32s(const Mox32s* taps, MoxsFIRState64f_32s* state) {
  return setTaps<Pair64f32s>(taps, state);
}
// Runs the same step as moxsFIROne64f_32s_Sfs, so the integer origin of the taps makes no
// difference to scaling or rounding.
MoxStatus MOX_CALL moxsFIROne_32s_Sfs(Mox32s src, Mox32s* dstVal, MoxsFIRState64f_32s* state,
                                      int scaleFactor) {
  return filterOneScaled<Pair64f32s>(src, dstVal, state, scaleFactor);
}
