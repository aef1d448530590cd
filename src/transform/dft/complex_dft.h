// The complex DFT transforms that the exports of each precision share, for the units that define
// them: the plans in complex_dft.cpp, the transforms one precision a unit (complex_dft_32f.cpp,
// complex_dft_64f.cpp), which keeps each quick to build under the sanitizers.
#pragma once

#include "frame/block.h"
#include "mox/complex.h"
#include "mox/dft.h"
#include "mox/fft.h"
#include "mox/multiply.h"
#include "transform/codelets/codelets.h"
#include "transform/dft/chirp_z.h"
#include "transform/dft/dft_plan.h"
#include "transform/dft/direct.h"

namespace mox {
namespace {

// What sets the two precisions apart for the complex transforms: the FFT functions.
template <class T>
struct ComplexFft;

template <>
struct ComplexFft<Mox32f> {
  using State = MoxsFFTState_C_32fc;
  static constexpr auto fwd = moxsFFTFwd_CToC_32fc;
  static constexpr auto inv = moxsFFTInv_CToC_32fc;
};

template <>
struct ComplexFft<Mox64f> {
  using State = MoxsFFTState_C_64fc;
  static constexpr auto fwd = moxsFFTFwd_CToC_64fc;
  static constexpr auto inv = moxsFFTInv_CToC_64fc;
};

template <class T>
using Element = DftElement<T>;

// The transforms of plans of more than 16 points that take neither an FFT nor mixed radices:
// chirp-z or direct sums, unscaled, with the work buffer at block (null for a plan without one).
// Out of line, so that the short plans are reached from a frame that saves nothing for these.
template <Direction D, class T>
[[gnu::noinline]] MoxStatus unfactored(const DftRecord<T>& record, int n, const Element<T>* src,
                                       Element<T>* dst, Mox8u* block) {
  if (record.bluesteinLen)
    return dft_engine::bluestein<D, T>(record, n, src, dst, reinterpret_cast<Element<T>*>(block));
  directTransform(&src->re, &src->im, &dst->re, &dst->im, 2, n, D == Direction::Fwd ? 1 : -1,
                  record.directTable.get(), reinterpret_cast<Complex<T>*>(block));
  return moxStatusOk;
}

// The transform of a plan of more than 16 points, with the work buffer at block (null for a plan
// without one).
template <Direction D, class T>
MoxStatus planned(const DftRecord<T>& record, int n, const Element<T>* src, Element<T>* dst,
                  Mox8u* block) {
  if (record.useFFT) {
    using Fft = ComplexFft<T>;
    const auto* state = reinterpret_cast<const typename Fft::State*>(record.fftState.get());
    return D == Direction::Fwd ? Fft::fwd(src, dst, state, block)
                               : Fft::inv(src, dst, state, block);
  }
  if (record.useMixedRadix) {
    dft_engine::mixedRadix<D, T>(record, n, reinterpret_cast<const T*>(src),
                                 reinterpret_cast<T*>(dst), reinterpret_cast<T*>(block));
  } else if (const MoxStatus status = unfactored<D>(record, n, src, dst, block)) {
    return status;
  }
  if (D == Direction::Fwd ? record.scaleFwd : record.scaleInv)
    DftPrecision<T>::scale(record.normFactor, reinterpret_cast<T*>(dst), 2 * n);
  return moxStatusOk;
}

// The transform of a record that holds a short plan, which takes no work buffer: straight from
// the checks, without the search for its path. Out of line, so that the other paths save no
// registers for it.
template <Direction D, class T>
[[gnu::noinline]] MoxStatus shortPlanned(const DftRecord<T>& record, int n, const Element<T>* src,
                                         Element<T>* dst) {
  dft_engine::shortMixedRadix<D>(record, n, reinterpret_cast<const T*>(src),
                                 reinterpret_cast<T*>(dst), static_cast<T*>(nullptr));
  if (D == Direction::Fwd ? record.scaleFwd : record.scaleInv)
    DftPrecision<T>::scale(record.normFactor, reinterpret_cast<T*>(dst), 2 * n);
  return moxStatusOk;
}

// The same through a work buffer that the call allocates, for a caller that passes none: out of
// line, so that the calls with the caller's buffer set up no frame for it.
template <Direction D, class T>
[[gnu::noinline]] MoxStatus withOwnBuffer(const DftRecord<T>& record, int n, const Element<T>* src,
                                          Element<T>* dst, int64_t bytes) {
  const WorkBuffer work(nullptr, bytes);
  if (!work) return moxStatusAllocFailed;
  return planned<D>(record, n, src, dst, work.data());
}

// The transforms of the interleaved and out-of-order plans; out-of-order plans are used as given.
template <Direction D, DftKind K, class T>
MoxStatus transform(const Element<T>* src, Element<T>* dst, const DftRecord<T>* plan,
                    Mox8u* buffer) {
  const DftRecord<T>* record = K == DftKind::OutOfOrder ? plan : moxAlignPtr(plan, 64);
  if (!record) return moxStatusNullPointer;
  if (record->id != kDftId<T, K>) return moxStatusBadStateId;
  if (!src || !dst) return moxStatusNullPointer;
  const int n = record->len;
  if (n <= 16) {
    const bool scaled = D == Direction::Fwd ? record->scaleFwd : record->scaleInv;
    const CodeletTable<T>& table =
        D == Direction::Fwd ? ownsDFTCodeletTable_Fwd<T> : ownsDFTCodeletTable_Inv<T>;
    if (scaled)
      table.interleavedScaled[n - 1](src, dst, record->normFactor);
    else
      table.interleaved[n - 1](src, dst);
    return moxStatusOk;
  }
  const int64_t bytes = record->workBytes;
  // A short plan works without the buffer, but a call that passes none still takes the block that
  // the record asks for, and fails as stated where it cannot.
  if (bytes > 0 && !buffer) return withOwnBuffer<D>(*record, n, src, dst, bytes);
  if (dft_engine::holdsShortPlan(*record, n)) return shortPlanned<D>(*record, n, src, dst);
  if (bytes <= 0) return planned<D>(*record, n, src, dst, nullptr);
  return planned<D>(*record, n, src, dst, moxAlignPtr(buffer, kBlockAlignment));
}

}  // namespace
}  // namespace mox
