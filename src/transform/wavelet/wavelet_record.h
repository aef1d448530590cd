// The frame of the wavelet records: an identifier, two bands and, for integer samples, a scratch
// through which they pass in chunks. A record and all its arrays are one allocated block.
#pragma once

#include <cstdint>

#include "frame/layout.h"
#include "mox/memory.h"
#include "mox/status.h"
#include "vector/basics/bytes.h"

namespace mox {

// The samples that a band keeps between calls, oldest first.
struct DelayLine {
  Mox32f* values;
  size_t count;

  void save(Mox32f* to) const { ownsCopy_8u(values, to, count * sizeof(Mox32f)); }
  void load(const Mox32f* from) { ownsCopy_8u(from, values, count * sizeof(Mox32f)); }

  // Appends x[0 .. n - 1] and keeps the newest count samples.
  void advance(const Mox32f* x, size_t n) {
    if (n >= count) {
      ownsCopy_8u(x + n - count, values, count * sizeof(Mox32f));
    } else {
      ownsMove_8u(values + n, values, (count - n) * sizeof(Mox32f));
      ownsCopy_8u(x, values + count - n, n * sizeof(Mox32f));
    }
  }
};

// The dot product of an output whose window reaches into a delay line: n single-precision products
// term(0) .. term(n - 1) (window oldest first against reversed taps), widened and summed in double,
// then rounded once. From 16 products on they are summed in blocks of 16 by two accumulators of
// four lanes, the rest in one of four lanes, then one by one; the tap arrays begin on 32-byte
// boundaries, so no product comes before the first block.
template <class Term>
Mox32f delayLineDot(size_t n, Term term) {
  double s = 0;
  size_t i = 0;
  if (n >= 16) {
    double a[4] = {}, b[4] = {};
    for (; n - i >= 16; i += 16) {
      for (size_t l = 0; l < 4; ++l) a[l] += term(i + l);
      for (size_t l = 0; l < 4; ++l) b[l] += term(i + 4 + l);
      for (size_t l = 0; l < 4; ++l) a[l] += term(i + 8 + l);
      for (size_t l = 0; l < 4; ++l) b[l] += term(i + 12 + l);
    }
    double c[4];
    for (size_t l = 0; l < 4; ++l) c[l] = a[l] + b[l];
    s = (c[0] + c[2]) + (c[1] + c[3]);
    if (n - i >= 4) {
      double f[4] = {s, 0, 0, 0};
      for (; n - i >= 4; i += 4)
        for (size_t l = 0; l < 4; ++l) f[l] += term(i + l);
      s = (f[0] + f[2]) + (f[1] + f[3]);
    }
  }
  for (; i < n; ++i) s += term(i);
  return static_cast<Mox32f>(s);
}

// Samples in the scratch of the integer forms: 512 outputs per band at a time.
inline constexpr int kWaveletChunk = 1024;

template <class Band>
struct WaveletRecord {
  int32_t identifier;
  Band low, high;
  Mox32f* scratch;
  void* block;
};

// A record at `memory`, or with null only its size. Band::layOut takes the same Layout.
template <class Band>
WaveletRecord<Band>* layOutWavelet(Layout& layout, const Mox32f* tapsLow, int lenLow, int offsLow,
                                   const Mox32f* tapsHigh, int lenHigh, int offsHigh,
                                   bool withScratch) {
  auto* record = layout.take<WaveletRecord<Band>>();
  Band low = Band::layOut(layout, tapsLow, lenLow, offsLow);
  Band high = Band::layOut(layout, tapsHigh, lenHigh, offsHigh);
  Mox32f* scratch = layout.take<Mox32f>(withScratch ? kWaveletChunk : 0, 32);
  if (record) *record = {0, low, high, withScratch ? scratch : nullptr, nullptr};
  return record;
}

// The checks and the allocation that all InitAlloc functions share. Histories start at zero.
template <class Band, class State>
MoxStatus initAllocWavelet(State** state, int32_t identifier, bool withScratch,
                           const Mox32f* tapsLow, int lenLow, int offsLow, const Mox32f* tapsHigh,
                           int lenHigh, int offsHigh) {
  if (!state || !tapsLow) return moxStatusNullPointer;
  if (lenLow < 1) return moxStatusBadLength;
  if (!tapsHigh) return moxStatusNullPointer;
  if (lenHigh < 1) return moxStatusBadLength;
  if (offsLow < -1 || offsHigh < -1) return moxStatusBadWTOffset;
  *state = nullptr;
  Layout counting;
  layOutWavelet<Band>(counting, tapsLow, lenLow, offsLow, tapsHigh, lenHigh, offsHigh, withScratch);
  counting.skip(kBlockAlignment);
  if (!counting.fits()) return moxStatusAllocFailed;
  void* block = moxsMalloc_8u(int(counting.size()));
  if (!block) return moxStatusAllocFailed;
  ownsZero_8u(block, size_t(counting.size()));
  Layout carving(block);
  auto* record = layOutWavelet<Band>(carving, tapsLow, lenLow, offsLow, tapsHigh, lenHigh, offsHigh,
                                     withScratch);
  record->block = block;
  record->identifier = identifier;
  *state = reinterpret_cast<State*>(record);
  return moxStatusOk;
}

// The record behind a caller's pointer, or null if it is not one of this identifier.
template <class Band, class State>
WaveletRecord<Band>* waveletRecord(State* state, int32_t identifier) {
  auto* record = reinterpret_cast<WaveletRecord<Band>*>(state);
  return record->identifier == identifier ? record : nullptr;
}

template <class Band, class State>
MoxStatus freeWavelet(State* state, int32_t identifier) {
  if (!state) return moxStatusNullPointer;
  auto* record = waveletRecord<Band>(state, identifier);
  if (!record) return moxStatusBadStateId;
  moxsFree(record->block);
  return moxStatusOk;
}

template <class Band, class State>
MoxStatus getWaveletDelay(const State* state, int32_t identifier, Mox32f* low, Mox32f* high) {
  if (!state) return moxStatusNullPointer;
  const auto* record = waveletRecord<Band>(const_cast<State*>(state), identifier);
  if (!record) return moxStatusBadStateId;
  if (!low || !high) return moxStatusNullPointer;
  record->low.delay.save(low);
  record->high.delay.save(high);
  return moxStatusOk;
}

template <class Band, class State>
MoxStatus setWaveletDelay(State* state, int32_t identifier, const Mox32f* low, const Mox32f* high) {
  if (!state) return moxStatusNullPointer;
  auto* record = waveletRecord<Band>(state, identifier);
  if (!record) return moxStatusBadStateId;
  if (!low || !high) return moxStatusNullPointer;
  record->low.delay.load(low);
  record->high.delay.load(high);
  return moxStatusOk;
}

}  // namespace mox
