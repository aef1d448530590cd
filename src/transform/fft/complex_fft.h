// The state types of the complex FFT exports and the transforms they share, for the units that
// define them: the plans in complex_fft.cpp, the transforms one precision and layout a unit
// (complex_fft_32fc.cpp, complex_fft_32f.cpp, ...), which keeps each quick to build under the
// sanitizers.
#pragma once

#include "frame/block.h"
#include "frame/checks.h"
#include "mox/fft.h"
#include "transform/fft/blocked_driver.h"
#include "transform/fft/fft_kernels.h"
#include "transform/fft/float_record.h"
#include "transform/fft/radix_driver.h"

struct MoxsFFTState_C_32fc : mox::FloatFFTRecord<Mox32f> {};
struct MoxsFFTState_C_32f : mox::FloatFFTRecord<Mox32f> {};
struct MoxsFFTState_C_64fc : mox::FloatFFTRecord<Mox64f> {};
struct MoxsFFTState_C_64f : mox::FloatFFTRecord<Mox64f> {};

namespace mox {
namespace {

// The kernel table of a direction: one kernel each order up to 6.
template <Direction D, class T>
MOX_INLINE const FFTKernelTable<T>& kernelTable() {
  return D == Direction::Fwd ? ownsFFTKernelTable_Fwd<T> : ownsFFTKernelTable_Inv<T>;
}

template <Direction D, class T>
MOX_INLINE bool scaledIn(const FloatFFTRecord<T>& record) {
  return D == Direction::Fwd ? record.scaleFwd : record.scaleInv;
}

// Runs a transform above order 6: the radix or the blocked driver over the work buffer.
template <Direction D, class T, class Radix, class Blocked>
MOX_INLINE MoxStatus drivers(const FloatFFTRecord<T>& record, Mox8u* buffer, Radix radix,
                             Blocked blocked) {
  const WorkBuffer work(buffer, record.workSize);
  if (!work) return moxStatusAllocFailed;
  const T* factor = scaledIn<D>(record) ? &record.factor : nullptr;
  if (record.order <= FFTPrecision<T>::kRadixLimit)
    radix(work.data(), factor);
  else
    blocked(work.data(), factor);
  return moxStatusOk;
}

// The drivers' calls out of line, so that the short kernels' calls pay none of their frame.
template <Direction D, class T>
[[gnu::noinline]] MoxStatus interleavedLong(const ComplexOf<T>* src, ComplexOf<T>* dst,
                                            const FloatFFTRecord<T>& record, Mox8u* buffer) {
  const int order = record.order;
  return drivers<D>(
      record, buffer,
      [&](Mox8u* work, const T* factor) {
        ownsFFTRadix_C<D, T>(src, dst, order, record.twiddles.get(), record.bitReverse.get(), work,
                             factor);
      },
      [&](Mox8u* work, const T* factor) {
        ownsFFTBlocked_C<D, T>(record, src, dst, order, work, factor);
      });
}

template <Direction D, class T>
[[gnu::noinline]] MoxStatus splitLong(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm,
                                      const FloatFFTRecord<T>& record, Mox8u* buffer) {
  const int order = record.order;
  return drivers<D>(
      record, buffer,
      [&](Mox8u* work, const T* factor) {
        ownsFFTRadix_C<D, T>(srcRe, srcIm, dstRe, dstIm, order, record.twiddles.get(),
                             record.bitReverse.get(), work, factor);
      },
      [&](Mox8u* work, const T* factor) {
        ownsFFTBlocked_C<D, T>(record, srcRe, srcIm, dstRe, dstIm, order, work, factor);
      });
}

template <Direction D, class T>
MoxStatus interleaved(const ComplexOf<T>* src, ComplexOf<T>* dst, const FloatFFTRecord<T>* record,
                      Mox32s id, Mox8u* buffer) {
  if (!record) return moxStatusNullPointer;
  if (record->id != id) return moxStatusBadStateId;
  if (anyNull(src, dst)) return moxStatusNullPointer;
  const int order = record->order;
  if (order > 6) return interleavedLong<D>(src, dst, *record, buffer);
  const FFTKernelTable<T>& table = kernelTable<D, T>();
  if (scaledIn<D>(*record))
    table.interleavedScaled[order](src, dst, record->factor);
  else
    table.interleaved[order](src, dst);
  return moxStatusOk;
}

template <Direction D, class T>
MoxStatus split(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, const FloatFFTRecord<T>* record,
                Mox32s id, Mox8u* buffer) {
  if (!record) return moxStatusNullPointer;
  if (record->id != id) return moxStatusBadStateId;
  if (anyNull(srcRe, srcIm, dstRe, dstIm)) return moxStatusNullPointer;
  const int order = record->order;
  if (order > 6) return splitLong<D>(srcRe, srcIm, dstRe, dstIm, *record, buffer);
  const FFTKernelTable<T>& table = kernelTable<D, T>();
  if (scaledIn<D>(*record))
    table.splitScaled[order](srcRe, srcIm, dstRe, dstIm, record->factor);
  else
    table.split[order](srcRe, srcIm, dstRe, dstIm);
  return moxStatusOk;
}

inline constexpr Mox32s kId32fc = FFTPrecision<Mox32f>::kComplexId,
                        kId32f = FFTPrecision<Mox32f>::kSplitId;
inline constexpr Mox32s kId64fc = FFTPrecision<Mox64f>::kComplexId,
                        kId64f = FFTPrecision<Mox64f>::kSplitId;
inline constexpr auto kFwd = Direction::Fwd, kInv = Direction::Inv;

}  // namespace
}  // namespace mox
