// Singles to 8-bit integers.
#include "mox/convert.h"
#include "vector/convert/float_to_integer.h"

using namespace mox;

MoxStatus MOX_CALL moxsConvert_32f8s_Sfs(const Mox32f* src, Mox8s* dst, int len,
                                         MoxRoundMode rndMode, int scaleFactor) {
  // Checks, rounding mode and scale factor are left to convertToInteger, and its status is passed
  // on.
  return convertToInteger<Mox8s, NaNGives::Highest, NaNGives::Zero>(src, dst, len, rndMode,
                                                                    scaleFactor);
}

MoxStatus MOX_CALL moxsConvert_32f8u_Sfs(const Mox32f* src, Mox8u* dst, int len,
                                         MoxRoundMode rndMode, int scaleFactor) {
  // The first NaN choice is Highest for this unsigned type too, unlike moxsConvert_32f16u_Sfs,
  // which names Zero.
  return convertToInteger<Mox8u, NaNGives::Highest, NaNGives::Zero>(src, dst, len, rndMode,
                                                                    scaleFactor);
}
