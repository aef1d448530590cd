#include <type_traits>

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

using namespace mox;

namespace {

// The radix twiddle tables of interleaved records are laid out for the interleaved driver's
// paired lanes.
template <class State>
constexpr GroupLanes kLanesOf =
    std::is_same_v<State, MoxsFFTState_C_32fc> || std::is_same_v<State, MoxsFFTState_C_64fc>
        ? GroupLanes::Paired
        : GroupLanes::Natural;

template <class State, class T = decltype(State::factor)>
MoxStatus init(State** state, int order, int flag, int hint, Mox8u* spec, Mox8u* init, Mox32s id) {
  if (!state) return moxStatusNullPointer;
  FloatFFTRecord<T>* record;
  const MoxStatus status =
      initFloatFFT<T, FFTKind::Complex>(&record, order, flag, hint, spec, init, kLanesOf<State>);
  if (status) return status;
  record->id = id;
  *state = static_cast<State*>(record);
  return moxStatusOk;
}

template <class State, class T = decltype(State::factor)>
MoxStatus initAlloc(State** state, int order, int flag, int hint, Mox32s id) {
  if (!state) return moxStatusNullPointer;
  FloatFFTRecord<T>* record;
  const MoxStatus status =
      initAllocFloatFFT<T, FFTKind::Complex>(&record, order, flag, hint, kLanesOf<State>);
  if (status) return status;
  record->id = id;
  *state = static_cast<State*>(record);
  return moxStatusOk;
}

template <class T>
MoxStatus release(FloatFFTRecord<T>* record, Mox32s id) {
  if (!record) return moxStatusNullPointer;
  if (record->id != id) return moxStatusBadStateId;
  record->id = 0;
  if (record->allocated == 1) moxFree(record->block.get());
  return moxStatusOk;
}

template <class T>
MoxStatus bufferSize(const FloatFFTRecord<T>* record, Mox32s id, int* size) {
  if (!record || !size) return moxStatusNullPointer;
  if (record->id != id) return moxStatusBadStateId;
  *size = record->workSize > 0 ? record->workSize + 64 : 0;
  return moxStatusOk;
}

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

constexpr Mox32s kId32fc = FFTPrecision<Mox32f>::kComplexId,
                 kId32f = FFTPrecision<Mox32f>::kSplitId;
constexpr Mox32s kId64fc = FFTPrecision<Mox64f>::kComplexId,
                 kId64f = FFTPrecision<Mox64f>::kSplitId;
constexpr auto kFwd = Direction::Fwd, kInv = Direction::Inv;

}  // namespace

MoxStatus MOX_CALL moxsFFTGetSize_C_32fc(int order, int flag, MoxHint hint, int* specSize,
                                         int* initSize, int* bufSize) {
  return getFloatFFTSize<Mox32f, FFTKind::Complex>(order, flag, hint, specSize, initSize, bufSize);
}
MoxStatus MOX_CALL moxsFFTGetSize_C_32f(int order, int flag, MoxHint hint, int* specSize,
                                        int* initSize, int* bufSize) {
  return getFloatFFTSize<Mox32f, FFTKind::Complex>(order, flag, hint, specSize, initSize, bufSize);
}
MoxStatus MOX_CALL moxsFFTGetSize_C_64fc(int order, int flag, MoxHint hint, int* specSize,
                                         int* initSize, int* bufSize) {
  return getFloatFFTSize<Mox64f, FFTKind::Complex>(order, flag, hint, specSize, initSize, bufSize);
}
MoxStatus MOX_CALL moxsFFTGetSize_C_64f(int order, int flag, MoxHint hint, int* specSize,
                                        int* initSize, int* bufSize) {
  return getFloatFFTSize<Mox64f, FFTKind::Complex>(order, flag, hint, specSize, initSize, bufSize);
}

MoxStatus MOX_CALL moxsFFTInit_C_32fc(MoxsFFTState_C_32fc** state, int order, int flag,
                                      MoxHint hint, Mox8u* spec, Mox8u* initBuffer) {
  return init(state, order, flag, hint, spec, initBuffer, kId32fc);
}
MoxStatus MOX_CALL moxsFFTInit_C_32f(MoxsFFTState_C_32f** state, int order, int flag, MoxHint hint,
                                     Mox8u* spec, Mox8u* initBuffer) {
  return init(state, order, flag, hint, spec, initBuffer, kId32f);
}
MoxStatus MOX_CALL moxsFFTInit_C_64fc(MoxsFFTState_C_64fc** state, int order, int flag,
                                      MoxHint hint, Mox8u* spec, Mox8u* initBuffer) {
  return init(state, order, flag, hint, spec, initBuffer, kId64fc);
}
MoxStatus MOX_CALL moxsFFTInit_C_64f(MoxsFFTState_C_64f** state, int order, int flag, MoxHint hint,
                                     Mox8u* spec, Mox8u* initBuffer) {
  return init(state, order, flag, hint, spec, initBuffer, kId64f);
}

