// The FIR records with integer taps on 16-bit data, and the one function that lays them out.
//
// A record is an 80-byte header of 32-bit fields and its areas in one block: the stored taps
// (reversed, reduced to 16 bits and a taps factor), the delay area, the 16-bit rows that the dot
// products read, and for single-rate records a work buffer of 16896 bytes for in-place calls;
// multi-rate records add room for the tables of other arrangements. The areas have the sizes that
// the size queries report, so the sizes are the same on both targets.
#pragma once

#include <cstdint>

#include "filter/fir/single_rate_record.h"
#include "frame/layout.h"

namespace mox {

struct IntegerFirHeader {
  uint32_t id;
  Offset<void> taps;   // the stored taps, reversed: Mox32s, Mox32sc or Mox16s
  Offset<void> delay;  // Mox16s or Mox16sc samples
  int32_t tapsLen;
  int32_t tapsFactor;
  Offset<Mox16s> rows;  // real: the stored taps; complex: (tr, -ti) pairs, then (ti, tr) pairs
  int32_t dlyIndex;
  int32_t delayRoom;  // samples of the delay area
  Offset<void> work;
  int32_t allocated;
  int32_t rndMode;  // stream records: 0 shifts down, 1 ties to even, 2 ties away
  int32_t lineLen;  // samples of the delay line that GetDlyLine gives
  // Multi-rate records: the factors and phases, the inputs that a call may buffer behind the
  // history, and the outputs whose windows start in the history.
  int32_t up, down, upPhase, downPhase;
  int32_t blockRoom, headOutputs;
};

constexpr int kIntegerHeaderBytes = 80;
static_assert(sizeof(IntegerFirHeader) <= kIntegerHeaderBytes);
constexpr int kIntegerWorkBytes = 16896;

// The kinds, each with its identifier.
enum class IntegerKind : uint32_t {
  Real32 = firId(9),      // 32-bit taps on 16s
  Complex32 = firId(10),  // 32-bit complex taps on 16sc
  Real16 = firId(29),     // 16-bit taps on 16s
  Stream16 = firId(31),   // 16-bit taps on a caller's stream of 16s
  Real32MR = firId(11),
  Complex32MR = firId(12),
  Real16MR = firId(30),
  Stream16MR = firId(32),
};

constexpr bool isMultiRate(IntegerKind kind) {
  return kind == IntegerKind::Real32MR || kind == IntegerKind::Complex32MR ||
         kind == IntegerKind::Real16MR || kind == IntegerKind::Stream16MR;
}
constexpr bool isComplexKind(IntegerKind kind) {
  return kind == IntegerKind::Complex32 || kind == IntegerKind::Complex32MR;
}
constexpr bool hasTaps32(IntegerKind kind) {
  return kind == IntegerKind::Real32 || kind == IntegerKind::Real32MR || isComplexKind(kind);
}

template <IntegerKind Kind>
struct IntegerRecord {
  static constexpr bool kComplex = isComplexKind(Kind);
  static constexpr bool kMultiRate = isMultiRate(Kind);
  using Sample = std::conditional_t<kComplex, Mox16sc, Mox16s>;
  using Stored =
      std::conditional_t<kComplex, Mox32sc, std::conditional_t<hasTaps32(Kind), Mox32s, Mox16s>>;

  IntegerFirHeader header;

