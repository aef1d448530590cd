// Building IIR records: the taps loader, Init, InitAlloc and Free, for every form and type.
#pragma once

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "filter/iir/record.h"
#include "filter/iir/run.h"
#include "frame/block.h"
#include "frame/checks.h"
#include "mox/convert.h"
#include "mox/status.h"

namespace mox {

// What a record needs besides its type: identifier, form and the sizes of its regions.
struct IirKind {
  uint32_t id;
  IirForm form;
  IirShape (*shape)(int64_t count);
  bool mixed = false;  // whether the record has a second work buffer, for data of another type
};

// Caller's taps of one section: b0..bN, a0..aN.
template <class T>
constexpr int64_t callerTapsPerSection(IirForm form, int order) {
  return form == IirForm::Arbitrary ? 2 * int64_t{order} + 2 : 6;
}

// moxStatusDivByZero if a leading tap is zero: a0 of every form, and b0 of every biquad section.
template <class T>
MoxStatus checkLeadingTaps(IirForm form, const T* taps, int count) {
  if (form == IirForm::Arbitrary) return isZero(taps[count + 1]) ? moxStatusDivByZero : moxStatusOk;
  for (int s = 0; s < count; ++s)
    if (isZero(taps[6 * s]) || isZero(taps[6 * s + 3])) return moxStatusDivByZero;
  return moxStatusOk;
}

// Rebuilds the pole tables from the record's taps.
template <class T>
void buildPoleTables(IirRecord<T>& record) {
  const int n = record.order();
  for (int s = 0; s < record.sections(); ++s)
    buildPoleTable(record.taps + record.tapsPerSection() * s + n, n,
                   record.poles + poleTableLength<T>(n) * s);
}

// Taps divided by a leading tap a0, as the records keep them: times r = 1/a0, or for complex a0
// times conj(a0) / |a0|^2, each product in the taps' precision.
template <class T>
struct IirNormaliser {
  T r;
  IirNormaliser(T a0, IirForm) : r(reciprocal(a0)) {}
  T operator()(T v) const { return v * r; }
};

// Mox32fc taps: an arbitrary-order filter normalises in double and rounds once; a biquad section
// in single precision, from |a0|^2 formed in double and rounded.
template <>
struct IirNormaliser<Complex<Mox32f>> {
  double re, im;
  bool wide;
  IirNormaliser(Complex<Mox32f> a0, IirForm form) : wide(form == IirForm::Arbitrary) {
    const double m = double(a0.re) * double(a0.re) + double(a0.im) * double(a0.im);
    if (wide) {
      const double inv = 1 / m;
      re = a0.re * inv;
      im = -double(a0.im) * inv;
    } else {
      const Mox32f narrow = Mox32f(m);
      re = a0.re / narrow;
      im = -a0.im / narrow;
    }
  }
  Complex<Mox32f> operator()(Complex<Mox32f> v) const {
    if (wide) return {Mox32f(v.re * re - v.im * im), Mox32f(v.re * im + v.im * re)};
    const Mox32f r = Mox32f(re), i = Mox32f(im);
    return {v.re * r - v.im * i, v.re * i + v.im * r};
  }
};

// Stores the normalised taps and rebuilds the pole tables; on an error the record is unchanged.
template <class T>
MoxStatus loadIirTaps(IirRecord<T>& record, const T* callers) {
  const IirForm form = record.numBq ? IirForm::BiQuad : IirForm::Arbitrary;
  const int n = record.order(), sections = record.sections();
  if (const auto error = checkLeadingTaps(form, callers, record.numBq ? sections : n)) return error;
  const int64_t given = callerTapsPerSection<T>(form, n), kept = record.tapsPerSection();
  for (int s = 0; s < sections; ++s) {
    const T* from = callers + given * s;
    T* to = record.taps + kept * s;
    const IirNormaliser<T> normalised(from[n + 1], form);
    for (int i = 0; i <= n; ++i) to[i] = normalised(from[i]);
    for (int k = 1; k <= n; ++k) to[n + k] = normalised(from[n + 1 + k]);
  }
  buildPoleTables(record);
  return moxStatusOk;
}

// Writes or clears the delay line of `record`.
template <class T>
void setIirDelayLine(IirRecord<T>& record, const T* line) {
  const size_t bytes = size_t(record.dlyLen) * sizeof(T);
  if (line)
    std::memcpy(record.dlyLine.get(), line, bytes);
  else
    std::memset(record.dlyLine.get(), 0, bytes);
}

// The size of a record of `kind`, or moxStatusBadFilterOrder where it exceeds 2^31 - 1 bytes.
template <class T>
MoxStatus iirStateSize(const IirKind& kind, int count, int* pSize) {
  if (pSize == nullptr) return moxStatusNullPointer;
  if (count < 1) return moxStatusBadFilterOrder;
  const int64_t size = iirSize<T>(kind.shape(count));
  if (size > INT_MAX) return moxStatusBadFilterOrder;
  *pSize = static_cast<int>(size);
  return moxStatusOk;
}

// Lays the header of a record of `kind` out in `buffer`; taps, delay line and tables are left to
// the caller.
template <class T>
IirRecord<T>& layIir(const IirKind& kind, int count, Mox8u* buffer, uint32_t allocated) {
  Layout layout(buffer, kIirRecordAlignment);
  const IirRegions<T> regions = layOutIir<T>(layout, kind.shape(count));
  IirRecord<T>& record = *new (regions.record) IirRecord<T>();
  record.id = kind.id;
  record.taps = regions.taps;
  record.dlyLine = regions.dlyLine;
  record.numBq = kind.form == IirForm::Arbitrary ? 0 : count;
  record.dlyLen = kind.form == IirForm::Arbitrary ? count
                  : kind.form == IirForm::BiQuad  ? 2 * count
                                                  : 4 * count;
  record.poles = regions.tables;
  record.work = regions.work;
  if (kind.mixed) record.work2 = regions.work + kIirChunk;
  record.isAlloc = allocated;
  return record;
}

// Builds a record in `buffer` and publishes it through *ppState, only on success.
template <class T, class Handle>
MoxStatus buildIir(const IirKind& kind, Handle** ppState, const T* pTaps, int count,
                   const T* pDlyLine, Mox8u* buffer, uint32_t allocated) {
  if (iirSize<T>(kind.shape(count)) > INT_MAX) return moxStatusBadFilterOrder;
  if (const auto error = checkLeadingTaps(kind.form, pTaps, count)) return error;
  IirRecord<T>& record = layIir<T>(kind, count, buffer, allocated);
  setIirDelayLine(record, pDlyLine);
  if (kind.form == IirForm::Arbitrary) record.dlyLine[count] = T{};
  loadIirTaps(record, pTaps);
  *ppState = reinterpret_cast<Handle*>(&record);
  return moxStatusOk;
}

template <class T, class Handle>
MoxStatus initIir(const IirKind& kind, Handle** ppState, const T* pTaps, int count,
                  const T* pDlyLine, Mox8u* pBuffer) {
  if (anyNull(ppState, pTaps, pBuffer)) return moxStatusNullPointer;
  if (count < 1) return moxStatusBadFilterOrder;
  return buildIir(kind, ppState, pTaps, count, pDlyLine, pBuffer, 0);
}

template <class T, class Handle>
MoxStatus initAllocIir(const IirKind& kind, Handle** ppState, const T* pTaps, int count,
                       const T* pDlyLine) {
  if (anyNull(ppState, pTaps)) return moxStatusNullPointer;
  if (count < 1) return moxStatusBadFilterOrder;
  const int64_t size = iirSize<T>(kind.shape(count));
  if (size > INT_MAX) return moxStatusBadFilterOrder;
  if (const auto error = checkLeadingTaps(kind.form, pTaps, count)) return error;
  Block<> block(size);
  if (!block) return moxStatusAllocFailed;
  Handle* record;
  if (const auto error = buildIir(kind, &record, pTaps, count, pDlyLine, block.data(), 1))
    return error;
  block.release();
  *ppState = record;
  return moxStatusOk;
}

// Integer taps, each part times 2^-tapsFactor, as the floats that the record takes: T is Mox32f,
// or Complex<Mox32f> for pairs of integers.
template <class T>
struct IntegerTaps {
  static constexpr int kParts = partCount<T>;
  Block<Mox32f> floats;

