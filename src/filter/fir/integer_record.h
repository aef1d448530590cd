// The FIR records with integer taps on 16-bit data, and the one function that lays them out.
//
// A record is an 80-byte header of 32-bit fields and its areas in one block: the stored taps
// (reversed, reduced to 16 bits and a taps factor), the delay area, the 16-bit rows that the dot
// products read, and a work buffer of 16896 bytes for in-place calls. The areas have the sizes
// that the size queries report, so the sizes are the same on both targets.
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
};

template <IntegerKind Kind>
struct IntegerRecord {
  static constexpr bool kComplex = Kind == IntegerKind::Complex32;
  using Sample = std::conditional_t<kComplex, Mox16sc, Mox16s>;
  using Stored =
      std::conditional_t<kComplex, Mox32sc,
                         std::conditional_t<Kind == IntegerKind::Real32, Mox32s, Mox16s>>;

  IntegerFirHeader header;

  int tapsLen() const { return header.tapsLen; }
  Stored* taps() const { return static_cast<Stored*>(header.taps.get()); }
  Sample* delay() const { return static_cast<Sample*>(header.delay.get()); }
  Sample* work() const { return static_cast<Sample*>(header.work.get()); }
  Mox16s* rows() const { return header.rows.get(); }
  // Samples of the work buffer.
  static constexpr int kWorkSamples = kIntegerWorkBytes / sizeof(Sample);
};

// Lays out a record of tapsLen taps and returns it (null when only counting). With R the block
// room, (L + 11) & ~7, the areas are:
//   32-bit real taps: taps al16(4L), delay al16(2 (R + 2L + 4)), rows 8R, work;
//   16-bit taps: the same with taps al16(2L);
//   complex taps: taps al16(8L), delay al16(12L + 16), rows 16L, work;
//   stream: taps al16(2L), then the room of the fixed-shape tables (1136 bytes for 64 taps, 384
//   for 16), and neither delay area nor work.
template <IntegerKind Kind>
IntegerRecord<Kind>* layOutInteger(Layout& layout, int64_t tapsLen) {
  using Record = IntegerRecord<Kind>;
  const int64_t L = tapsLen, R = (L + 11) & ~int64_t{7};
  const auto al16 = [](int64_t bytes) { return roundUp(bytes, 16); };
  int64_t tapsBytes, delayBytes, rowsBytes, workBytes = kIntegerWorkBytes;
  switch (Kind) {
    case IntegerKind::Real32: tapsBytes = al16(4 * L); break;
    case IntegerKind::Complex32: tapsBytes = al16(8 * L); break;
    default: tapsBytes = al16(2 * L); break;
  }
  if constexpr (Kind == IntegerKind::Complex32) {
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
  Mox8u* taps = layout.take<Mox8u>(tapsBytes, 1);
  Mox8u* delay = layout.take<Mox8u>(delayBytes, 1);
  Mox8u* rows = layout.take<Mox8u>(rowsBytes, 1);
  Mox8u* work = layout.take<Mox8u>(workBytes, 1);
  if (!layout.carves()) return nullptr;
  IntegerFirHeader& h = record->header;
  h.id = static_cast<uint32_t>(Kind);
  h.taps = taps;
  h.delay = delayBytes ? delay : nullptr;
  h.tapsLen = static_cast<int32_t>(L);
  h.tapsFactor = 0;
  h.rows = Kind == IntegerKind::Real16 || Kind == IntegerKind::Stream16
               ? reinterpret_cast<Mox16s*>(taps)
               : reinterpret_cast<Mox16s*>(rows);
  h.dlyIndex = 0;
  h.delayRoom = static_cast<int32_t>(delayBytes / sizeof(typename Record::Sample));
  h.work = workBytes ? work : nullptr;
  h.allocated = 0;
  h.rndMode = 0;
  return record;
}

// The bytes that Init needs, with 16 for placing the record on its first multiple of 16.
template <IntegerKind Kind>
int64_t integerRecordSize(int64_t tapsLen) {
  Layout counter;
  layOutInteger<Kind>(counter, tapsLen);
  return counter.size() + 16;
}

}  // namespace mox
