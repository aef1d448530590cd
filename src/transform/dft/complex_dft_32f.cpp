// The complex DFT transforms in single precision, in order and out of order.
#include "transform/dft/complex_dft.h"

using namespace mox;

MoxStatus MOX_CALL moxsDFTFwd_CToC_32fc(const Mox32fc* src, Mox32fc* dst,
                                        const MoxsDFTState_C_32fc* state, Mox8u* buffer) {
  return transform<Direction::Fwd, DftKind::Interleaved, Mox32f>(src, dst, state, buffer);
}
MoxStatus MOX_CALL moxsDFTInv_CToC_32fc(const Mox32fc* src, Mox32fc* dst,
                                        const MoxsDFTState_C_32fc* state, Mox8u* buffer) {
  return transform<Direction::Inv, DftKind::Interleaved, Mox32f>(src, dst, state, buffer);
}

MoxStatus MOX_CALL moxsDFTOutOrdFwd_CToC_32fc(const Mox32fc* src, Mox32fc* dst,
                                              const MoxsDFTOutOrdState_C_32fc* state,
                                              Mox8u* buffer) {
  return transform<Direction::Fwd, DftKind::OutOfOrder, Mox32f>(src, dst, state, buffer);
}
MoxStatus MOX_CALL moxsDFTOutOrdInv_CToC_32fc(const Mox32fc* src, Mox32fc* dst,
                                              const MoxsDFTOutOrdState_C_32fc* state,
                                              Mox8u* buffer) {
  return transform<Direction::Inv, DftKind::OutOfOrder, Mox32f>(src, dst, state, buffer);
}
