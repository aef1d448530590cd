// The multi-rate FIR records with floating-point taps, the one function that lays them out, and
// what reads and writes their taps and delay lines.
//
// Input m of a call sits at position m * up + upPhase of the up-sampled signal and output n at
// position n * down + downPhase; output n is the sum over k < tapsLen of h[k] times the up-sampled
// sample at its position - k. The inputs that meet an output are those of one phase: with
// ph = (position - upPhase) mod up, they are the newest input at or before the position and the
// ones before it, with the taps h[ph], h[ph + up], ... So the record keeps one row of taps per
// phase, oldest sample first, and the delay line of the P = ceil(tapsLen / up) newest inputs.
//
// The areas have the sizes that the size queries report, for each arrangement of the record (a
// long-taps, decimating or polyphase one for real taps, one for complex taps), so that sizes are
// the same on both targets. The run needs only the rows, or in the long-taps arrangement its tap
// sets; the room of each arrangement's tables is kept.
//
// Long taps: the outputs of a cycle of 4 * up go in up groups of four consecutive ones, group p
// (outputs 4p to 4p + 3) over the groupLen = ceil((3 down + tapsLen) / up) inputs from the first
// input of output 4p. Tap set p holds, for each of those positions t, the four taps with which
// input t meets outputs 4p to 4p + 3, zero where it does not: 4 * groupLen taps, up * 4 *
// groupLen = 4 M in all, the room of the rows.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

#include "filter/fir/direct_kernel.h"
#include "filter/fir/single_rate_record.h"
#include "frame/layout.h"
#include "mox/status.h"
#include "vector/basics/bytes.h"

