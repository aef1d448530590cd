/*
 * Builds, sizes and frees the plans of the complex FFT for two precisions and two data layouts.
 * The exports are thin: they pick a precision, a state type and an id, and leave the work to the
 * four templates above them or to getFloatFFTSize. A caller asks for sizes, initializes a state in
 * its own memory or has one allocated, runs transforms with it and then frees it. The id written
 * at initialization ties these steps together, since the interleaved and split states of a
 * precision share one record type.
 */
#include <type_traits>

#include "transform/fft/complex_fft.h"

using namespace mox;

namespace {

// The radix twiddle tables of interleaved records are laid out for the interleaved driver's
// paired lanes.
template <class State>
constexpr GroupLanes kLanesOf =
    std::is_same_v<State, MoxsFFTState_C_32fc> || std::is_same_v<State, MoxsFFTState_C_64fc>
        ? GroupLanes::Paired
        : GroupLanes::Natural;

// T comes from the type of the record's factor member, so the state type alone settles both the
// precision and the twiddle layout.
template <class State, class T = decltype(State::factor)>
MoxStatus init(State** state, int order, int flag, int hint, Mox8u* spec, Mox8u* init, Mox32s id) {
  // Tested here because initFloatFFT is handed the address of a local pointer and so can't see a
  // null state.
  if (!state) return moxStatusNullPointer;
  FloatFFTRecord<T>* record;
  const MoxStatus status =
      initFloatFFT<T, FFTKind::Complex>(&record, order, flag, hint, spec, init, kLanesOf<State>);
  // Any nonzero status returns before the id and the caller's pointer are written, so *state keeps
  // its old value on failure.
  if (status) return status;
  // The transforms compare this id before they use the record, so it has to be set before the
  // state is handed out.
  record->id = id;
  *state = static_cast<State*>(record);
  return moxStatusOk;
}

// Same sequence as init, but with no buffers from the caller; *state is again written only on
// success.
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

// Frees the block only when the record is marked as allocated. For other records, clearing the id
// is the whole effect and the memory stays with the caller.
template <class T>
MoxStatus release(FloatFFTRecord<T>* record, Mox32s id) {
  if (!record) return moxStatusNullPointer;
  if (record->id != id) return moxStatusBadStateId;
  // A record that stays in memory no longer carries its id after this.
  record->id = 0;
  if (record->allocated == 1) moxFree(record->block.get());
  return moxStatusOk;
}

// The reported size is 64 bytes above workSize, the figure the drivers pass to WorkBuffer, unless
// no work space is needed: 4096 gives 4160, while 0 stays 0. On an error *size is not written.
template <class T>
MoxStatus bufferSize(const FloatFFTRecord<T>* record, Mox32s id, int* size) {
  if (!record || !size) return moxStatusNullPointer;
  if (record->id != id) return moxStatusBadStateId;
  *size = record->workSize > 0 ? record->workSize + 64 : 0;
  return moxStatusOk;
}

}  // namespace

// No layout is passed on, so the interleaved and split variants of a precision report the same
// sizes for the same arguments.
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

// The id must be the one for the state type in the signature. All ids are plain Mox32s values, so
// the compiler accepts a mismatched one, and the mistake would show only when a later call
// compares ids.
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

// The state obtained here goes back through the Free export of the same precision and layout,
// which compares the same id.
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

// The state pointer converts to its base record type, and a null pointer stays null in that
// conversion, so the null test in release still holds.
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

// Reads the size from the finished state, whereas the GetSize exports work from order, flag and
// hint before a state exists.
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
