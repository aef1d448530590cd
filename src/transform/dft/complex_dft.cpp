/*
 * Exports the plan side of the complex DFT in two precisions: sizes, initialisation, allocation,
 * release and the query for the work buffer. Each function only forwards to a template of
 * dft_plan, choosing the precision and the DftKind. transform() compares the id in a record with
 * the one for its own precision and kind, so a state has to stay with the functions of the kind
 * that made it.
 */
#include "transform/dft/complex_dft.h"

using namespace mox;
using namespace mox::dft_plan;

// First step for a caller that provides the memory: the sizes depend on len and flag, so the
// initialisation has to get the same arguments.
MoxStatus MOX_CALL moxsDFTGetSize_C_32fc(int len, int flag, MoxHint hint, int* specSize,
                                         int* initSize, int* bufSize) {
  return getSize<Mox32f, DftKind::Interleaved>(len, flag, hint, specSize, initSize, bufSize);
}
MoxStatus MOX_CALL moxsDFTGetSize_C_64fc(int len, int flag, MoxHint hint, int* specSize,
                                         int* initSize, int* bufSize) {
  return getSize<Mox64f, DftKind::Interleaved>(len, flag, hint, specSize, initSize, bufSize);
}

// transform() rounds an interleaved plan's pointer up to a multiple of 64 bytes, so it looks for
// the record there and not at spec itself.
MoxStatus MOX_CALL moxsDFTInit_C_32fc(int len, int flag, MoxHint hint, Mox8u* spec, Mox8u* init) {
  return initPlan<Mox32f, DftKind::Interleaved>(len, flag, hint, spec, init);
}
MoxStatus MOX_CALL moxsDFTInit_C_64fc(int len, int flag, MoxHint hint, Mox8u* spec, Mox8u* init) {
  return initPlan<Mox64f, DftKind::Interleaved>(len, flag, hint, spec, init);
}

// The precision is deduced from the type of the state; only the kind has to be named.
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

// A caller that passes no buffer to a transform of more than 16 points, whose record asks for one,
// pays for an allocation in each call. Up to 16 points the buffer is not looked at.
MoxStatus MOX_CALL moxsDFTGetBufSize_C_32fc(const MoxsDFTState_C_32fc* state, int* size) {
  return bufferSize<DftKind::Interleaved>(state, size);
}
MoxStatus MOX_CALL moxsDFTGetBufSize_C_64fc(const MoxsDFTState_C_64fc* state, int* size) {
  return bufferSize<DftKind::Interleaved>(state, size);
}

// transform() uses a plan of this kind at the address given, without rounding, so the pointer has
// to be kept exactly as returned.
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
