// The real DFT's inverse transforms in double precision.
#include "transform/dft/real_dft.h"

using namespace mox;
using namespace mox::dft_plan;
using namespace mox::real_dft;

// Runs the inverse transforms in double precision; above length 16, plans without an FFT state
// split into oddTransform and, for even n, a complex transform of n / 2 values.
MoxStatus MOX_CALL moxsDFTInv_PermToR_64f(const Mox64f* src, Mox64f* dst,
                                          const MoxsDFTState_R_64f* state, Mox8u* buffer) {
  return inverse<Packing::Perm, Mox64f>(src, dst, state, buffer);
}

MoxStatus MOX_CALL moxsDFTInv_PackToR_64f(const Mox64f* src, Mox64f* dst,
                                          const MoxsDFTState_R_64f* state, Mox8u* buffer) {
  return inverse<Packing::Pack, Mox64f>(src, dst, state, buffer);
}

// On that even path src[0] and src[n] are saved first, as dst may be src; 5 and 3 give dst[0] = 8
// and dst[1] = 2.
MoxStatus MOX_CALL moxsDFTInv_CCSToR_64f(const Mox64f* src, Mox64f* dst,
                                         const MoxsDFTState_R_64f* state, Mox8u* buffer) {
  return inverse<Packing::Ccs, Mox64f>(src, dst, state, buffer);
}
