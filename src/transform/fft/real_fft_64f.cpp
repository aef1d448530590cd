// The real FFT transforms in double precision.
#include "transform/fft/real_fft.h"

using namespace mox;

// The state is tested for null and for its id before the arrays are, so a bad state is reported
// first.
MoxStatus MOX_CALL moxsFFTFwd_RToPerm_64f(const Mox64f* src, Mox64f* dst, const S64* state,
                                          Mox8u* buffer) {
  return forward<Mox64f>(kPerm, src, dst, state, buffer);
}
MoxStatus MOX_CALL moxsFFTFwd_RToPack_64f(const Mox64f* src, Mox64f* dst, const S64* state,
                                          Mox8u* buffer) {
  return forward<Mox64f>(kPack, src, dst, state, buffer);
}
// For N = 4 the impulse 1, 0, 0, 0 gives 1, 0, 1, 0, 1, 0 unscaled, two values more than the
// signal.
MoxStatus MOX_CALL moxsFFTFwd_RToCCS_64f(const Mox64f* src, Mox64f* dst, const S64* state,
                                         Mox8u* buffer) {
  return forward<Mox64f>(kCCS, src, dst, state, buffer);
}
// Without scaling, a forward and an inverse pass multiply the signal by N: the impulse's Perm
// spectrum 1, 1, 1, 0 returns as 4, 0, 0, 0.
MoxStatus MOX_CALL moxsFFTInv_PermToR_64f(const Mox64f* src, Mox64f* dst, const S64* state,
                                          Mox8u* buffer) {
  return inverse<Mox64f>(kPerm, src, dst, state, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_PackToR_64f(const Mox64f* src, Mox64f* dst, const S64* state,
                                          Mox8u* buffer) {
  return inverse<Mox64f>(kPack, src, dst, state, buffer);
}
// At order 4 the bins are loaded as whole vectors, so all 18 values of src must be readable,
// including src[17], whose value is then replaced by zero.
MoxStatus MOX_CALL moxsFFTInv_CCSToR_64f(const Mox64f* src, Mox64f* dst, const S64* state,
                                         Mox8u* buffer) {
  return inverse<Mox64f>(kCCS, src, dst, state, buffer);
}
MoxStatus MOX_CALL moxsFFTFwd_RToPerm_64f_I(Mox64f* srcDst, const S64* state, Mox8u* buffer) {
  return forward<Mox64f>(kPerm, srcDst, srcDst, state, buffer);
}
MoxStatus MOX_CALL moxsFFTFwd_RToPack_64f_I(Mox64f* srcDst, const S64* state, Mox8u* buffer) {
  return forward<Mox64f>(kPack, srcDst, srcDst, state, buffer);
}
MoxStatus MOX_CALL moxsFFTFwd_RToCCS_64f_I(Mox64f* srcDst, const S64* state, Mox8u* buffer) {
  return forward<Mox64f>(kCCS, srcDst, srcDst, state, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_PermToR_64f_I(Mox64f* srcDst, const S64* state, Mox8u* buffer) {
  return inverse<Mox64f>(kPerm, srcDst, srcDst, state, buffer);
}
// The reordering to Perm moves values up by one place from the top index down, so in place no
// value is overwritten before it has been moved.
MoxStatus MOX_CALL moxsFFTInv_PackToR_64f_I(Mox64f* srcDst, const S64* state, Mox8u* buffer) {
  return inverse<Mox64f>(kPack, srcDst, srcDst, state, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CCSToR_64f_I(Mox64f* srcDst, const S64* state, Mox8u* buffer) {
  return inverse<Mox64f>(kCCS, srcDst, srcDst, state, buffer);
}