namespace mox {

// The arrangement that a real-taps record is built in; it sets blockRoom and headOutputs, which
// decide which outputs the run's per-output loop computes.
enum class MultiRateMode : int32_t { kComplex = 0, kLongTaps = 1, kDecimate = 2, kPolyphase = 3 };

// The identifier of the multi-rate record of each pair.
template <class Tap, class Data>
constexpr int kMultiRateNumber = [] {
  constexpr bool kReal = !isComplex<Tap>, k64 = sizeof(PartOf<Tap>) == 8;
  using D = PartOf<Data>;
  if constexpr (std::is_same_v<D, Mox16s>) return k64 ? (kReal ? 27 : 28) : (kReal ? 7 : 8);
  if constexpr (std::is_same_v<D, Mox32s>) return kReal ? 23 : 24;
  if constexpr (std::is_same_v<D, Mox32f>) return k64 ? (kReal ? 19 : 20) : (kReal ? 3 : 4);
  return kReal ? 15 : 16;
}();

// The derived lengths of a record of L taps, factors up and down.
struct MultiRateShape {
  int64_t tapsLen, up, down;
  int64_t phaseTaps;  // P, the taps of the longest phase and the samples of the delay line
  int64_t m;          // the smallest multiple of up from 3 * down + tapsLen
  int64_t a;          // complex records: the larger of up * (P rounded up to even) and m
  int64_t blockRoom;  // inputs that a call buffers behind the history
  int64_t headOutputs;
  MultiRateMode mode;
};

// The checks of the multi-rate constructors and size queries, in their order.
inline MoxStatus checkMultiRateFactors(int tapsLen, int up, int down) {
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (up < 1 || down < 1) return moxStatusBadMRFactor;
  return moxStatusOk;
}

inline MoxStatus checkMultiRatePhases(int up, int upPhase, int down, int downPhase) {
  if (upPhase < 0 || upPhase >= up || downPhase < 0 || downPhase >= down)
    return moxStatusBadMRPhase;
  return moxStatusOk;
}

// The arrangement by the ratio tapsLen / (3 * down + tapsLen), formed in the taps' precision:
// long taps above 0.3 (with up-sampling) or 0.5 (without), else short taps.
template <class Tap>
MultiRateMode multiRateMode(int64_t tapsLen, int64_t up, int64_t down) {
  if constexpr (isComplex<Tap>) {
    return MultiRateMode::kComplex;
  } else {
    const int64_t whole = 3 * down + tapsLen;
    bool longTaps;
    if constexpr (sizeof(Tap) == 4) {
      const float ratio = float(tapsLen) / float(whole);
      longTaps = up > 1 ? double(ratio) > 0.3 : ratio > 0.5f;
    } else {
      const double ratio = double(tapsLen) / double(whole);
      longTaps = ratio > (up > 1 ? 0.3 : 0.5);
    }
    if (longTaps) return MultiRateMode::kLongTaps;
    return up > 1 ? MultiRateMode::kPolyphase : MultiRateMode::kDecimate;
  }
}

template <class Tap>
MultiRateShape multiRateShape(int64_t tapsLen, int64_t up, int64_t down) {
  MultiRateShape s{};
  s.tapsLen = tapsLen;
  s.up = up;
  s.down = down;
  s.mode = multiRateMode<Tap>(tapsLen, up, down);
  s.phaseTaps = divideRoundingUp(tapsLen, up);
  s.m = roundUp(3 * down + tapsLen, up);
  s.a = std::max(up * ((s.phaseTaps + 1) & ~int64_t{1}), s.m);
  // The room: past the history (or a long-taps group's span) to the next whole 4 * down inputs,
  // and a sample more; then as many periods as make the head a multiple of 4 * up outputs.
  const int64_t span = s.mode == MultiRateMode::kLongTaps ? s.m / up : s.phaseTaps;
  s.blockRoom = 4 * down * ((span + 4 * down) / (4 * down)) + 1;
  int64_t head = divideRoundingUp(s.phaseTaps, down) * up;
  while (head % (4 * up) != 0) {
    head += up;
    s.blockRoom += down;
  }
  s.headOutputs = head;
  return s;
}

struct MultiRateHeader {
  uint32_t id;
  Offset<void> taps;   // reversed: element k is the caller's tap tapsLen - 1 - k
  Offset<void> delay;  // the history in the data type, oldest first, and room for blockRoom inputs
  int32_t tapsLen;
  int32_t up;
  int32_t blockRoom;
  int32_t down;
  int32_t headOutputs;
  Offset<void> rows;  // row ph, phaseTaps apart: the taps of phase ph, oldest sample first; or
                      // the tap sets of the long-taps arrangement
  Offset<void> work;  // 4096 samples of the taps' type at least, for in-place calls
  int32_t phaseTaps;
  int32_t mode;
  int32_t upPhase;
  int32_t downPhase;
  int32_t allocated;
};

constexpr int kMultiRateHeaderBytes = 112;
static_assert(sizeof(MultiRateHeader) <= kMultiRateHeaderBytes);

// Outputs that an in-place call can collect in the work area.
constexpr int kMultiRateWorkSamples = 4096;

// What the polyphase run reads of a filter: its rows and factors. Callers with delay lines of
// their own fill one from a record.
template <class Tap>
struct PolyphasePlan {
  const Tap* rows;
  int32_t phaseTaps, tapsLen, up, down, upPhase, downPhase, blockRoom, headOutputs;
  MultiRateMode mode;
  int32_t fewestTaps, longPhases;  // tapsLen / up and tapsLen % up
  const Tap* tapSets;              // long taps: the tap sets, in place of the rows; else null
  int32_t groupLen;                // long taps: the positions of a tap set

  // The taps of phase ph: ceil((tapsLen - ph) / up), or none.
  MOX_INLINE int count(int64_t phase) const { return fewestTaps + (phase < longPhases ? 1 : 0); }
  MOX_INLINE TapsView<Tap> row(int64_t phase) const {
    return TapsView<Tap>::stored(rows + phase * phaseTaps);
  }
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

template <class Tap, class Data>
struct MultiRateRecord {
  MultiRateHeader header;

  static constexpr uint32_t kId = firId(kMultiRateNumber<Tap, Data>);

  int tapsLen() const { return header.tapsLen; }
  Tap* taps() const { return static_cast<Tap*>(header.taps.get()); }
  Tap* rows() const { return static_cast<Tap*>(header.rows.get()); }
  Data* delay() const { return static_cast<Data*>(header.delay.get()); }
  Data* work() const { return static_cast<Data*>(header.work.get()); }

