// The polyphase run: numIters periods of a multi-rate filter, down * numIters inputs giving
// up * numIters outputs, with the history carried in a delay buffer.
//
// The stream of a call is the P-sample history, oldest first, followed by the call's inputs. Each
// output sums exactly the inputs of its phase (never a sample past the end of the stream), oldest
// first. Outputs in whole cycles of 4 * up are computed by the cycle kernel, the rest by a
// per-output loop that adds its products one by one; which outputs those are follows from
// blockRoom and headOutputs alone:
//   - when the inputs fit behind the history (fewer than blockRoom for the decimating
//     arrangement, at most blockRoom otherwise), they are copied there and the cycles run from
//     the buffer;
//   - otherwise the first blockRoom inputs are copied, the headOutputs outputs whose windows
//     start in the history run from the buffer, and the rest from the caller's source, the last
//     cycle through the per-output loop.
// A store policy turns each window into an output:
//   template <Road> Dst output(TapsView<Tap> row, const Data* window, int count) const;
//   static constexpr bool kWideShortRows;  // short-taps rows of 1 to 3 summed in double
#pragma once

#include <cstdint>

#include "filter/fir/doubled_line.h"
#include "filter/fir/multi_rate_record.h"
#include "frame/block.h"
#include "mox/status.h"

namespace mox {

enum class Road {
  kCycle,      // a cycle kernel's output
  kCycleWide,  // the same for rows of 1 to 3 in a short-taps arrangement of kWideShortRows
  kTail,       // the per-output loop's
};

// Walks the outputs of a call: for each, its phase and the newest input at or before it.
struct OutputCursor {
  int64_t newest, phase;
  int64_t up, inputsPerStep, phasePerStep;

  template <class Tap>
  explicit OutputCursor(const PolyphasePlan<Tap>& plan)
      : up(plan.up), inputsPerStep(plan.down / plan.up), phasePerStep(plan.down % plan.up) {
    const int64_t offset = int64_t{plan.downPhase} - plan.upPhase;  // in (-up, down)
    newest = offset < 0 ? -1 : offset / up;
    phase = offset - newest * up;
  }

