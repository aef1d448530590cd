#include "frame/block.h"
#include "mox/complex.h"
#include "mox/dft.h"
#include "mox/fft.h"
#include "mox/multiply.h"
#include "transform/codelets/codelets.h"
#include "transform/dft/chirp_z.h"
#include "transform/dft/dft_plan.h"
#include "transform/dft/direct.h"

using namespace mox;
using namespace mox::dft_plan;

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
  if (bytes <= 0) return planned<D>(*record, n, src, dst, nullptr);
  if (!buffer) return withOwnBuffer<D>(*record, n, src, dst, bytes);
  return planned<D>(*record, n, src, dst, moxAlignPtr(buffer, kBlockAlignment));
}

}  // namespace

MoxStatus MOX_CALL moxsDFTGetSize_C_32fc(int len, int flag, MoxHint hint, int* specSize,
                                         int* initSize, int* bufSize) {
  return getSize<Mox32f, DftKind::Interleaved>(len, flag, hint, specSize, initSize, bufSize);
}
MoxStatus MOX_CALL moxsDFTGetSize_C_64fc(int len, int flag, MoxHint hint, int* specSize,
                                         int* initSize, int* bufSize) {
  return getSize<Mox64f, DftKind::Interleaved>(len, flag, hint, specSize, initSize, bufSize);
}

MoxStatus MOX_CALL moxsDFTInit_C_32fc(int len, int flag, MoxHint hint, Mox8u* spec, Mox8u* init) {
  return initPlan<Mox32f, DftKind::Interleaved>(len, flag, hint, spec, init);
}
MoxStatus MOX_CALL moxsDFTInit_C_64fc(int len, int flag, MoxHint hint, Mox8u* spec, Mox8u* init) {
  return initPlan<Mox64f, DftKind::Interleaved>(len, flag, hint, spec, init);
}

MoxStatus MOX_CALL moxsDFTInitAlloc_C_32fc(MoxsDFTState_C_32fc** state, int len, int flag,
                                           MoxHint hint) {
  return initAlloc<DftKind::Interleaved>(state, len, flag, hint);
}
MoxStatus MOX_CALL moxsDFTInitAlloc_C_64fc(MoxsDFTState_C_64fc** state, int len, int flag,
                                           MoxHint hint) {
  return initAlloc<DftKind::Interleaved>(state, len, flag, hint);
}

MoxStatus MOX_CALL moxsDFTFree_C_32fc(MoxsDFTState_C_32fc* state) {
  return release<DftKind::Interleaved>(state);
}
MoxStatus MOX_CALL moxsDFTFree_C_64fc(MoxsDFTState_C_64fc* state) {
  return release<DftKind::Interleaved>(state);
}

MoxStatus MOX_CALL moxsDFTGetBufSize_C_32fc(const MoxsDFTState_C_32fc* state, int* size) {
  return bufferSize<DftKind::Interleaved>(state, size);
}
MoxStatus MOX_CALL moxsDFTGetBufSize_C_64fc(const MoxsDFTState_C_64fc* state, int* size) {
  return bufferSize<DftKind::Interleaved>(state, size);
}

MoxStatus MOX_CALL moxsDFTFwd_CToC_32fc(const Mox32fc* src, Mox32fc* dst,
                                        const MoxsDFTState_C_32fc* state, Mox8u* buffer) {
  return transform<Direction::Fwd, DftKind::Interleaved, Mox32f>(src, dst, state, buffer);
}
MoxStatus MOX_CALL moxsDFTInv_CToC_32fc(const Mox32fc* src, Mox32fc* dst,
                                        const MoxsDFTState_C_32fc* state, Mox8u* buffer) {
  return transform<Direction::Inv, DftKind::Interleaved, Mox32f>(src, dst, state, buffer);
}
MoxStatus MOX_CALL moxsDFTFwd_CToC_64fc(const Mox64fc* src, Mox64fc* dst,
                                        const MoxsDFTState_C_64fc* state, Mox8u* buffer) {
  return transform<Direction::Fwd, DftKind::Interleaved, Mox64f>(src, dst, state, buffer);
}
MoxStatus MOX_CALL moxsDFTInv_CToC_64fc(const Mox64fc* src, Mox64fc* dst,
                                        const MoxsDFTState_C_64fc* state, Mox8u* buffer) {
  return transform<Direction::Inv, DftKind::Interleaved, Mox64f>(src, dst, state, buffer);
}

MoxStatus MOX_CALL moxsDFTOutOrdInitAlloc_C_32fc(MoxsDFTOutOrdState_C_32fc** state, int len,
                                                 int flag, MoxHint hint) {
  return initAlloc<DftKind::OutOfOrder>(state, len, flag, hint);
}
MoxStatus MOX_CALL moxsDFTOutOrdInitAlloc_C_64fc(MoxsDFTOutOrdState_C_64fc** state, int len,
                                                 int flag, MoxHint hint) {
  return initAlloc<DftKind::OutOfOrder>(state, len, flag, hint);
}

MoxStatus MOX_CALL moxsDFTOutOrdFree_C_32fc(MoxsDFTOutOrdState_C_32fc* state) {
  return release<DftKind::OutOfOrder>(state);
}
MoxStatus MOX_CALL moxsDFTOutOrdFree_C_64fc(MoxsDFTOutOrdState_C_64fc* state) {
  return release<DftKind::OutOfOrder>(state);
}

MoxStatus MOX_CALL moxsDFTOutOrdGetBufSize_C_32fc(const MoxsDFTOutOrdState_C_32fc* state,
                                                  int* size) {
  return bufferSize<DftKind::OutOfOrder>(state, size);
}
MoxStatus MOX_CALL moxsDFTOutOrdGetBufSize_C_64fc(const MoxsDFTOutOrdState_C_64fc* state,
                                                  int* size) {
  return bufferSize<DftKind::OutOfOrder>(state, size);
}

MoxStatus MOX_CALL moxsDFTOutOrdFwd_CToC_32fc(const Mox32fc* src, Mox32fc* dst,
                                              const MoxsDFTOutOrdState_C_32fc* state,
                                              Mox8u* buffer) {
  return transform<Direction::Fwd, DftKind::OutOfOrder, Mox32f>(src, dst, state, buffer);
}
MoxStatus MOX_CALL moxsDFTOutOrdInv_CToC_32fc(const Mox32fc* src, Mox32fc* dst,
                                              const MoxsDFTOutOrdState_C_32fc* state,
                                              Mox8u* buffer) {
  return transform<Direction::Inv, DftKind::OutOfOrder, Mox32f>(src, dst, state, buffer);
}
MoxStatus MOX_CALL moxsDFTOutOrdFwd_CToC_64fc(const Mox64fc* src, Mox64fc* dst,
                                              const MoxsDFTOutOrdState_C_64fc* state,
                                              Mox8u* buffer) {
  return transform<Direction::Fwd, DftKind::OutOfOrder, Mox64f>(src, dst, state, buffer);
}
MoxStatus MOX_CALL moxsDFTOutOrdInv_CToC_64fc(const Mox64fc* src, Mox64fc* dst,
                                              const MoxsDFTOutOrdState_C_64fc* state,
                                              Mox8u* buffer) {
  return transform<Direction::Inv, DftKind::OutOfOrder, Mox64f>(src, dst, state, buffer);
}