  int tapsLen() const { return header.tapsLen; }
  Stored* taps() const { return static_cast<Stored*>(header.taps.get()); }
  Sample* delay() const { return static_cast<Sample*>(header.delay.get()); }
  Sample* work() const { return static_cast<Sample*>(header.work.get()); }
  Mox16s* rows() const { return header.rows.get(); }
  // Samples of the work buffer.
  static constexpr int kWorkSamples = kIntegerWorkBytes / sizeof(Sample);
};

// The shape of a multi-rate record: factors, phases and the lengths that its sizes derive from.
struct IntegerRates {
  int64_t up = 1, down = 1, upPhase = 0, downPhase = 0;
};

// Lays out a record of tapsLen taps and returns it (null when only counting). With R the block
// room, (L + 11) & ~7, the single-rate areas are:
//   32-bit real taps: taps al16(4L), delay al16(2 (R + 2L + 4)), rows 8R, work;
//   16-bit taps: the same with taps al16(2L);
//   complex taps: taps al16(8L), delay al16(12L + 16), rows 16L, work;
//   stream: taps al16(2L), then the room of the fixed-shape tables (1136 bytes for 64 taps, 384
//   for 16), and neither delay area nor work.
// Multi-rate records, with P = ceil(L / up), D = 3 down + L rounded up to a multiple of up,
// X = 4 down (floor(P / (4 down)) + 1), M = max(D, up P rounded up to 4) (complex: to 2; 16-bit
// taps: M = D), have room of 16 up + 16, taps as above (16-bit taps: al16(4L), but stream
// records al16(2L)), rows al16(8M) (complex 64M; stream records al16(8D), at least 1312 bytes
// for 64 taps 2:5 and 400 for 44 taps 1:10), delay al16(2 (P + X) + 4) (complex: 4 (P + X) + 8)
// and 32M of room (not for complex taps, whose rows have it).
template <IntegerKind Kind>
IntegerRecord<Kind>* layOutInteger(Layout& layout, int64_t tapsLen, const IntegerRates& mr = {}) {
  using Record = IntegerRecord<Kind>;
  using Sample = typename Record::Sample;
  const int64_t L = tapsLen, R = (L + 11) & ~int64_t{7};
  const auto al16 = [](int64_t bytes) { return roundUp(bytes, 16); };
  int64_t tapsBytes =
      hasTaps32(Kind) ? al16(int64_t{sizeof(typename Record::Stored)} * L) : al16(2 * L);
  int64_t phasesBytes = 0, delayBytes, rowsBytes, workBytes = kIntegerWorkBytes, roomBytes = 0;
  const int64_t U = mr.up, N = mr.down, P = divideRoundingUp(L, U);
  const int64_t D = roundUp(3 * N + L, U), X = 4 * N * ((P + 4 * N) / (4 * N));
  if constexpr (Record::kMultiRate) {
    const int64_t M = Kind == IntegerKind::Real32MR      ? std::max(D, U * roundUp(P, 4))
                      : Kind == IntegerKind::Complex32MR ? std::max(D, U * roundUp(P, 2))
                                                         : D;
    phasesBytes = 16 * U + 16;
    if (Kind == IntegerKind::Real16MR) tapsBytes = al16(4 * L);
    rowsBytes = Record::kComplex ? 64 * M : al16(8 * M);
    if (Kind == IntegerKind::Stream16MR) {
      const bool upBy2Down5 = U == 2 && N == 5 && L == 64, down10 = U == 1 && N == 10 && L == 44;
      rowsBytes = std::max<int64_t>(rowsBytes, upBy2Down5 ? 1312 : down10 ? 400 : 0);
    }
    delayBytes = al16(int64_t{sizeof(Sample)} * (P + X) + 2 * int64_t{sizeof(Sample)});
    roomBytes = Record::kComplex ? 0 : 32 * M;
    workBytes = 0;
  } else if constexpr (Kind == IntegerKind::Complex32) {
    delayBytes = al16(12 * L + 16);
    rowsBytes = 16 * L;
  } else if constexpr (Kind == IntegerKind::Stream16) {
    // The stored taps serve as the row.
    delayBytes = 0;
    rowsBytes = L == 64 ? 1136 : L == 16 ? 384 : 0;
    workBytes = 0;
  } else {
    delayBytes = al16(2 * (R + 2 * L + 4));
    rowsBytes = 8 * R;
  }
  auto* record = reinterpret_cast<Record*>(layout.take<Mox8u>(kIntegerHeaderBytes, 1));
  layout.skip(phasesBytes);
  Mox8u* taps = layout.take<Mox8u>(tapsBytes, 1);
  Mox8u* rows = layout.take<Mox8u>(rowsBytes, 1);
  Mox8u* delay = layout.take<Mox8u>(delayBytes, 1);
  Mox8u* work = layout.take<Mox8u>(workBytes, 1);
  layout.skip(roomBytes);
  if (!layout.carves()) return nullptr;
  IntegerFirHeader& h = record->header;
  h.id = 0;  // written once the record is complete
  h.taps = taps;
  h.delay = delayBytes ? delay : nullptr;
  h.tapsLen = static_cast<int32_t>(L);
  h.tapsFactor = 0;
  h.rows = !Record::kMultiRate && !hasTaps32(Kind) ? reinterpret_cast<Mox16s*>(taps)
                                                   : reinterpret_cast<Mox16s*>(rows);
  h.dlyIndex = 0;
  h.delayRoom = static_cast<int32_t>(delayBytes / int64_t{sizeof(Sample)});
  h.work = workBytes ? work : nullptr;
  h.allocated = 0;
  h.rndMode = 0;
  h.lineLen = static_cast<int32_t>(Record::kMultiRate ? P : L);
  h.up = static_cast<int32_t>(U);
  h.down = static_cast<int32_t>(N);
  h.upPhase = static_cast<int32_t>(mr.upPhase);
  h.downPhase = static_cast<int32_t>(mr.downPhase);
  h.blockRoom = static_cast<int32_t>(X + 1);
  h.headOutputs = static_cast<int32_t>(divideRoundingUp(P, N) * U);
  return record;
}

// The bytes that Init needs, with 16 for placing the record on its first multiple of 16.
template <IntegerKind Kind>
int64_t integerRecordSize(int64_t tapsLen, const IntegerRates& mr = {}) {
  Layout counter;
  layOutInteger<Kind>(counter, tapsLen, mr);
  return counter.size() + 16;
}

}  // namespace mox