  MOX_INLINE void next() {
    newest += inputsPerStep;
    phase += phasePerStep;
    if (phase >= up) {
      phase -= up;
      ++newest;
    }
  }
};

// count outputs into dst, their windows read from `stream`, which holds stream index i at
// stream[i - first].
template <Road R, class Policy, class Tap, class Data, class Dst>
void emitOutputs(const PolyphasePlan<Tap>& plan, OutputCursor& cursor, const Data* stream,
                 int64_t first, Dst* dst, int64_t count, const Policy& policy = {}) {
  for (int64_t i = 0; i < count; ++i) {
    const int taps = plan.count(cursor.phase);
    const int64_t start = plan.phaseTaps + cursor.newest + 1 - taps;
    dst[i] = policy.template output<R>(plan.row(cursor.phase), stream + (start - first), taps);
    cursor.next();
  }
}

template <class Policy, class Tap, class Data, class Dst>
void emitCycles(const PolyphasePlan<Tap>& plan, OutputCursor& cursor, const Data* stream,
                int64_t first, Dst* dst, int64_t count, const Policy& policy) {
  if constexpr (Policy::kWideShortRows) {
    if (plan.mode != MultiRateMode::kLongTaps && plan.phaseTaps <= 3)
      return emitOutputs<Road::kCycleWide>(plan, cursor, stream, first, dst, count, policy);
  }
  emitOutputs<Road::kCycle>(plan, cursor, stream, first, dst, count, policy);
}

inline bool knownMode(MultiRateMode mode) {
  return mode == MultiRateMode::kComplex || mode == MultiRateMode::kLongTaps ||
         mode == MultiRateMode::kDecimate || mode == MultiRateMode::kPolyphase;
}

// Out of place: src and dst must not overlap. dlyIn holds the history and room for blockRoom + 1
// inputs behind it; dlyOut, which may be dlyIn, receives the new history.
template <class Policy, class Tap, class Data, class Dst>
MoxStatus runPolyphase(const PolyphasePlan<Tap>& plan, const Data* src, Dst* dst, Data* dlyIn,
                       Data* dlyOut, int64_t numIters, const Policy& policy = {}) {
  if (!knownMode(plan.mode)) return moxStatusBadStateId;
  const int64_t history = plan.phaseTaps, nIn = numIters * plan.down, nOut = numIters * plan.up;
  const int64_t cycle = 4 * int64_t{plan.up};
  const bool buffered =
      plan.mode == MultiRateMode::kDecimate ? nIn < plan.blockRoom : nIn <= plan.blockRoom;
  OutputCursor cursor(plan);
  if (buffered) {
    moveSamples(dlyIn + history, src, nIn);
    const int64_t tail = nOut % cycle;
    emitCycles(plan, cursor, dlyIn, 0, dst, nOut - tail, policy);
    emitOutputs<Road::kTail>(plan, cursor, dlyIn, 0, dst + (nOut - tail), tail, policy);
    moveSamples(dlyOut, dlyIn + nIn, history);
    return moxStatusOk;
  }
  moveSamples(dlyIn + history, src, plan.blockRoom);
  emitCycles(plan, cursor, dlyIn, 0, dst, plan.headOutputs, policy);
  moveSamples(dlyOut, src + (nIn - history), history);
  const int64_t rest = nOut - plan.headOutputs;
  int64_t tail = rest % cycle, main = rest - tail;
  if (main > 0) {
    main -= cycle;
    tail += cycle;
  }
  emitCycles(plan, cursor, src, history, dst + plan.headOutputs, main, policy);
  emitOutputs<Road::kTail>(plan, cursor, src, history, dst + plan.headOutputs + main, tail, policy);
  return moxStatusOk;
}

// In place. A down-sampling or rate-keeping filter goes in chunks of whole periods through
// `work`, which holds kMultiRateWorkSamples outputs: a chunk's outputs end before the next chunk's
// inputs begin. Otherwise the inputs are copied first.
template <class Policy, class Tap, class Data>
MoxStatus runPolyphaseInPlace(const PolyphasePlan<Tap>& plan, Data* srcDst, Data* dlyIn,
                              Data* dlyOut, int64_t numIters, Data* work) {
  if (!knownMode(plan.mode)) return moxStatusBadStateId;
  const int64_t up = plan.up, down = plan.down;
  if (up > down || up > kMultiRateWorkSamples) {
    Block<Data> copy(numIters * down);
    if (!copy) return moxStatusAllocFailed;
    moveSamples(copy.data(), srcDst, numIters * down);
    return runPolyphase<Policy>(plan, copy.data(), srcDst, dlyIn, dlyOut, numIters);
  }
  const int64_t chunk = kMultiRateWorkSamples / up;
  for (int64_t done = 0; done < numIters;) {
    const int64_t count = std::min(chunk, numIters - done);
    const bool last = done + count == numIters;
    runPolyphase<Policy>(plan, srcDst + done * down, work, dlyIn, last ? dlyOut : dlyIn, count);
    moveSamples(srcDst + done * up, work, count * up);
    done += count;
  }
  return moxStatusOk;
}

// The outputs of floating-point data: sums in the taps' precision, the cycles' by the vector dot
// product of the direct kernel, the per-output loop's one product after another; rows of 1 to 3
// single-precision taps in double, rounded once.
template <class Tap, class Data>
struct FloatOutputs {
  using Form = DirectForm<Tap, Data, Data>;
  static constexpr bool kWideShortRows = std::is_same_v<Tap, Mox32f>;

  template <Road R>
  MOX_INLINE Data output(TapsView<Tap> row, const Data* window, int count) const {
    if constexpr (R == Road::kTail) {
      return Form::one(row, window, count);
    } else if constexpr (R == Road::kCycleWide) {
      double sum = 0;
      for (int k = 0; k < count; ++k) sum += double(row[k]) * double(window[k]);
      return static_cast<Data>(sum);
    } else {
      return dotWindow<Form>(row, window, count);
    }
  }
};

// numIters periods through a record on floating-point data, in place where src is dst.
template <class Tap, class Data>
MoxStatus filterMultiRate(MultiRateRecord<Tap, Data>* record, const Data* src, Data* dst,
                          int numIters) {
  const PolyphasePlan<Tap> plan = record->plan();
  if (int64_t{numIters} * plan.up > INT_MAX || int64_t{numIters} * plan.down > INT_MAX)
    return moxStatusBadLength;
  using Policy = FloatOutputs<Tap, Data>;
  Data* line = record->delay();
  if (src == dst)
    return runPolyphaseInPlace<Policy>(plan, dst, line, line, numIters, record->work());
  return runPolyphase<Policy>(plan, src, dst, line, line, numIters);
}

}  // namespace mox
