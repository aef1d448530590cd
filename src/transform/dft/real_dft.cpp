// The real DFT plans: their sizes, making and freeing them, and their work sizes.
#include "transform/dft/real_dft.h"

using namespace mox;
using namespace mox::dft_plan;
using namespace mox::real_dft;

// Ties the exported real DFT plan calls to the shared dft_plan templates, fixing the kind as
// DftKind::Real. A caller either asks for the sizes and builds a plan in its own memory, or lets
// initAlloc make one and later hands it to release. The transforms accept a plan only if its id is
// kDftId for the same precision and kind.
MoxStatus MOX_CALL moxsDFTGetSize_R_32f(int len, int flag, MoxHint hint, int* specSize,
                                        int* initSize, int* bufSize) {
  return getSize<Mox32f, DftKind::Real>(len, flag, hint, specSize, initSize, bufSize);
}
MoxStatus MOX_CALL moxsDFTGetSize_R_64f(int len, int flag, MoxHint hint, int* specSize,
                                        int* initSize, int* bufSize) {
  return getSize<Mox64f, DftKind::Real>(len, flag, hint, specSize, initSize, bufSize);
}

// The precision must be spelled out, as byte pointers carry none. The transforms read the record
// at the state pointer rounded up to 64 bytes.
MoxStatus MOX_CALL moxsDFTInit_R_32f(int len, int flag, MoxHint hint, Mox8u* spec, Mox8u* init) {
  return initPlan<Mox32f, DftKind::Real>(len, flag, hint, spec, init);
}
MoxStatus MOX_CALL moxsDFTInit_R_64f(int len, int flag, MoxHint hint, Mox8u* spec, Mox8u* init) {
  return initPlan<Mox64f, DftKind::Real>(len, flag, hint, spec, init);
}

MoxStatus MOX_CALL moxsDFTInitAlloc_R_32f(MoxsDFTState_R_32f** state, int len, int flag,
                                          MoxHint hint) {
  return initAlloc<DftKind::Real>(state, len, flag, hint);
}
MoxStatus MOX_CALL moxsDFTInitAlloc_R_64f(MoxsDFTState_R_64f** state, int len, int flag,
                                          MoxHint hint) {
  return initAlloc<DftKind::Real>(state, len, flag, hint);
}

MoxStatus MOX_CALL moxsDFTFree_R_32f(MoxsDFTState_R_32f* state) {
  return release<DftKind::Real>(state);
}
MoxStatus MOX_CALL moxsDFTFree_R_64f(MoxsDFTState_R_64f* state) {
  return release<DftKind::Real>(state);
}

// Lengths up to 16 never touch the work buffer; longer ones use it only when the record's
// workBytes is positive.
MoxStatus MOX_CALL moxsDFTGetBufSize_R_32f(const MoxsDFTState_R_32f* state, int* size) {
  return bufferSize<DftKind::Real>(state, size);
}
MoxStatus MOX_CALL moxsDFTGetBufSize_R_64f(const MoxsDFTState_R_64f* state, int* size) {
  return bufferSize<DftKind::Real>(state, size);
}