  // Complex taps have one arrangement, whatever the mode word holds.
  PolyphasePlan<Tap> plan() const {
    const MultiRateHeader& h = header;
    const auto mode = isComplex<Tap> ? MultiRateMode::kComplex : MultiRateMode(h.mode);
    PolyphasePlan<Tap> plan{rows(),           h.phaseTaps,
                            h.tapsLen,        h.up,
                            h.down,           h.upPhase,
                            h.downPhase,      h.blockRoom,
                            h.headOutputs,    mode,
                            h.tapsLen / h.up, h.tapsLen % h.up,
                            nullptr,          0};
    if (mode == MultiRateMode::kLongTaps) {
      std::swap(plan.rows, plan.tapSets);
      plan.groupLen = static_cast<int32_t>(divideRoundingUp(3 * int64_t{h.down} + h.tapsLen, h.up));
    }
    return plan;
  }
};

// The multi-rate record of <Tap, Data> that `state` points to, or null for any other record.
template <class Tap, class Data>
MultiRateRecord<Tap, Data>* multiRateRecordOf(const void* state) {
  using Record = MultiRateRecord<Tap, Data>;
  auto* record = static_cast<Record*>(const_cast<void*>(state));
  return record->header.id == Record::kId ? record : nullptr;
}

// Lays out a record over `layout` and returns its header (null when only counting). A record in
// caller memory has the larger work area that the stated sizes give it.
template <class Tap, class Data>
MultiRateRecord<Tap, Data>* layOutMultiRate(Layout& layout, const MultiRateShape& s,
                                            bool allocated) {
  using Record = MultiRateRecord<Tap, Data>;
  constexpr int64_t e = sizeof(Tap);
  constexpr bool kComplex = isComplex<Tap>, k64 = sizeof(PartOf<Tap>) == 8;
  const int64_t L = s.tapsLen, u = s.up, M = s.m, A = s.a;
  const bool longTaps = s.mode == MultiRateMode::kLongTaps;
  int64_t rowsBytes, workBytes;
  if constexpr (!kComplex) {
    rowsBytes = 4 * M * e;
    if constexpr (!k64)
      workBytes = 4 * std::max(longTaps ? 4 * M : 8 * M, int64_t{4096});
    else
      workBytes = longTaps ? 8 * std::max(4 * M, int64_t{4096}) : std::max(32 * M, int64_t{32768});
  } else {
    rowsBytes = k64 ? 128 * A : roundUp<int64_t>(64 * A, 16);
    workBytes = std::max(32 * A, k64 ? int64_t{65536} : int64_t{32768});
  }
  if (allocated) workBytes = kMultiRateWorkSamples * e;
  auto* record = reinterpret_cast<Record*>(layout.take<Mox8u>(kMultiRateHeaderBytes, 16));
  Tap* taps = reinterpret_cast<Tap*>(layout.take<Mox8u>(roundUp<int64_t>(e * L, 16), 16));
  Tap* rows = reinterpret_cast<Tap*>(layout.take<Mox8u>(rowsBytes, 16));
  layout.skip(roundUp<int64_t>(longTaps ? 4 * u + 4 : 16 * u + 4, 16));
  Data* delay = reinterpret_cast<Data*>(
      layout.take<Mox8u>(roundUp<int64_t>(e * (s.phaseTaps + s.blockRoom + 1), 16), 16));
  Data* work = reinterpret_cast<Data*>(layout.take<Mox8u>(workBytes, 16));
  if (!layout.carves()) return nullptr;
  MultiRateHeader& h = record->header;
  h.taps = taps;
  h.rows = rows;
  h.delay = delay;
  h.work = work;
  return record;
}

// The bytes that Init needs, placement included: the header and areas, and the 15 bytes (16 for
// long taps) that moving the record to a multiple of 16 may cost.
template <class Tap, class Data>
int64_t multiRateSize(const MultiRateShape& shape) {
  Layout counter;
  layOutMultiRate<Tap, Data>(counter, shape, false);
  return counter.size() + (shape.mode == MultiRateMode::kLongTaps ? 16 : 15);
}

template <class Tap, class Data>
int64_t multiRateAllocatedSize(const MultiRateShape& shape) {
  Layout counter;
  layOutMultiRate<Tap, Data>(counter, shape, true);
  return counter.size();
}

// The tap sets of a long-taps record: output n of a cycle, of phase ph, meets its count(ph) inputs
// from its first one with row ph; its group starts at the first input of output 4 (n / 4).
template <class Tap>
void writeTapSets(const PolyphasePlan<Tap>& plan, const Tap* taps, Tap* sets) {
  const int64_t up = plan.up, groupLen = plan.groupLen;
  std::fill(sets, sets + 4 * up * groupLen, Tap(0));
  OutputCursor cursor(plan);
  int64_t groupStart = 0;
  for (int64_t n = 0; n < 4 * up; ++n, cursor.next()) {
    const int64_t count = plan.count(cursor.phase), start = cursor.newest + 1 - count;
    if (n % 4 == 0) groupStart = start;
    Tap* set = sets + (n / 4) * 4 * groupLen + 4 * (start - groupStart) + n % 4;
    for (int64_t i = 0; i < count; ++i) set[4 * i] = taps[cursor.phase + (count - 1 - i) * up];
  }
}

// The reversed taps and the rows of every phase (or the tap sets), from the caller's taps.
template <class Tap, class Data>
void writeMultiRateTaps(MultiRateRecord<Tap, Data>* record, const Tap* taps) {
  const PolyphasePlan<Tap> plan = record->plan();
  const int L = plan.tapsLen, up = plan.up;
  Tap* reversed = record->taps();
  for (int k = 0; k < L; ++k) reversed[k] = taps[L - 1 - k];
  if constexpr (!isComplex<Tap>)
    if (plan.tapSets) return writeTapSets(plan, taps, record->rows());
  for (int phase = 0; phase < std::min(up, L); ++phase) {
    Tap* row = record->rows() + int64_t{phase} * plan.phaseTaps;
    const int count = plan.count(phase);
    for (int i = 0; i < count; ++i) row[i] = taps[phase + int64_t{count - 1 - i} * up];
  }
}

// Builds a record in `layout` from validated arguments.
template <class Tap, class Data>
MultiRateRecord<Tap, Data>* buildMultiRate(Layout& layout, const MultiRateShape& s, bool allocated,
                                           const Tap* taps, int upPhase, int downPhase,
                                           const Data* dlyLine) {
  auto* record = layOutMultiRate<Tap, Data>(layout, s, allocated);
  MultiRateHeader& h = record->header;
  h.id = MultiRateRecord<Tap, Data>::kId;
  h.tapsLen = static_cast<int32_t>(s.tapsLen);
  h.up = static_cast<int32_t>(s.up);
  h.down = static_cast<int32_t>(s.down);
  h.upPhase = upPhase;
  h.downPhase = downPhase;
  h.blockRoom = static_cast<int32_t>(s.blockRoom);
  h.headOutputs = static_cast<int32_t>(s.headOutputs);
  h.phaseTaps = static_cast<int32_t>(s.phaseTaps);
  h.mode = static_cast<int32_t>(s.mode);
  h.allocated = allocated;
  writeMultiRateTaps(record, taps);
  const size_t history = s.phaseTaps;
  Data* line = record->delay();
  ownsZero_8u(line, (history + s.blockRoom + 1) * sizeof(Data));
  if (dlyLine)
    for (size_t i = 0; i < history; ++i) line[i] = dlyLine[history - 1 - i];
  return record;
}

// ---- Taps and delay lines ----

template <class Tap, class Data>
void multiRateGetTaps(const MultiRateRecord<Tap, Data>* record, Tap* taps) {
  const int L = record->tapsLen();
  for (int k = 0; k < L; ++k) taps[k] = record->taps()[L - 1 - k];
}

// New taps act from the next call on; the history stays.
template <class Tap, class Data>
void multiRateSetTaps(MultiRateRecord<Tap, Data>* record, const Tap* taps) {
  writeMultiRateTaps(record, taps);
}

// The phaseTaps newest inputs, newest first.
template <class Tap, class Data>
void multiRateGetDlyLine(const MultiRateRecord<Tap, Data>* record, Data* dlyLine) {
  const int n = record->header.phaseTaps;
  for (int k = 0; k < n; ++k) dlyLine[k] = record->delay()[n - 1 - k];
}

template <class Tap, class Data>
void multiRateSetDlyLine(MultiRateRecord<Tap, Data>* record, const Data* dlyLine) {
  const int n = record->header.phaseTaps;
  Data* line = record->delay();
  if (dlyLine)
    for (int k = 0; k < n; ++k) line[n - 1 - k] = dlyLine[k];
  else
    ownsZero_8u(line, size_t(n) * sizeof(Data));
}

template <class Tap, class Data>
void multiRateRelease(MultiRateRecord<Tap, Data>* record) {
  if (record->header.allocated) moxFree(record);
}

}  // namespace mox
