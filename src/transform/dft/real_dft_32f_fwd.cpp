// The real DFT's forward transforms in single precision.
#include "transform/dft/real_dft.h"

using namespace mox;
using namespace mox::dft_plan;
using namespace mox::real_dft;

// Sends single-precision samples through forward<P>, which runs a codelet for n up to 16 and
// forwardLong beyond, then packs the Perm result in place.
MoxStatus MOX_CALL moxsDFTFwd_RToPerm_32f(const Mox32f* src, Mox32f* dst,
                                          const MoxsDFTState_R_32f* state, Mox8u* buffer) {
  return forward<Packing::Perm, Mox32f>(src, dst, state, buffer);
}

MoxStatus MOX_CALL moxsDFTFwd_RToPack_32f(const Mox32f* src, Mox32f* dst,
                                          const MoxsDFTState_R_32f* state, Mox8u* buffer) {
  return forward<Packing::Pack, Mox32f>(src, dst, state, buffer);
}

// dst needs n + 2 values for even n and n + 1 for odd: at n = 4, R0, R2, R1, I1 becomes R0, 0, R1,
// I1, R2, 0.
MoxStatus MOX_CALL moxsDFTFwd_RToCCS_32f(const Mox32f* src, Mox32f* dst,
                                         const MoxsDFTState_R_32f* state, Mox8u* buffer) {
  return forward<Packing::Ccs, Mox32f>(src, dst, state, buffer);
}