  IntegerTaps(const Mox32s* taps, int64_t count, int tapsFactor) : floats(count * kParts) {
    if (floats)
      moxsConvert_32s32f_Sfs(taps, floats.data(), static_cast<int>(count * kParts), tapsFactor);
  }
  const T* data() const { return reinterpret_cast<const T*>(floats.data()); }
};

template <class T>
int64_t callerTapCount(IirForm form, int count) {
  return callerTapsPerSection<T>(form, count) * (form == IirForm::Arbitrary ? 1 : count);
}

template <class T = Mox32f, class Handle>
MoxStatus initIntegerIir(const IirKind& kind, Handle** ppState, const Mox32s* pTaps, int count,
                         int tapsFactor, const T* pDlyLine, Mox8u* pBuffer) {
  if (anyNull(ppState, pTaps, pBuffer)) return moxStatusNullPointer;
  if (count < 1) return moxStatusBadFilterOrder;
  if (iirSize<T>(kind.shape(count)) > INT_MAX) return moxStatusBadFilterOrder;
  const IntegerTaps<T> taps(pTaps, callerTapCount<T>(kind.form, count), tapsFactor);
  if (!taps.floats) return moxStatusAllocFailed;
  return buildIir(kind, ppState, taps.data(), count, pDlyLine, pBuffer, 0);
}

template <class T = Mox32f, class Handle>
MoxStatus initAllocIntegerIir(const IirKind& kind, Handle** ppState, const Mox32s* pTaps, int count,
                              int tapsFactor, const T* pDlyLine) {
  if (anyNull(ppState, pTaps)) return moxStatusNullPointer;
  if (count < 1) return moxStatusBadFilterOrder;
  if (iirSize<T>(kind.shape(count)) > INT_MAX) return moxStatusBadFilterOrder;
  const IntegerTaps<T> taps(pTaps, callerTapCount<T>(kind.form, count), tapsFactor);
  if (!taps.floats) return moxStatusAllocFailed;
  return initAllocIir(kind, ppState, taps.data(), count, pDlyLine);
}

// The record behind `handle` if its identifier is one of `ids`, else null.
template <class T, class Handle, class... Id>
IirRecord<T>* iirRecordOf(Handle* handle, Id... ids) {
  auto* record = reinterpret_cast<IirRecord<T>*>(handle);
  return (... || (record->id == ids)) ? record : nullptr;
}

// The block filter of a type: a record of its arbitrary-order, biquad or direct-form-I identifier.
template <class T, class Handle>
MoxStatus filterIir(const T* src, T* dst, int len, Handle* pState, uint32_t arbitrary,
                    uint32_t biquad, uint32_t directFormI = 0) {
  if (const auto error = checkArrays(len, pState, src, dst)) return error;
  auto& record = *reinterpret_cast<IirRecord<T>*>(pState);
  if (record.id == arbitrary)
    runArbitrary<kIirStepsOf<T>, IirBlockRules{.order2FromThree = std::is_same_v<T, Mox32f>}>(
        record, src, dst, len);
  else if (record.id == biquad && std::is_same_v<T, Mox32f>)
    runWholeSections(record, src, dst, len);
  else if (record.id == biquad)
    runBiQuad<kIirStepsOf<T>, IirBlockRules{.newestPoleFirst = true}>(record, src, dst, len);
  else if (directFormI && record.id == directFormI)
    runDirectFormI<DirectFormIState::PerChunk>(record, src, dst, len);
  else
    return moxStatusBadStateId;
  return moxStatusOk;
}

template <class T, class Handle>
MoxStatus filterOneIir(T src, T* pDstVal, Handle* pState, uint32_t arbitrary, uint32_t biquad) {
  if (anyNull(pState, pDstVal)) return moxStatusNullPointer;
  IirRecord<T>* record = iirRecordOf<T>(pState, arbitrary, biquad);
  if (record == nullptr) return moxStatusBadStateId;
  *pDstVal = runOne<kIirStepsOf<T>>(*record, src);
  return moxStatusOk;
}

template <class T, class Handle, class... Id>
MoxStatus freeIir(Handle* pState, Id... ids) {
  if (pState == nullptr) return moxStatusNullPointer;
  IirRecord<T>* record = iirRecordOf<T>(pState, ids...);
  if (record == nullptr) return moxStatusBadStateId;
  if (record->isAlloc) moxFree(record);
  return moxStatusOk;
}

template <class T, class Handle, class... Id>
MoxStatus getIirDelayLine(const Handle* pState, T* pDlyLine, Id... ids) {
  if (anyNull(pState, pDlyLine)) return moxStatusNullPointer;
  IirRecord<T>* record = iirRecordOf<T>(const_cast<Handle*>(pState), ids...);
  if (record == nullptr) return moxStatusBadStateId;
  std::memcpy(pDlyLine, record->dlyLine.get(), size_t(record->dlyLen) * sizeof(T));
  return moxStatusOk;
}

template <class T, class Handle, class... Id>
MoxStatus setIirDelayLine(Handle* pState, const T* pDlyLine, Id... ids) {
  if (pState == nullptr) return moxStatusNullPointer;
  IirRecord<T>* record = iirRecordOf<T>(pState, ids...);
  if (record == nullptr) return moxStatusBadStateId;
  setIirDelayLine(*record, pDlyLine);
  return moxStatusOk;
}

template <class T = Mox32f, class Handle, class... Id>
MoxStatus setIntegerIirTaps(const Mox32s* pTaps, Handle* pState, int tapsFactor, Id... ids) {
  if (anyNull(pTaps, pState)) return moxStatusNullPointer;
  IirRecord<T>* record = iirRecordOf<T>(pState, ids...);
  if (record == nullptr) return moxStatusBadStateId;
  const int64_t count =
      record->numBq ? 6 * int64_t{record->numBq} : 2 * int64_t{record->dlyLen} + 2;
  const IntegerTaps<T> taps(pTaps, count, tapsFactor);
  if (!taps.floats) return moxStatusAllocFailed;
  return loadIirTaps(*record, taps.data());
}

template <class T, class Handle, class... Id>
MoxStatus setIirTaps(const T* pTaps, Handle* pState, Id... ids) {
  if (anyNull(pTaps, pState)) return moxStatusNullPointer;
  IirRecord<T>* record = iirRecordOf<T>(pState, ids...);
  if (record == nullptr) return moxStatusBadStateId;
  return loadIirTaps(*record, pTaps);
}

}  // namespace mox
