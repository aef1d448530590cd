// The complex FFT transforms of interleaved data in double precision.
#include "transform/fft/complex_fft.h"

using namespace mox;

// Routes double-precision interleaved transforms to the shared interleaved template and passes its
// status back. Out-of-place and in-place calls take the same path, and only the pointers given
// differ.
MoxStatus MOX_CALL moxsFFTFwd_CToC_64fc(const Mox64fc* src, Mox64fc* dst,
                                        const MoxsFFTState_C_64fc* state, Mox8u* buffer) {
  return interleaved<kFwd, Mox64f>(src, dst, state, kId64fc, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CToC_64fc(const Mox64fc* src, Mox64fc* dst,
                                        const MoxsFFTState_C_64fc* state, Mox8u* buffer) {
  // Differs from the forward call only in kInv; the same state type and kId64fc serve both
  // directions.
  return interleaved<kInv, Mox64f>(src, dst, state, kId64fc, buffer);
}
MoxStatus MOX_CALL moxsFFTFwd_CToC_64fc_I(Mox64fc* srcDst, const MoxsFFTState_C_64fc* state,
                                          Mox8u* buffer) {
  return interleaved<kFwd, Mox64f>(srcDst, srcDst, state, kId64fc, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CToC_64fc_I(Mox64fc* srcDst, const MoxsFFTState_C_64fc* state,
                                          Mox8u* buffer) {
  // Passing srcDst twice makes the inverse replace its own spectrum, so callers needing it must
  // copy it first.
  return interleaved<kInv, Mox64f>(srcDst, srcDst, state, kId64fc, buffer);
}
