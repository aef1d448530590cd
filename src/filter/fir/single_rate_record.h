// The single-rate FIR records with floating-point taps, and the one function that lays them out.
//
// A record is a header of 32-bit fields and its areas, in one block: the reversed taps, the delay
// area (a doubled line of 2 * tapsLen samples whose window starts at dlyIndex, with room for the
// block run's history), reserved room for copies of the taps, the FFT record with its buffers and
// the taps' spectrum, and a work buffer of 4224 samples for in-place calls. The areas have the
// sizes that the size queries report, so sizes are the same on both targets.
#pragma once

#include <climits>
#include <cstdint>

#include "filter/fir/direct_kernel.h"
#include "filter/fir/fft_ops.h"
#include "frame/layout.h"
#include "mox/fft.h"

namespace mox {

// The identifier words: 'FI01' is 0x46493031.
constexpr uint32_t firId(int number) {
  return 0x46490000u | uint32_t('0' + number / 10) << 8 | uint32_t('0' + number % 10);
}

// The record's history holds samples in the taps' precision.
template <class Tap, class Data>
using HistoryOf = WithPart<Data, PartOf<Tap>>;

constexpr int kWorkSamples = 4224;

struct FirHeader {
  uint32_t id;
  Offset<void> taps;
  Offset<void> delay;
  int32_t tapsLen;
  int32_t dlyIndex;
  int32_t allocated;
  int32_t delayRoom;      // samples of the delay area
  int32_t fftLen;         // the FFT length, or -1 without an FFT part
  Offset<void> fftState;  // the FFT record; its area also holds the initialisation buffer
  Offset<void> fftTaps;   // the spectrum of the taps, zero-padded to fftLen
  Offset<void> fftWork;   // the FFT's work buffer
  Offset<void> fftBlock;  // fftLen samples
  Offset<void> work;
  int32_t fftOrder;
  int32_t fftInitOffset;  // of the initialisation buffer, from the start of the FFT area
};

constexpr int kHeaderBytes = 128;
static_assert(sizeof(FirHeader) <= 112);

template <class Tap, class Data>
struct SingleRateRecord {
  using History = HistoryOf<Tap, Data>;

  FirHeader header;

