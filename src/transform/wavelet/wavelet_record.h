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
