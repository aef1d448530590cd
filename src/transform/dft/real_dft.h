// The real DFT transforms: every engine speaks the Perm layout, and Pack and CCS are moves in place
// after the forward transform and before the inverse one. Each precision and direction is a unit
// of its own, so that no build of them grows too large.
#pragma once

#include "kernels/loops.h"
#include "mox/complex.h"
#include "mox/dft.h"
#include "mox/fft.h"
#include "transform/codelets/codelets.h"
#include "transform/dft/chirp_z.h"
#include "transform/dft/dft_plan.h"
#include "transform/dft/direct.h"
#include "transform/dft/real_mixed_radix.h"
#include "transform/dft/real_recombination.h"
#include "vector/basics/bytes.h"

namespace mox::real_dft {

using namespace dft_plan;

enum class Packing { Perm, Pack, Ccs };

template <class T>
struct RealFft;

template <>
struct RealFft<Mox32f> {
  using State = MoxsFFTState_R_32f;
  static constexpr auto fwd = moxsFFTFwd_RToPerm_32f;
  static constexpr auto invPerm = moxsFFTInv_PermToR_32f;
  static constexpr auto invCcs = moxsFFTInv_CCSToR_32f;
};

template <>
struct RealFft<Mox64f> {
  using State = MoxsFFTState_R_64f;
  static constexpr auto fwd = moxsFFTFwd_RToPerm_64f;
  static constexpr auto invPerm = moxsFFTInv_PermToR_64f;
  static constexpr auto invCcs = moxsFFTInv_CCSToR_64f;
};

// count values from src to dst, which may overlap.
template <class T>
void moveValues(const T* src, T* dst, int count) {
  if (count > 0) ownsMove_8u(src, dst, size_t(count) * sizeof(T));
}

// The Perm spectrum at dst becomes the packing P, in place.
template <Packing P, class T>
void packForward(T* dst, int n) {
  if constexpr (P == Packing::Pack) {
    if (n % 2 == 0 && n >= 4) {
      const T middle = dst[1];
      moveValues(dst + 2, dst + 1, n - 2);
      dst[n - 1] = middle;
    }
  } else if constexpr (P == Packing::Ccs) {
    if (n % 2 == 0) {
      dst[n] = dst[1];
      dst[n + 1] = 0;
    } else {
      moveValues(dst + 1, dst + 2, n - 1);
    }
    dst[1] = 0;
  }
}

// dst = the Perm spectrum of the spectrum at src in packing P; dst may be src.
template <Packing P, class T>
void unpackInverse(const T* src, T* dst, int n) {
  dst[0] = src[0];
  if constexpr (P == Packing::Ccs) {
    if (n % 2 == 1) {
      moveValues(src + 2, dst + 1, n - 1);
    } else {
      const T middle = src[n];
      moveValues(src + 2, dst + 2, n - 2);
      dst[1] = middle;
    }
  } else if constexpr (P == Packing::Pack) {
    if (n % 2 == 1) {
      moveValues(src + 1, dst + 1, n - 1);
    } else {
      const T middle = src[n - 1];
      moveValues(src + 1, dst + 2, n - 2);
      dst[1] = middle;
    }
  } else {
    moveValues(src + 1, dst + 1, n - 1);
  }
}

// The planes of complex vectors that the odd-length chirp-z drivers take apart and put together.
template <class T>
struct Planes;

template <>
struct Planes<Mox32f> {
  static constexpr auto conjPerm = moxsConjPerm_32fc;
  static constexpr auto conjInPlace = moxsConj_32fc_I;
  static constexpr auto realPart = moxsReal_32fc;
};

template <>
struct Planes<Mox64f> {
  static constexpr auto conjPerm = moxsConjPerm_64fc;
  static constexpr auto conjInPlace = moxsConj_64fc_I;
  static constexpr auto realPart = moxsReal_64fc;
};

// The odd-length real engines: n samples to the Perm spectrum, or back to n times the samples.
template <Direction D, class T>
MoxStatus oddTransform(const DftRecord<T>& record, const T* src, T* dst, Mox8u* block) {
  const int n = record.len;
  if (record.useMixedRadix) {
    const dft_engine::StageTables<T> stages(record);
    T* work = reinterpret_cast<T*>(block);
    const real_mixed_radix::Driver<T> driver{stages.shape, stages.twiddles, stages.generic,
                                             work + n, real_mixed_radix::kDepthFirstValues<T>};
    realMixedRadixTransform<D>(driver, src, dst, work);
    return moxStatusOk;
  }
  if (!record.bluesteinLen) {
    T records[90];
    directRealTransform<D>(src, dst, n, record.directTable.get(), records);
    return moxStatusOk;
  }
  auto* w = reinterpret_cast<DftElement<T>*>(block);
  const auto* chirp = reinterpret_cast<const DftElement<T>*>(record.chirp.get());
  if constexpr (D == Direction::Fwd) {
    // w = (x_n chirp_n.re, x_n chirp_n.im), the convolution, times the chirp again: the spectrum,
    // whose bins 0 .. (n - 1) / 2 are the Perm spectrum.
    map(
        w, size_t(n), [](auto x, auto c) { return interleave(x, x) * c; }, src, chirp);
    if (const MoxStatus status = dft_engine::chirpConvolution(
            record, n, w, dft_engine::ChirpedOutput<Direction::Fwd, T>{chirp, w, n}))
      return status;
    dst[0] = w[0].re;
    moveValues(&w[1].re, dst + 1, n - 1);
    return moxStatusOk;
  }
  // The inverse is the real part of the forward chirp-z transform of the conjugate spectrum,
  // (R_0, +0), (R_k, -I_k) for k <= (n - 1) / 2 and (R_(n-k), I_(n-k)) above: the whole spectrum
  // with its bins from 1 conjugated.
  Planes<T>::conjPerm(src, w, n);
  Planes<T>::conjInPlace(w + 1, n - 1);
  DftPrecision<T>::mulInPlace(chirp, w, n);
  if (const MoxStatus status = dft_engine::chirpConvolution(
          record, n, w, dft_engine::ChirpedOutput<Direction::Fwd, T>{chirp, w, n}))
    return status;
  Planes<T>::realPart(w, dst, n);
  return moxStatusOk;
}

// The complex transform of m values of an even real plan by direct sums or chirp-z.
template <Direction D, class T>
[[gnu::noinline]] MoxStatus unfactoredHalfTransform(const DftRecord<T>& record, int m, const T* src,
                                                    T* data, Mox8u* block) {
  if (!record.bluesteinLen) {
    directTransform(src, src + 1, data, data + 1, 2, m, D == Direction::Fwd ? 1 : -1,
                    record.directTable.get(), reinterpret_cast<Complex<T>*>(block));
    return moxStatusOk;
  }
  return dft_engine::bluestein<D, T>(record, m, reinterpret_cast<const DftElement<T>*>(src),
                                     reinterpret_cast<DftElement<T>*>(data),
                                     reinterpret_cast<DftElement<T>*>(block));
}

// The complex transform of m values of an even real plan, in place on data when src is data.
// Inline, so that a short plan is reached from the export's own frame.
template <Direction D, class T>
MOX_INLINE MoxStatus halfTransform(const DftRecord<T>& record, int m, const T* src, T* data,
                                   Mox8u* block) {
  if (m <= 16) {
    const CodeletTable<T>& table =
        D == Direction::Fwd ? ownsDFTCodeletTable_Fwd<T> : ownsDFTCodeletTable_Inv<T>;
    table.interleaved[m - 1](reinterpret_cast<const ComplexOf<T>*>(src),
                             reinterpret_cast<ComplexOf<T>*>(data));
    return moxStatusOk;
  }
  if (record.useMixedRadix) {
    dft_engine::mixedRadix<D, T>(record, m, src, data, reinterpret_cast<T*>(block));
    return moxStatusOk;
  }
  return unfactoredHalfTransform<D>(record, m, src, data, block);
}

// The forward transform of an even n = 2m into the Perm spectrum, unscaled, by a short plan whose
// last stage the recombination reads as it lies, when the record has one.
template <class T>
bool recombinedFromPlan(const DftRecord<T>& record, int m, const T* src, T* dst) {
  if constexpr (sizeof(T) == 8)
    return record.useMixedRadix && dft_engine::shortRealForward(record, m, src, dst);
  else
    return false;
}

template <class T>
const DftRecord<T>* realRecord(const DftRecord<T>* plan, MoxStatus& status) {
  const DftRecord<T>* record = moxAlignPtr(plan, 64);
  status = !record                                  ? moxStatusNullPointer
           : record->id != kDftId<T, DftKind::Real> ? moxStatusBadStateId
                                                    : moxStatusOk;
  return record;
}

// The lengths beyond the codelets run out of line, so that a short length does not pay for
// setting up the long path's frame.
template <Packing P, class T>
[[gnu::noinline]] MoxStatus forwardLong(const DftRecord<T>* record, const T* src, T* dst,
                                        Mox8u* buffer) {
  using Dft = DftPrecision<T>;
  MoxStatus status = moxStatusOk;
  const int n = record->len;
  const int64_t bytes = record->workBytes;
  const WorkBuffer work(bytes > 0 ? buffer : nullptr, bytes > 0 ? bytes : 0);
  if (bytes > 0 && !work) return moxStatusAllocFailed;
  Mox8u* block = bytes > 0 ? work.data() : nullptr;
  if (record->useFFT) {
    const auto* state = reinterpret_cast<const typename RealFft<T>::State*>(record->fftState.get());
    status = RealFft<T>::fwd(src, dst, state, block);
  } else if (n % 2 == 1) {
    status = oddTransform<Direction::Fwd>(*record, src, dst, block);
    if (!status && record->scaleFwd) Dft::scale(record->normFactor, dst, n);
  } else {
    if (!recombinedFromPlan(*record, n / 2, src, dst)) {
      status = halfTransform<Direction::Fwd>(*record, n / 2, src, dst, block);
      if (!status) realRecombineForward(dst, n / 2, record->realFwdTable.get());
    }
    if (!status && record->scaleFwd) Dft::scale(record->normFactor, dst, n);
  }
  packForward<P>(dst, n);
  return status;
}

template <Packing P, class T>
MOX_INLINE MoxStatus forward(const T* src, T* dst, const DftRecord<T>* plan, Mox8u* buffer) {
  MoxStatus status;
  const DftRecord<T>* record = realRecord(plan, status);
  if (status) return status;
  if (!src || !dst) return moxStatusNullPointer;
  const int n = record->len;
  if (n > 16) return forwardLong<P>(record, src, dst, buffer);
  const CodeletTable<T>& table = ownsDFTCodeletTable_Fwd<T>;
  if (record->scaleFwd)
    table.realScaled[n - 1](src, dst, record->normFactor);
  else
    table.real[n - 1](src, dst);
  packForward<P>(dst, n);
  return moxStatusOk;
}

// The same for the inverse.
template <Packing P, class T>
[[gnu::noinline]] MoxStatus inverseLong(const DftRecord<T>* record, const T* src, T* dst,
                                        Mox8u* buffer) {
  using Dft = DftPrecision<T>;
  MoxStatus status = moxStatusOk;
  const int n = record->len;
  const int64_t bytes = record->workBytes;
  const WorkBuffer work(bytes > 0 ? buffer : nullptr, bytes > 0 ? bytes : 0);
  if (bytes > 0 && !work) return moxStatusAllocFailed;
  Mox8u* block = bytes > 0 ? work.data() : nullptr;
  const int m = n / 2;
  if (record->useFFT) {
    const auto* state = reinterpret_cast<const typename RealFft<T>::State*>(record->fftState.get());
    if constexpr (P == Packing::Ccs) return RealFft<T>::invCcs(src, dst, state, block);
    if constexpr (P == Packing::Pack) unpackInverse<P>(src, dst, n), src = dst;
    return RealFft<T>::invPerm(src, dst, state, block);
  }
  if (n % 2 == 1) {
    if (P != Packing::Perm) unpackInverse<P>(src, dst, n), src = dst;
    status = oddTransform<Direction::Inv>(*record, src, dst, block);
  } else {
    if constexpr (P == Packing::Ccs) {
      const T r0 = src[0], rm = src[n];
      realPrepareInverse(src, dst, m, record->realInvTable.get());
      dst[0] = r0 + rm;
      dst[1] = r0 - rm;
    } else {
      if constexpr (P == Packing::Pack) unpackInverse<P>(src, dst, n), src = dst;
      realPrepareInverse(src, dst, m, record->realInvTable.get());
    }
    status = halfTransform<Direction::Inv>(*record, m, dst, dst, block);
  }
  if (!status && record->scaleInv) Dft::scale(record->normFactor, dst, n);
  return status;
}

template <Packing P, class T>
MOX_INLINE MoxStatus inverse(const T* src, T* dst, const DftRecord<T>* plan, Mox8u* buffer) {
  MoxStatus status;
  const DftRecord<T>* record = realRecord(plan, status);
  if (status) return status;
  if (!src || !dst) return moxStatusNullPointer;
  const int n = record->len;
  if (n > 16) return inverseLong<P>(record, src, dst, buffer);
  const CodeletTable<T>& table = ownsDFTCodeletTable_Inv<T>;
  if (P != Packing::Perm) {
    unpackInverse<P>(src, dst, n);
    src = dst;
  }
  if (record->scaleInv)
    table.realScaled[n - 1](src, dst, record->normFactor);
  else
    table.real[n - 1](src, dst);
  return moxStatusOk;
}

}  // namespace mox::real_dft
