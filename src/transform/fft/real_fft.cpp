/*
 * Sizes, builds, releases and queries the plan records from which the real transforms of both
 * precisions run. Each export forwards to a template that takes its precision from the state type,
 * and since the state types add no members to the record, a record pointer is cast straight to a
 * state. A caller either asks for the sizes and supplies the memory, or lets the alloc pair obtain
 * it. The id in the record marks a live plan and is tested before a release or a buffer query.
 */
#include "transform/fft/real_fft.h"

using namespace mox;

namespace {

template <class State, class T = decltype(State::factor)>
MoxStatus init(State** state, int order, int flag, int hint, Mox8u* spec, Mox8u* initBuffer) {
  // Left unset on purpose of the status: it is read only after a zero status, so a failed build
  // leaves *state as it was.
  FloatFFTRecord<T>* record;
  if (!state) return moxStatusNullPointer;
  const MoxStatus status = initFloatFFT<T, FFTKind::Real>(&record, order, flag, hint, spec,
                                                          initBuffer, GroupLanes::Paired);
  if (!status) *state = static_cast<State*>(record);
  return status;
}

template <class State, class T = decltype(State::factor)>
MoxStatus initAlloc(State** state, int order, int flag, int hint) {
  FloatFFTRecord<T>* record;
  if (!state) return moxStatusNullPointer;
  const MoxStatus status =
      initAllocFloatFFT<T, FFTKind::Real>(&record, order, flag, hint, GroupLanes::Paired);
  if (!status) *state = static_cast<State*>(record);
  return status;
}

template <class T>
MoxStatus release(FloatFFTRecord<T>* record) {
  if (!record) return moxStatusNullPointer;
  if (record->id != FFTPrecision<T>::kRealId) return moxStatusBadStateId;
  // Cleared before the block goes back, so releasing a plan in caller-supplied memory twice
  // returns moxStatusBadStateId the second time.
  record->id = 0;
  if (record->allocated == 1) moxFree(record->block.get());
  return moxStatusOk;
}

template <class T>
MoxStatus bufferSize(const FloatFFTRecord<T>* record, int* size) {
  // The stored size is reported with 64 bytes on top, 1024 giving 1088; a plan without work memory
  // reports 0, not 64.
  if (!record || !size) return moxStatusNullPointer;
  if (record->id != FFTPrecision<T>::kRealId) return moxStatusBadStateId;
  *size = record->workSize > 0 ? record->workSize + 64 : 0;
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsFFTGetSize_R_32f(int order, int flag, MoxHint hint, int* specSize,
                                        int* initSize, int* bufSize) {
  return getFloatFFTSize<Mox32f, FFTKind::Real>(order, flag, hint, specSize, initSize, bufSize);
}
MoxStatus MOX_CALL moxsFFTGetSize_R_64f(int order, int flag, MoxHint hint, int* specSize,
                                        int* initSize, int* bufSize) {
  return getFloatFFTSize<Mox64f, FFTKind::Real>(order, flag, hint, specSize, initSize, bufSize);
}
MoxStatus MOX_CALL moxsFFTInit_R_32f(S32** state, int order, int flag, MoxHint hint, Mox8u* spec,
                                     Mox8u* initBuffer) {
  return init(state, order, flag, hint, spec, initBuffer);
}
MoxStatus MOX_CALL moxsFFTInit_R_64f(S64** state, int order, int flag, MoxHint hint, Mox8u* spec,
                                     Mox8u* initBuffer) {
  return init(state, order, flag, hint, spec, initBuffer);
}
MoxStatus MOX_CALL moxsFFTInitAlloc_R_32f(S32** state, int order, int flag, MoxHint hint) {
  return initAlloc(state, order, flag, hint);
}
MoxStatus MOX_CALL moxsFFTInitAlloc_R_64f(S64** state, int order, int flag, MoxHint hint) {
  return initAlloc(state, order, flag, hint);
}
MoxStatus MOX_CALL moxsFFTFree_R_32f(S32* state) { return release<Mox32f>(state); }
MoxStatus MOX_CALL moxsFFTFree_R_64f(S64* state) { return release<Mox64f>(state); }
MoxStatus MOX_CALL moxsFFTGetBufSize_R_32f(const S32* state, int* size) {
  return bufferSize<Mox32f>(state, size);
}
MoxStatus MOX_CALL moxsFFTGetBufSize_R_64f(const S64* state, int* size) {
  return bufferSize<Mox64f>(state, size);
}
