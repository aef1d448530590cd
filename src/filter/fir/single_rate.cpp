// Single-rate records with floating-point taps: sizes, construction, release, and filtering by
// blocks and by single samples.
#include <algorithm>

#include "filter/fir/doubled_line.h"
#include "filter/fir/single_rate_record.h"
#include "frame/block.h"
#include "frame/checks.h"
#include "mox/fir.h"

using namespace mox;

namespace {

template <class TapType, class DataType, int Number>
struct Pair {
  using Tap = TapType;
  using Data = DataType;
  using Record = SingleRateRecord<Tap, Data>;
  using History = typename Record::History;
  // Products and sums in the taps' precision.
  using Form = DirectForm<Tap, Data, Data>;
  static constexpr uint32_t kId = firId(Number);
};

using Pair32f = Pair<Mox32f, Mox32f, 1>;
using Pair32fc = Pair<Mox32fc, Mox32fc, 2>;
using Pair64f = Pair<Mox64f, Mox64f, 13>;
using Pair64fc = Pair<Mox64fc, Mox64fc, 14>;
using Pair64f32f = Pair<Mox64f, Mox32f, 17>;
using Pair64fc32fc = Pair<Mox64fc, Mox32fc, 18>;

template <class P, class State>
typename P::Record* recordOf(State* state) {
  auto* record = reinterpret_cast<typename P::Record*>(state);
  return record->header.id == P::kId ? record : nullptr;
}

// From 2^31 - 1 bytes on, a size can be neither reported nor allocated.
bool reportable(int64_t bytes) { return bytes < INT_MAX; }

template <class P>
MoxStatus getStateSize(int tapsLen, int* size) {
  if (!size) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  const int64_t bytes = singleRateSize<typename P::Tap, typename P::Data>(tapsLen);
  if (!reportable(bytes)) return moxStatusAllocFailed;
  *size = static_cast<int>(bytes);
  return moxStatusOk;
}

// Lays the record out in `memory` and writes its taps, delay line and index.
template <class P>
typename P::Record* build(void* memory, const typename P::Tap* taps, int tapsLen,
                          const typename P::Data* dlyLine) {
  using History = typename P::History;
  Layout layout(memory, kPlacement<typename P::Tap>);
  auto* record = layOutSingleRate<typename P::Tap, typename P::Data>(
      layout, tapsLen, fftPartFor<typename P::Tap>(tapsLen));
  record->header.id = P::kId;
  auto* reversed = record->taps();
  for (int k = 0; k < tapsLen; ++k) reversed[k] = taps[tapsLen - 1 - k];
  History* line = record->delay();
  const size_t count = tapsLen;
  ownsZero_8u(line, 2 * count * sizeof(History));
  if (dlyLine) {
    moveSamples(line, dlyLine, count);
    std::reverse(line, line + count);  // the caller's line runs newest first
  }
  ownsCopy_8u(line, line + count, count * sizeof(History));
  return record;
}

template <class P, class State>
MoxStatus init(State** state, const typename P::Tap* taps, int tapsLen,
               const typename P::Data* dlyLine, Mox8u* buffer) {
  if (anyNull(state, taps, buffer)) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (!reportable(singleRateSize<typename P::Tap, typename P::Data>(tapsLen)))
    return moxStatusAllocFailed;
  *state = reinterpret_cast<State*>(build<P>(buffer, taps, tapsLen, dlyLine));
  return moxStatusOk;
}

template <class P, class State>
MoxStatus initAlloc(State** state, const typename P::Tap* taps, int tapsLen,
                    const typename P::Data* dlyLine) {
  if (anyNull(state, taps)) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  const int64_t bytes = singleRateSize<typename P::Tap, typename P::Data>(tapsLen);
  if (!reportable(bytes)) return moxStatusAllocFailed;
  Block<> block(bytes);
  if (!block) return moxStatusAllocFailed;
  auto* record = build<P>(block.data(), taps, tapsLen, dlyLine);
  record->header.allocated = 1;
  *state = reinterpret_cast<State*>(record);
  block.release();
  return moxStatusOk;
}

template <class P, class State>
MoxStatus release(State* state) {
  if (!state) return moxStatusNullPointer;
  auto* record = recordOf<P>(state);
  if (!record) return moxStatusBadStateId;
  if (record->header.allocated) moxFree(record);
  return moxStatusOk;
}

template <class P, class State>
MoxStatus filterOne(typename P::Data src, typename P::Data* dstVal, State* state) {
  if (anyNull(state, dstVal)) return moxStatusNullPointer;
  auto* record = recordOf<P>(state);
  if (!record) return moxStatusBadStateId;
  using History = typename P::History;
  History x[1];
  moveSamples(x, &src, 1);
  const int tapsLen = record->tapsLen();
  const History* window = stepDoubledLine(record->delay(), record->header.dlyIndex, tapsLen, x[0]);
  *dstVal = dotWindow<typename P::Form>(TapsView<typename P::Tap>::stored(record->taps()), window,
                                        tapsLen);
  return moxStatusOk;
}

// The block run: the history from the line's window, and the line refilled with index 0 after.
template <class P, class State>
MoxStatus filterBlock(const typename P::Data* src, typename P::Data* dst, int numIters,
                      State* state) {
  if (anyNull(state, src, dst)) return moxStatusNullPointer;
  if (numIters < 1) return moxStatusBadLength;
  auto* record = recordOf<P>(state);
  if (!record) return moxStatusBadStateId;
  using History = typename P::History;
  const int tapsLen = record->tapsLen();
  const size_t taps = tapsLen;
  const auto rev = TapsView<typename P::Tap>::stored(record->taps());
  History* line = record->delay();
  moveSamples(line, line + record->header.dlyIndex, taps);
  if (src != dst) {
    runSingleRate<typename P::Form>(rev, tapsLen, src, dst, numIters, line);
  } else if (taps + 256 <= size_t{kWorkSamples}) {
    runSingleRateInPlace<typename P::Form>(rev, tapsLen, dst, numIters, line, record->work(),
                                           kWorkSamples);
  } else {
    runSingleRateInPlace<typename P::Form>(rev, tapsLen, dst, numIters, line, line,
                                           record->header.delayRoom);
  }
  refillLine(line, tapsLen, 0, line);
  record->header.dlyIndex = 0;
  return moxStatusOk;
}

template <class P, class State>
MoxStatus filterBlockInPlace(typename P::Data* srcDst, int numIters, State* state) {
  if (anyNull(state, srcDst)) return moxStatusNullPointer;
  return filterBlock<P>(srcDst, srcDst, numIters, state);
}

}  // namespace