  const Tap* taps() const { return static_cast<const Tap*>(header.taps.get()); }
  Tap* taps() { return static_cast<Tap*>(header.taps.get()); }
  History* delay() { return static_cast<History*>(header.delay.get()); }
  History* work() { return static_cast<History*>(header.work.get()); }
  Tap* fftTaps() { return static_cast<Tap*>(header.fftTaps.get()); }
  Tap* fftBlock() { return static_cast<Tap*>(header.fftBlock.get()); }
  Mox8u* fftWork() { return static_cast<Mox8u*>(header.fftWork.get()); }
  auto* fftState() {
    return static_cast<const typename FftOps<Tap>::State*>(header.fftState.get());
  }
  int tapsLen() const { return header.tapsLen; }
};

// The FFT part that a record of L taps of type Tap would have: its length and the three sizes that
// the FFT reports, all 0 without one.
struct FftPart {
  int64_t length = 0;
  int order = 0;
  int spec = 0, init = 0, work = 0;
};

template <class Tap>
constexpr int kFftThreshold = isComplex<Tap> ? (sizeof(PartOf<Tap>) == 4 ? 16 : 32) : 64;

template <class Tap>
FftPart fftPartFor(int64_t tapsLen, int threshold = kFftThreshold<Tap>) {
  FftPart part;
  if (tapsLen < threshold) return part;
  int k = 2;
  while ((int64_t{1} << k) <= tapsLen) ++k;
  part.order = k + 1;
  MoxStatus status;
  if constexpr (std::is_same_v<Tap, Mox32f>)
    status = moxsFFTGetSize_R_32f(part.order, 2, moxHintNone, &part.spec, &part.init, &part.work);
  else if constexpr (std::is_same_v<Tap, Mox64f>)
    status = moxsFFTGetSize_R_64f(part.order, 2, moxHintNone, &part.spec, &part.init, &part.work);
  else if constexpr (std::is_same_v<Tap, Mox32fc>)
    status = moxsFFTGetSize_C_32fc(part.order, 2, moxHintNone, &part.spec, &part.init, &part.work);
  else
    status = moxsFFTGetSize_C_64fc(part.order, 2, moxHintNone, &part.spec, &part.init, &part.work);
  if (status != moxStatusOk) return {};
  part.length = int64_t{1} << part.order;
  return part;
}

// Where the record starts in the caller's buffer, and the bytes that the size query adds for it.
template <class Tap>
constexpr int kPlacement = sizeof(PartOf<Tap>) == 8 ? 32 : 16;
template <class Tap>
constexpr int kSlack = isComplex<Tap> ? (sizeof(PartOf<Tap>) == 8 ? 32 : 16)
                                      : (sizeof(PartOf<Tap>) == 8 ? 48 : 32);

// The bytes of the header and of the areas before the FFT part, by the size formulas of each taps
// type.
struct SingleRateAreas {
  int64_t header, taps, delay, reserved;
};

template <class Tap>
SingleRateAreas singleRateAreas(int64_t tapsLen) {
  const int64_t L = tapsLen;
  if constexpr (std::is_same_v<Tap, Mox32f>)
    return {kHeaderBytes, ((L + 16) & ~int64_t{7}) * 36, (32 * L + 63) & ~int64_t{31},
            ((32 * L + 120) & ~int64_t{127}) + 16};
  else if constexpr (std::is_same_v<Tap, Mox32fc>)
    return {112, roundUp<int64_t>(8 * L, 16), (24 * L + 47) & ~int64_t{15},
            12 * roundUp<int64_t>(8 * L, 16) + 112};
  else if constexpr (std::is_same_v<Tap, Mox64f>)
    return {kHeaderBytes, ((L + 2) & ~int64_t{1}) * 16, (24 * L + 63) & ~int64_t{31},
            ((L + 2) & ~int64_t{1}) * 32 + 16};
  else
    return {kHeaderBytes, roundUp<int64_t>(16 * L, 32), (48 * L + 95) & ~int64_t{31},
            4 * roundUp<int64_t>(16 * L, 32) + 16};
}

// Lays out a record of tapsLen taps over `layout` and returns its header (null when only
// counting).
template <class Tap, class Data>
SingleRateRecord<Tap, Data>* layOutSingleRate(Layout& layout, int64_t tapsLen, const FftPart& fft,
                                              const SingleRateAreas& areas) {
  using Record = SingleRateRecord<Tap, Data>;
  using History = typename Record::History;
  const int64_t L = tapsLen, F = fft.length;
  const int64_t fftBytes = roundUp(int64_t{sizeof(Tap)} * F, 16);
  const int64_t delayBytes = areas.delay;
  auto* record = reinterpret_cast<Record*>(layout.take<Mox8u>(areas.header, 1));
  Tap* taps = reinterpret_cast<Tap*>(layout.take<Mox8u>(areas.taps, 1));
  History* delay = reinterpret_cast<History*>(layout.take<Mox8u>(delayBytes, 1));
  layout.skip(areas.reserved);
  Mox8u* fftArea = layout.take<Mox8u>(fft.spec + int64_t{fft.init}, 1);
  Mox8u* fftTaps = layout.take<Mox8u>(fftBytes, 1);
  Mox8u* fftWork = layout.take<Mox8u>(fft.work, 1);
  Mox8u* fftBlock = layout.take<Mox8u>(fftBytes, 1);
  History* work = reinterpret_cast<History*>(layout.take<Mox8u>(kWorkSamples * sizeof(Tap), 1));
  if (!layout.carves()) return nullptr;
  FirHeader& h = record->header;
  h.taps = taps;
  h.delay = delay;
  h.tapsLen = static_cast<int32_t>(L);
  h.dlyIndex = 0;
  h.allocated = 0;
  h.delayRoom = static_cast<int32_t>(delayBytes / sizeof(History));
  h.fftLen = -1;
  // Init builds the FFT record in its area, and sets fftLen once the spectrum is ready.
  h.fftState = F ? fftArea : nullptr;
  h.fftTaps = F ? fftTaps : nullptr;
  h.fftWork = F ? fftWork : nullptr;
  h.fftBlock = F ? fftBlock : nullptr;
  h.fftOrder = fft.order;
  h.fftInitOffset = fft.spec;
  h.work = work;
  return record;
}

// Where a record starts, its FFT part and its areas.
struct SingleRateShape {
  int placement;
  FftPart fft;
  SingleRateAreas areas;
  int slack;  // the bytes that the size query adds
};

template <class Tap>
SingleRateShape standardShape(int64_t tapsLen) {
  return {kPlacement<Tap>, fftPartFor<Tap>(tapsLen), singleRateAreas<Tap>(tapsLen), kSlack<Tap>};
}

// The bytes that Init needs for a record of that shape, placement included.
template <class Tap, class Data>
int64_t singleRateSize(int64_t tapsLen, const SingleRateShape& shape) {
  Layout counter;
  layOutSingleRate<Tap, Data>(counter, tapsLen, shape.fft, shape.areas);
  return counter.size() + shape.slack;
}
template <class Tap, class Data>
int64_t singleRateSize(int64_t tapsLen) {
  return singleRateSize<Tap, Data>(tapsLen, standardShape<Tap>(tapsLen));
}

}  // namespace mox
