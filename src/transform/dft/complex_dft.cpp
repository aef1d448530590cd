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

// The transforms of the interleaved and out-of-order plans; out-of-order plans are used as given.
template <Direction D, DftKind K, class T>
MoxStatus transform(const Element<T>* src, Element<T>* dst, const DftRecord<T>* plan,
                    Mox8u* buffer) {
  using Dft = DftPrecision<T>;
  using Fft = ComplexFft<T>;
  const DftRecord<T>* record = K == DftKind::OutOfOrder ? plan : moxAlignPtr(plan, 64);
  if (!record) return moxStatusNullPointer;
  if (record->id != kDftId<T, K>) return moxStatusBadStateId;
  if (!src || !dst) return moxStatusNullPointer;
  const int n = record->len;
  const bool scaled = D == Direction::Fwd ? record->scaleFwd : record->scaleInv;
  if (n <= 16) {
    const CodeletTable<T>& table =
        D == Direction::Fwd ? ownsDFTCodeletTable_Fwd<T> : ownsDFTCodeletTable_Inv<T>;
    if (scaled)
      table.interleavedScaled[n - 1](src, dst, record->normFactor);
    else
      table.interleaved[n - 1](src, dst);
    return moxStatusOk;
  }
  const int64_t bytes = record->workBytes;
  const WorkBuffer work(bytes > 0 ? buffer : nullptr, bytes > 0 ? bytes : 0);
  if (bytes > 0 && !work) return moxStatusAllocFailed;
  Mox8u* block = bytes > 0 ? work.data() : nullptr;
  if (record->useFFT) {
    const auto* state = reinterpret_cast<const typename Fft::State*>(record->fftState.get());
    return D == Direction::Fwd ? Fft::fwd(src, dst, state, block)
                               : Fft::inv(src, dst, state, block);
  }
  if (record->useMixedRadix) {
    dft_engine::mixedRadix<D, T>(*record, n, reinterpret_cast<const T*>(src),
                                 reinterpret_cast<T*>(dst), reinterpret_cast<T*>(block));
  } else if (record->bluesteinLen) {
    if (const MoxStatus status =
            dft_engine::bluestein<D, T>(*record, n, src, dst, reinterpret_cast<Element<T>*>(block)))
      return status;
  } else {
    directTransform(&src->re, &src->im, &dst->re, &dst->im, 2, n, D == Direction::Fwd ? 1 : -1,
                    record->directTable.get(), reinterpret_cast<Complex<T>*>(block));
  }
  if (scaled) Dft::scale(record->normFactor, reinterpret_cast<T*>(dst), 2 * n);
  return moxStatusOk;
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
