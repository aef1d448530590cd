// The real DFT's forward transforms in double precision.
#include "transform/dft/real_dft.h"

using namespace mox;
using namespace mox::dft_plan;
using namespace mox::real_dft;

// Runs the forward transforms in double precision, where even lengths above 16 without an FFT
// state first try recombinedFromPlan, a path compiled in only for 8-byte values.
MoxStatus MOX_CALL moxsDFTFwd_RToPerm_64f(const Mox64f* src, Mox64f* dst,
                                          const MoxsDFTState_R_64f* state, Mox8u* buffer) {
  return forward<Packing::Perm, Mox64f>(src, dst, state, buffer);
}

// Pack differs from Perm only for even n from 4 up; otherwise packForward leaves dst as it is.
MoxStatus MOX_CALL moxsDFTFwd_RToPack_64f(const Mox64f* src, Mox64f* dst,
                                          const MoxsDFTState_R_64f* state, Mox8u* buffer) {
  return forward<Packing::Pack, Mox64f>(src, dst, state, buffer);
}

MoxStatus MOX_CALL moxsDFTFwd_RToCCS_64f(const Mox64f* src, Mox64f* dst,
                                         const MoxsDFTState_R_64f* state, Mox8u* buffer) {
  return forward<Packing::Ccs, Mox64f>(src, dst, state, buffer);
}
