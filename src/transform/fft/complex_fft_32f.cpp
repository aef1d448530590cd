// The complex FFT transforms of split data in single precision.
#include "transform/fft/complex_fft.h"

using namespace mox;

// Each public call here hands its separate real and imaginary arrays to the shared split template
// and returns that template's status unchanged. Direction is a compile-time argument, and the
// in-place calls differ only in repeating their pointers. The void functions in namespace mox
// expose inverse instantiations of two internal steps under non-template names.
MoxStatus MOX_CALL moxsFFTFwd_CToC_32f(const Mox32f* srcRe, const Mox32f* srcIm, Mox32f* dstRe,
                                       Mox32f* dstIm, const MoxsFFTState_C_32f* state,
                                       Mox8u* buffer) {
  return split<kFwd, Mox32f>(srcRe, srcIm, dstRe, dstIm, state, kId32f, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CToC_32f(const Mox32f* srcRe, const Mox32f* srcIm, Mox32f* dstRe,
                                       Mox32f* dstIm, const MoxsFFTState_C_32f* state,
                                       Mox8u* buffer) {
  // The arrays keep their real, imaginary order here; kInv alone selects the inverse, so callers
  // must not exchange them.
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

namespace mox {

void ownsFFTBlocked_Inv_CToC_32f(const MoxsFFTState_C_32f* state, const Mox32f* srcRe,
                                 const Mox32f* srcIm, Mox32f* dstRe, Mox32f* dstIm, int order,
                                 Mox8u* work) {
  // The state is dereferenced unchecked, so it must not be null. The factor is passed by address
  // and only when scaleInv is set; otherwise the pointer is null.
  ownsFFTBlocked_C<kInv, Mox32f>(*state, srcRe, srcIm, dstRe, dstIm, order, work,
                                 state->scaleInv ? &state->factor : nullptr);
}
void ownsFFTRadix2Combine_Inv_32f(Mox32f* re, Mox32f* im, int n, int length, const Mox32f* tw,
                                  int run) {
  // Neither state nor factor reaches this step, so it cannot apply the inverse scaling itself.
  ownsFFTRadix2Combine<kInv, Mox32f>(re, im, n, length, tw, run);
}

}  // namespace mox
