// The real DFT's inverse transforms in single precision.
#include "transform/dft/real_dft.h"

using namespace mox;
using namespace mox::dft_plan;
using namespace mox::real_dft;

// Turns a packed half spectrum back into single-precision samples through inverse<P>, which does
// its reordering in dst.
MoxStatus MOX_CALL moxsDFTInv_PermToR_32f(const Mox32f* src, Mox32f* dst,
                                          const MoxsDFTState_R_32f* state, Mox8u* buffer) {
  return inverse<Packing::Perm, Mox32f>(src, dst, state, buffer);
}

// For n = 4, R0, R1, I1, R2 is first reordered in dst to R0, R2, R1, I1.
MoxStatus MOX_CALL moxsDFTInv_PackToR_32f(const Mox32f* src, Mox32f* dst,
                                          const MoxsDFTState_R_32f* state, Mox8u* buffer) {
  return inverse<Packing::Pack, Mox32f>(src, dst, state, buffer);
}

// Up to length 16 the zero imaginary parts, src[1] and for even n src[n + 1], are not read.
MoxStatus MOX_CALL moxsDFTInv_CCSToR_32f(const Mox32f* src, Mox32f* dst,
                                         const MoxsDFTState_R_32f* state, Mox8u* buffer) {
  return inverse<Packing::Ccs, Mox32f>(src, dst, state, buffer);
}
