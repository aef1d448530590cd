// The IIR record: a 48-byte header of 32-bit words, then the normalised taps, the delay line, the
// tables of the block runs and the work buffer, in one block.
//
// One function lays a record out, for GetStateSize and Init alike. The sizes that callers are told
// are fixed; each form names the regions that those sizes reserve, and the record uses less than
// it is given.
#pragma once

#include <cstdint>

#include "frame/block.h"
#include "frame/layout.h"
#include "kernels/complex.h"
#include "kernels/vec.h"

namespace mox {

// 'I', 'I' and two digits, the first character in the most significant byte.
constexpr uint32_t iirId(int number) {
  return 0x49490000u | uint32_t('0' + number / 10) << 8 | uint32_t('0' + number % 10);
}

// Arbitrary order, biquad cascade, or biquad cascade in direct form I, whose delay line holds
// x[n-2], x[n-1], y[n-2], y[n-1] of each section.
enum class IirForm { Arbitrary, BiQuad, DirectFormI };

constexpr bool isDirectFormI(uint32_t id) { return id == iirId(29) || id == iirId(30); }

// Samples that one block run takes at most: the length of the work buffer.
constexpr int kIirChunk = 1024;

// Lanes of the look-ahead in the all-pole runs: one register of the arithmetic type, or of each
// part of a complex one.
template <class T>
struct IirLaneCount {
  static constexpr int value = registerLanes<T>;
};
template <class P>
struct IirLaneCount<Complex<P>> {
  static constexpr int value = registerLanes<P>;
};
template <class T>
constexpr int kIirLanes = IirLaneCount<T>::value;

// Values of one pole table for order n: the lanes' impulse response behind as many zeros, then
// the response of each lane to each of the n past outputs.
template <class T>
constexpr int64_t poleTableLength(int64_t order) {
  return kIirLanes<T> * (order + 2);
}

// The numbers that complex records compute with have the layout of the public element types.
inline const Complex<Mox32f>* numbers(const Mox32fc* values) {
  return reinterpret_cast<const Complex<Mox32f>*>(values);
}
inline const Complex<Mox64f>* numbers(const Mox64fc* values) {
  return reinterpret_cast<const Complex<Mox64f>*>(values);
}
inline Complex<Mox32f>* numbers(Mox32fc* values) {
  return reinterpret_cast<Complex<Mox32f>*>(values);
}
inline Complex<Mox64f>* numbers(Mox64fc* values) {
  return reinterpret_cast<Complex<Mox64f>*>(values);
}
static_assert(sizeof(Complex<Mox32f>) == sizeof(Mox32fc) &&
              sizeof(Complex<Mox64f>) == sizeof(Mox64fc));

template <class T>
struct IirRecord {
  uint32_t id;
  Offset<T> taps;     // b0..bN then a1..aN, or b0 b1 b2 a1 a2 a section, all divided by a0
  Offset<T> dlyLine;  // transposed direct form II state: N values and a zero, or 2 a section
  int32_t dlyLen;
  Offset<T> numTab;  // not used by these runs
  Offset<T> poles;   // the pole table, one a section
  int32_t numBq;
  Offset<T> oneTab;  // not used by these runs
  Offset<T> work;
  Offset<T> work2;
  uint32_t isAlloc;
  Offset<T> dlyLineDF1;

  int order() const { return numBq ? 2 : dlyLen; }
  int sections() const { return numBq ? numBq : 1; }
  int64_t tapsPerSection() const { return 2 * int64_t{order()} + 1; }
};

static_assert(sizeof(IirRecord<float>) == 48);

// Bytes that the stated size of a form reserves for each region.
struct IirShape {
  int64_t taps, dlyLine, tables, work, spare;
};

constexpr int kIirRecordAlignment = 32;

// The 32f forms. `count` is the order or the number of sections.
constexpr IirShape iirShape32f(IirForm form, int64_t count, bool mixed, bool widenedOrder2) {
  const int64_t work = int64_t{4} * kIirChunk * (mixed ? 2 : 1);
  if (form == IirForm::Arbitrary) {
    const int64_t n = count, recursion = widenedOrder2 && n == 2 ? 120 : 4 * n + 12;
    return {roundUp(8 * n + 4, 16), roundUp(4 * n + 4, 16), 4 * (4 * n + 4) + 4 * recursion, work,
            41};
  }
  const int64_t b = count;
  if (form == IirForm::DirectFormI) return {roundUp(20 * b, 16), 16 * b, 128 * b, 0, 1};
  // The unmixed record keeps 16 more bytes behind its delay line and a larger spare.
  return mixed ? IirShape{roundUp(20 * b, 16), roundUp(8 * b, 16), 160 * b, work, 41}
               : IirShape{roundUp(20 * b, 16), roundUp(8 * b, 16) + 16, 288 * b, work, 49};
}

// The 64f forms.
constexpr IirShape iirShape64f(IirForm form, int64_t count, bool mixed) {
  const int64_t work = int64_t{8} * kIirChunk * (mixed ? 2 : 1);
  if (form == IirForm::Arbitrary) {
    const int64_t n = count;
    return {roundUp(16 * n + 8, 16), roundUp(8 * n + 8, 16), 8 * (6 * n + 14), work, 1};
  }
  const int64_t b = count;
  // Direct form I (only for Mox32s data) keeps four values a section and room for two more.
  if (form == IirForm::DirectFormI) return {roundUp(40 * b, 16), 48 * b, 256 * b, work, 1};
  return {roundUp(40 * b, 16), 16 * b, 256 * b, work, 1};
}

// The complex forms, of Mox32fc or Mox64fc taps (`partBytes` 4 or 8).
constexpr IirShape iirShapeComplex(IirForm form, int64_t count, int partBytes, bool mixed) {
  const int64_t n = count, b = count, buffers = mixed ? 2 : 1;
  if (partBytes == 4) {
    const int64_t work = 8 * kIirChunk * buffers;
    if (form == IirForm::Arbitrary)
      return {roundUp(16 * n + 8, 32), roundUp(8 * n + 8, 32), 8 * (16 * n + 36), work, 97};
    return {roundUp(40 * b, 32), roundUp(16 * b, 32), 8 * 148 * b, work, 49};
  }
  if (form == IirForm::Arbitrary)
    return {16 * (2 * n + 1), 16 * (n + 1), 16 * (14 * n + 10), 16 * (n + kIirChunk) * buffers, 1};
  return {80 * b, 32 * b, 1024 * b, 16 * kIirChunk * buffers, 1};
}

// Where the regions of a record lie; all null when the layout only counts.
template <class T>
struct IirRegions {
  IirRecord<T>* record;
  T *taps, *dlyLine, *tables, *work;
};

// Lays a record of `shape` out, each region on 16 bytes and the record on 32.
template <class T>
IirRegions<T> layOutIir(Layout& layout, const IirShape& shape) {
  const auto region = [&](int64_t bytes) {
    layout.align(16);
    T* place = layout.take<T>(0);
    layout.skip(bytes);
    return place;
  };
  IirRegions<T> regions;
  regions.record = layout.take<IirRecord<T>>(1, kIirRecordAlignment);
  regions.taps = region(shape.taps);
  regions.dlyLine = region(shape.dlyLine);
  regions.tables = region(shape.tables);
  regions.work = region(shape.work);
  layout.skip(shape.spare);
  return regions;
}

// Bytes that GetStateSize reports: the layout and room to align the record.
template <class T>
int64_t iirSize(const IirShape& shape) {
  Layout layout;
  layOutIir<T>(layout, shape);
  return layout.size() + kIirRecordAlignment - 1;
}

}  // namespace mox