// ---- Sizes ----

MoxStatus MOX_CALL moxsFIRGetStateSize_32f(int tapsLen, int* size) {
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
MoxStatus MOX_CALL moxsFIRGetStateSize64f_32f(int tapsLen, int* size) {
  return getStateSize<Pair64f32f>(tapsLen, size);
}
MoxStatus MOX_CALL moxsFIRGetStateSize64fc_32fc(int tapsLen, int* size) {
  return getStateSize<Pair64fc32fc>(tapsLen, size);
}

// ---- Construction and release ----

MoxStatus MOX_CALL moxsFIRInit_32f(MoxsFIRState_32f** state, const Mox32f* taps, int tapsLen,
                                   const Mox32f* dlyLine, Mox8u* buffer) {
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
MoxStatus MOX_CALL moxsFIRInit64f_32f(MoxsFIRState64f_32f** state, const Mox64f* taps, int tapsLen,
                                      const Mox32f* dlyLine, Mox8u* buffer) {
  return init<Pair64f32f>(state, taps, tapsLen, dlyLine, buffer);
}
MoxStatus MOX_CALL moxsFIRInit64fc_32fc(MoxsFIRState64fc_32fc** state, const Mox64fc* taps,
                                        int tapsLen, const Mox32fc* dlyLine, Mox8u* buffer) {
  return init<Pair64fc32fc>(state, taps, tapsLen, dlyLine, buffer);
}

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
MoxStatus MOX_CALL moxsFIRInitAlloc64f_32f(MoxsFIRState64f_32f** state, const Mox64f* taps,
                                           int tapsLen, const Mox32f* dlyLine) {
  return initAlloc<Pair64f32f>(state, taps, tapsLen, dlyLine);
}
MoxStatus MOX_CALL moxsFIRInitAlloc64fc_32fc(MoxsFIRState64fc_32fc** state, const Mox64fc* taps,
                                             int tapsLen, const Mox32fc* dlyLine) {
  return initAlloc<Pair64fc32fc>(state, taps, tapsLen, dlyLine);
}

MoxStatus MOX_CALL moxsFIRFree_32f(MoxsFIRState_32f* state) { return release<Pair32f>(state); }
MoxStatus MOX_CALL moxsFIRFree_32fc(MoxsFIRState_32fc* state) { return release<Pair32fc>(state); }
MoxStatus MOX_CALL moxsFIRFree_64f(MoxsFIRState_64f* state) { return release<Pair64f>(state); }
MoxStatus MOX_CALL moxsFIRFree_64fc(MoxsFIRState_64fc* state) { return release<Pair64fc>(state); }
MoxStatus MOX_CALL moxsFIRFree64f_32f(MoxsFIRState64f_32f* state) {
  return release<Pair64f32f>(state);
}
MoxStatus MOX_CALL moxsFIRFree64fc_32fc(MoxsFIRState64fc_32fc* state) {
  return release<Pair64fc32fc>(state);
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
MoxStatus MOX_CALL moxsFIROne_64fc(Mox64fc src, Mox64fc* dstVal, MoxsFIRState_64fc* state) {
  return filterOne<Pair64fc>(src, dstVal, state);
}
MoxStatus MOX_CALL moxsFIROne64f_32f(Mox32f src, Mox32f* dstVal, MoxsFIRState64f_32f* state) {
  return filterOne<Pair64f32f>(src, dstVal, state);
}
MoxStatus MOX_CALL moxsFIROne64fc_32fc(Mox32fc src, Mox32fc* dstVal, MoxsFIRState64fc_32fc* state) {
  return filterOne<Pair64fc32fc>(src, dstVal, state);
}

// ---- Blocks ----

MoxStatus MOX_CALL moxsFIR_32f(const Mox32f* src, Mox32f* dst, int numIters,
                               MoxsFIRState_32f* state) {
  return filterBlock<Pair32f>(src, dst, numIters, state);
}
MoxStatus MOX_CALL moxsFIR_32f_I(Mox32f* srcDst, int numIters, MoxsFIRState_32f* state) {
  return filterBlockInPlace<Pair32f>(srcDst, numIters, state);
}
MoxStatus MOX_CALL moxsFIR_32fc(const Mox32fc* src, Mox32fc* dst, int numIters,
                                MoxsFIRState_32fc* state) {
  return filterBlock<Pair32fc>(src, dst, numIters, state);
}
MoxStatus MOX_CALL moxsFIR_32fc_I(Mox32fc* srcDst, int numIters, MoxsFIRState_32fc* state) {
  return filterBlockInPlace<Pair32fc>(srcDst, numIters, state);
}
MoxStatus MOX_CALL moxsFIR_64f(const Mox64f* src, Mox64f* dst, int numIters,
                               MoxsFIRState_64f* state) {
  return filterBlock<Pair64f>(src, dst, numIters, state);
}
MoxStatus MOX_CALL moxsFIR_64f_I(Mox64f* srcDst, int numIters, MoxsFIRState_64f* state) {
  return filterBlockInPlace<Pair64f>(srcDst, numIters, state);
}
MoxStatus MOX_CALL moxsFIR_64fc(const Mox64fc* src, Mox64fc* dst, int numIters,
                                MoxsFIRState_64fc* state) {
  return filterBlock<Pair64fc>(src, dst, numIters, state);
}
MoxStatus MOX_CALL moxsFIR_64fc_I(Mox64fc* srcDst, int numIters, MoxsFIRState_64fc* state) {
  return filterBlockInPlace<Pair64fc>(srcDst, numIters, state);
}
MoxStatus MOX_CALL moxsFIR64f_32f(const Mox32f* src, Mox32f* dst, int numIters,
                                  MoxsFIRState64f_32f* state) {
  return filterBlock<Pair64f32f>(src, dst, numIters, state);
}
MoxStatus MOX_CALL moxsFIR64f_32f_I(Mox32f* srcDst, int numIters, MoxsFIRState64f_32f* state) {
  return filterBlockInPlace<Pair64f32f>(srcDst, numIters, state);
}
MoxStatus MOX_CALL moxsFIR64fc_32fc(const Mox32fc* src, Mox32fc* dst, int numIters,
                                    MoxsFIRState64fc_32fc* state) {
  return filterBlock<Pair64fc32fc>(src, dst, numIters, state);
}
MoxStatus MOX_CALL moxsFIR64fc_32fc_I(Mox32fc* srcDst, int numIters, MoxsFIRState64fc_32fc* state) {
  return filterBlockInPlace<Pair64fc32fc>(srcDst, numIters, state);
}
