// The complex DFT transforms in double precision, in order and out of order.
#include "transform/dft/complex_dft.h"

using namespace mox;

MoxStatus MOX_CALL moxsDFTFwd_CToC_64fc(const Mox64fc* src, Mox64fc* dst,
                                        const MoxsDFTState_C_64fc* state, Mox8u* buffer) {
  return transform<Direction::Fwd, DftKind::Interleaved, Mox64f>(src, dst, state, buffer);
}
MoxStatus MOX_CALL moxsDFTInv_CToC_64fc(const Mox64fc* src, Mox64fc* dst,
                                        const MoxsDFTState_C_64fc* state, Mox8u* buffer) {
  return transform<Direction::Inv, DftKind::Interleaved, Mox64f>(src, dst, state, buffer);
}

MoxStatus MOX_CALL moxsDFTOutOrdFwd_CToC_64fc(const Mox64fc* src, Mox64fc* dst,
                                              const MoxsDFTOutOrdState_C_64fc* state,
                                              Mox8u* buffer) {
  return transform<Direction::Fwd, DftKind::OutOfOrder, Mox64f>(src, dst, state, buffer);
}
MoxStatus MOX_CALL moxsDFTOutOrdInv_CToC_64fc(const Mox64fc* src, Mox64fc* dst,
                                              const MoxsDFTOutOrdState_C_64fc* state,
                                              Mox8u* buffer) {
  return transform<Direction::Inv, DftKind::OutOfOrder, Mox64f>(src, dst, state, buffer);
}