MoxStatus MOX_CALL moxsFFTInitAlloc_C_32fc(MoxsFFTState_C_32fc** state, int order, int flag,
                                           MoxHint hint) {
  return initAlloc(state, order, flag, hint, kId32fc);
}
MoxStatus MOX_CALL moxsFFTInitAlloc_C_32f(MoxsFFTState_C_32f** state, int order, int flag,
                                          MoxHint hint) {
  return initAlloc(state, order, flag, hint, kId32f);
}
MoxStatus MOX_CALL moxsFFTInitAlloc_C_64fc(MoxsFFTState_C_64fc** state, int order, int flag,
                                           MoxHint hint) {
  return initAlloc(state, order, flag, hint, kId64fc);
}
MoxStatus MOX_CALL moxsFFTInitAlloc_C_64f(MoxsFFTState_C_64f** state, int order, int flag,
                                          MoxHint hint) {
  return initAlloc(state, order, flag, hint, kId64f);
}

MoxStatus MOX_CALL moxsFFTFree_C_32fc(MoxsFFTState_C_32fc* state) {
  return release<Mox32f>(state, kId32fc);
}
MoxStatus MOX_CALL moxsFFTFree_C_32f(MoxsFFTState_C_32f* state) {
  return release<Mox32f>(state, kId32f);
}
MoxStatus MOX_CALL moxsFFTFree_C_64fc(MoxsFFTState_C_64fc* state) {
  return release<Mox64f>(state, kId64fc);
}
MoxStatus MOX_CALL moxsFFTFree_C_64f(MoxsFFTState_C_64f* state) {
  return release<Mox64f>(state, kId64f);
}

MoxStatus MOX_CALL moxsFFTGetBufSize_C_32fc(const MoxsFFTState_C_32fc* state, int* size) {
  return bufferSize<Mox32f>(state, kId32fc, size);
}
MoxStatus MOX_CALL moxsFFTGetBufSize_C_32f(const MoxsFFTState_C_32f* state, int* size) {
  return bufferSize<Mox32f>(state, kId32f, size);
}
MoxStatus MOX_CALL moxsFFTGetBufSize_C_64fc(const MoxsFFTState_C_64fc* state, int* size) {
  return bufferSize<Mox64f>(state, kId64fc, size);
}
MoxStatus MOX_CALL moxsFFTGetBufSize_C_64f(const MoxsFFTState_C_64f* state, int* size) {
  return bufferSize<Mox64f>(state, kId64f, size);
}

