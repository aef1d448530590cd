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

// Runs a transform of the record's order: the kernel of its order up to 6, else the radix or the
// blocked driver over the work buffer. Kernel(table entry, scaled) calls an entry.
template <Direction D, class T, class Kernel, class Radix, class Blocked>
MOX_INLINE MoxStatus transform(const FloatFFTRecord<T>& record, Mox8u* buffer, Kernel kernel,
                               Radix radix, Blocked blocked) {
  const bool scaled = D == Direction::Fwd ? record.scaleFwd : record.scaleInv;
  const FFTKernelTable<T>& table =
      D == Direction::Fwd ? ownsFFTKernelTable_Fwd<T> : ownsFFTKernelTable_Inv<T>;
  if (record.order <= 6) {
    kernel(table, record.order, scaled);
    return moxStatusOk;
  }
  const WorkBuffer work(buffer, record.workSize);
  if (!work) return moxStatusAllocFailed;
  const T* factor = scaled ? &record.factor : nullptr;
  if (record.order <= FFTPrecision<T>::kRadixLimit)
    radix(work.data(), factor);
  else
    blocked(work.data(), factor);
  return moxStatusOk;
}

template <Direction D, class T>
MoxStatus interleaved(const ComplexOf<T>* src, ComplexOf<T>* dst, const FloatFFTRecord<T>* record,
                      Mox32s id, Mox8u* buffer) {
  if (!record) return moxStatusNullPointer;
  if (record->id != id) return moxStatusBadStateId;
  if (anyNull(src, dst)) return moxStatusNullPointer;
  const int order = record->order;
  return transform<D>(
      *record, buffer,
      [&](const FFTKernelTable<T>& table, int k, bool scaled) {
        if (scaled)
          table.interleavedScaled[k](src, dst, record->factor);
        else
          table.interleaved[k](src, dst);
      },
      [&](Mox8u* work, const T* factor) {
        ownsFFTRadix_C<D, T>(src, dst, order, record->twiddles.get(), record->bitReverse.get(),
                             work, factor);
      },
      [&](Mox8u* work, const T* factor) {
        ownsFFTBlocked_C<D, T>(*record, src, dst, order, work, factor);
      });
}

template <Direction D, class T>
MoxStatus split(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, const FloatFFTRecord<T>* record,
                Mox32s id, Mox8u* buffer) {
  if (!record) return moxStatusNullPointer;
  if (record->id != id) return moxStatusBadStateId;
  if (anyNull(srcRe, srcIm, dstRe, dstIm)) return moxStatusNullPointer;
  const int order = record->order;
  return transform<D>(
      *record, buffer,
      [&](const FFTKernelTable<T>& table, int k, bool scaled) {
        if (scaled)
          table.splitScaled[k](srcRe, srcIm, dstRe, dstIm, record->factor);
        else
          table.split[k](srcRe, srcIm, dstRe, dstIm);
      },
      [&](Mox8u* work, const T* factor) {
        ownsFFTRadix_C<D, T>(srcRe, srcIm, dstRe, dstIm, order, record->twiddles.get(),
                             record->bitReverse.get(), work, factor);
      },
      [&](Mox8u* work, const T* factor) {
        ownsFFTBlocked_C<D, T>(*record, srcRe, srcIm, dstRe, dstIm, order, work, factor);
      });
}

inline constexpr Mox32s kId32fc = FFTPrecision<Mox32f>::kComplexId,
                        kId32f = FFTPrecision<Mox32f>::kSplitId;
inline constexpr Mox32s kId64fc = FFTPrecision<Mox64f>::kComplexId,
                        kId64f = FFTPrecision<Mox64f>::kSplitId;
inline constexpr auto kFwd = Direction::Fwd, kInv = Direction::Inv;

}  // namespace
}  // namespace mox
