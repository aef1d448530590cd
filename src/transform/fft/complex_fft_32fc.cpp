// The complex FFT transforms of interleaved data in single precision.
#include "transform/fft/complex_fft.h"

using namespace mox;

// Forwards single-precision transforms of interleaved complex arrays to the shared interleaved
// template and returns its status as is. Direction is fixed at compile time, while state and work
// buffer come from the caller.
MoxStatus MOX_CALL moxsFFTFwd_CToC_32fc(const Mox32fc* src, Mox32fc* dst,
                                        const MoxsFFTState_C_32fc* state, Mox8u* buffer) {
  return interleaved<kFwd, Mox32f>(src, dst, state, kId32fc, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CToC_32fc(const Mox32fc* src, Mox32fc* dst,
                                        const MoxsFFTState_C_32fc* state, Mox8u* buffer) {
  // The template argument is the scalar Mox32f although the arrays hold Mox32fc.
  return interleaved<kInv, Mox32f>(src, dst, state, kId32fc, buffer);
}
MoxStatus MOX_CALL moxsFFTFwd_CToC_32fc_I(Mox32fc* srcDst, const MoxsFFTState_C_32fc* state,
                                          Mox8u* buffer) {
  // Source and destination are the same pointer, so the input is overwritten by the result.
  return interleaved<kFwd, Mox32f>(srcDst, srcDst, state, kId32fc, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CToC_32fc_I(Mox32fc* srcDst, const MoxsFFTState_C_32fc* state,
                                          Mox8u* buffer) {
  return interleaved<kInv, Mox32f>(srcDst, srcDst, state, kId32fc, buffer);
}