MoxStatus MOX_CALL moxsFFTFwd_CToC_32fc(const Mox32fc* src, Mox32fc* dst,
                                        const MoxsFFTState_C_32fc* state, Mox8u* buffer) {
  return interleaved<kFwd, Mox32f>(src, dst, state, kId32fc, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CToC_32fc(const Mox32fc* src, Mox32fc* dst,
                                        const MoxsFFTState_C_32fc* state, Mox8u* buffer) {
  return interleaved<kInv, Mox32f>(src, dst, state, kId32fc, buffer);
}
MoxStatus MOX_CALL moxsFFTFwd_CToC_32fc_I(Mox32fc* srcDst, const MoxsFFTState_C_32fc* state,
                                          Mox8u* buffer) {
  return interleaved<kFwd, Mox32f>(srcDst, srcDst, state, kId32fc, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CToC_32fc_I(Mox32fc* srcDst, const MoxsFFTState_C_32fc* state,
                                          Mox8u* buffer) {
  return interleaved<kInv, Mox32f>(srcDst, srcDst, state, kId32fc, buffer);
}
MoxStatus MOX_CALL moxsFFTFwd_CToC_64fc(const Mox64fc* src, Mox64fc* dst,
                                        const MoxsFFTState_C_64fc* state, Mox8u* buffer) {
  return interleaved<kFwd, Mox64f>(src, dst, state, kId64fc, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CToC_64fc(const Mox64fc* src, Mox64fc* dst,
                                        const MoxsFFTState_C_64fc* state, Mox8u* buffer) {
  return interleaved<kInv, Mox64f>(src, dst, state, kId64fc, buffer);
}
MoxStatus MOX_CALL moxsFFTFwd_CToC_64fc_I(Mox64fc* srcDst, const MoxsFFTState_C_64fc* state,
                                          Mox8u* buffer) {
  return interleaved<kFwd, Mox64f>(srcDst, srcDst, state, kId64fc, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CToC_64fc_I(Mox64fc* srcDst, const MoxsFFTState_C_64fc* state,
                                          Mox8u* buffer) {
  return interleaved<kInv, Mox64f>(srcDst, srcDst, state, kId64fc, buffer);
}

MoxStatus MOX_CALL moxsFFTFwd_CToC_32f(const Mox32f* srcRe, const Mox32f* srcIm, Mox32f* dstRe,
                                       Mox32f* dstIm, const MoxsFFTState_C_32f* state,
                                       Mox8u* buffer) {
  return split<kFwd, Mox32f>(srcRe, srcIm, dstRe, dstIm, state, kId32f, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CToC_32f(const Mox32f* srcRe, const Mox32f* srcIm, Mox32f* dstRe,
                                       Mox32f* dstIm, const MoxsFFTState_C_32f* state,
                                       Mox8u* buffer) {
  return split<kInv, Mox32f>(srcRe, srcIm, dstRe, dstIm, state, kId32f, buffer);
}
MoxStatus MOX_CALL moxsFFTFwd_CToC_32f_I(Mox32f* srcDstRe, Mox32f* srcDstIm,
                                         const MoxsFFTState_C_32f* state, Mox8u* buffer) {
  return split<kFwd, Mox32f>(srcDstRe, srcDstIm, srcDstRe, srcDstIm, state, kId32f, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CToC_32f_I(Mox32f* srcDstRe, Mox32f* srcDstIm,
                                         const MoxsFFTState_C_32f* state, Mox8u* buffer) {
  return split<kInv, Mox32f>(srcDstRe, srcDstIm, srcDstRe, srcDstIm, state, kId32f, buffer);
}
MoxStatus MOX_CALL moxsFFTFwd_CToC_64f(const Mox64f* srcRe, const Mox64f* srcIm, Mox64f* dstRe,
                                       Mox64f* dstIm, const MoxsFFTState_C_64f* state,
                                       Mox8u* buffer) {
  return split<kFwd, Mox64f>(srcRe, srcIm, dstRe, dstIm, state, kId64f, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CToC_64f(const Mox64f* srcRe, const Mox64f* srcIm, Mox64f* dstRe,
                                       Mox64f* dstIm, const MoxsFFTState_C_64f* state,
                                       Mox8u* buffer) {
  return split<kInv, Mox64f>(srcRe, srcIm, dstRe, dstIm, state, kId64f, buffer);
}
MoxStatus MOX_CALL moxsFFTFwd_CToC_64f_I(Mox64f* srcDstRe, Mox64f* srcDstIm,
                                         const MoxsFFTState_C_64f* state, Mox8u* buffer) {
  return split<kFwd, Mox64f>(srcDstRe, srcDstIm, srcDstRe, srcDstIm, state, kId64f, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CToC_64f_I(Mox64f* srcDstRe, Mox64f* srcDstIm,
                                         const MoxsFFTState_C_64f* state, Mox8u* buffer) {
  return split<kInv, Mox64f>(srcDstRe, srcDstIm, srcDstRe, srcDstIm, state, kId64f, buffer);
}

namespace mox {

void ownsFFTBlocked_Inv_CToC_32f(const MoxsFFTState_C_32f* state, const Mox32f* srcRe,
                                 const Mox32f* srcIm, Mox32f* dstRe, Mox32f* dstIm, int order,
                                 Mox8u* work) {
  ownsFFTBlocked_C<kInv, Mox32f>(*state, srcRe, srcIm, dstRe, dstIm, order, work,
                                 state->scaleInv ? &state->factor : nullptr);
}
void ownsFFTBlocked_Inv_CToC_64f(const MoxsFFTState_C_64f* state, const Mox64f* srcRe,
                                 const Mox64f* srcIm, Mox64f* dstRe, Mox64f* dstIm, int order,
                                 Mox8u* work) {
  ownsFFTBlocked_C<kInv, Mox64f>(*state, srcRe, srcIm, dstRe, dstIm, order, work,
                                 state->scaleInv ? &state->factor : nullptr);
}
void ownsFFTRadix2Combine_Inv_32f(Mox32f* re, Mox32f* im, int n, int length, const Mox32f* tw,
                                  int run) {
  ownsFFTRadix2Combine<kInv, Mox32f>(re, im, n, length, tw, run);
}
void ownsFFTRadix2Combine_Inv_64f(Mox64f* re, Mox64f* im, int n, int length, const Mox64f* tw,
                                  int run) {
  ownsFFTRadix2Combine<kInv, Mox64f>(re, im, n, length, tw, run);
}

}  // namespace mox
