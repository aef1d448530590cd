// The complex FFT transforms of split data in double precision.
#include "transform/fft/complex_fft.h"

using namespace mox;

// Connects the double-precision split-array calls to the shared split template, whose status they
// return untouched. The state type, the scalar argument and kId64f go together in each of these
// calls, so they have to change together. Two void helpers in namespace mox instantiate the
// inverse blocked transform and the inverse radix-2 combine for Mox64f.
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
  // Both source pointers come back as the destinations, real with real and imaginary with
  // imaginary, so the input is lost.
  return split<kFwd, Mox64f>(srcDstRe, srcDstIm, srcDstRe, srcDstIm, state, kId64f, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CToC_64f_I(Mox64f* srcDstRe, Mox64f* srcDstIm,
                                         const MoxsFFTState_C_64f* state, Mox8u* buffer) {
  return split<kInv, Mox64f>(srcDstRe, srcDstIm, srcDstRe, srcDstIm, state, kId64f, buffer);
}

namespace mox {

void ownsFFTBlocked_Inv_CToC_64f(const MoxsFFTState_C_64f* state, const Mox64f* srcRe,
                                 const Mox64f* srcIm, Mox64f* dstRe, Mox64f* dstIm, int order,
                                 Mox8u* work) {
  // With scaleInv set, the callee gets a pointer into the state itself, so the state must stay
  // alive and unchanged during the call; with it clear, it gets null.
  ownsFFTBlocked_C<kInv, Mox64f>(*state, srcRe, srcIm, dstRe, dstIm, order, work,
                                 state->scaleInv ? &state->factor : nullptr);
}
void ownsFFTRadix2Combine_Inv_64f(Mox64f* re, Mox64f* im, int n, int length, const Mox64f* tw,
                                  int run) {
  // Works on re and im in place; tw is only read.
  ownsFFTRadix2Combine<kInv, Mox64f>(re, im, n, length, tw, run);
}

}  // namespace mox
