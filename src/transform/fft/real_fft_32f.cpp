// The real FFT transforms in single precision.
#include "transform/fft/real_fft.h"

using namespace mox;

// For N = 4 the signal 1, 2, 3, 4 has R0 = 10, R1 + i I1 = -2 + 2i and R2 = -2. Unscaled, Perm
// stores 10, -2, -2, 2, with the middle bin second.
MoxStatus MOX_CALL moxsFFTFwd_RToPerm_32f(const Mox32f* src, Mox32f* dst, const S32* state,
                                          Mox8u* buffer) {
  return forward<Mox32f>(kPerm, src, dst, state, buffer);
}
// The same signal gives 10, -2, 2, -2 here: the middle bin moves to the end.
MoxStatus MOX_CALL moxsFFTFwd_RToPack_32f(const Mox32f* src, Mox32f* dst, const S32* state,
                                          Mox8u* buffer) {
  return forward<Mox32f>(kPack, src, dst, state, buffer);
}
// dst takes N + 2 values, here 10, 0, -2, 2, -2, 0, even for N = 1, where only the zero at index 1
// is added.
MoxStatus MOX_CALL moxsFFTFwd_RToCCS_32f(const Mox32f* src, Mox32f* dst, const S32* state,
                                         Mox8u* buffer) {
  return forward<Mox32f>(kCCS, src, dst, state, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_PermToR_32f(const Mox32f* src, Mox32f* dst, const S32* state,
                                          Mox8u* buffer) {
  return inverse<Mox32f>(kPerm, src, dst, state, buffer);
}
// Above order 4 the spectrum is first reordered into dst, so a separate src stays unchanged.
MoxStatus MOX_CALL moxsFFTInv_PackToR_32f(const Mox32f* src, Mox32f* dst, const S32* state,
                                          Mox8u* buffer) {
  return inverse<Mox32f>(kPack, src, dst, state, buffer);
}
// The middle bin is read from src[N]; the imaginary slots 1 and N + 1 do not affect the result.
MoxStatus MOX_CALL moxsFFTInv_CCSToR_32f(const Mox32f* src, Mox32f* dst, const S32* state,
                                         Mox8u* buffer) {
  return inverse<Mox32f>(kCCS, src, dst, state, buffer);
}
MoxStatus MOX_CALL moxsFFTFwd_RToPerm_32f_I(Mox32f* srcDst, const S32* state, Mox8u* buffer) {
  return forward<Mox32f>(kPerm, srcDst, srcDst, state, buffer);
}
MoxStatus MOX_CALL moxsFFTFwd_RToPack_32f_I(Mox32f* srcDst, const S32* state, Mox8u* buffer) {
  return forward<Mox32f>(kPack, srcDst, srcDst, state, buffer);
}
// srcDst needs room for N + 2 values although the signal fills only N.
MoxStatus MOX_CALL moxsFFTFwd_RToCCS_32f_I(Mox32f* srcDst, const S32* state, Mox8u* buffer) {
  return forward<Mox32f>(kCCS, srcDst, srcDst, state, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_PermToR_32f_I(Mox32f* srcDst, const S32* state, Mox8u* buffer) {
  return inverse<Mox32f>(kPerm, srcDst, srcDst, state, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_PackToR_32f_I(Mox32f* srcDst, const S32* state, Mox8u* buffer) {
  return inverse<Mox32f>(kPack, srcDst, srcDst, state, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CCSToR_32f_I(Mox32f* srcDst, const S32* state, Mox8u* buffer) {
  return inverse<Mox32f>(kCCS, srcDst, srcDst, state, buffer);
}
