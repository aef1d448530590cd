// Singles to 16- and 32-bit integers.
#include "mox/convert.h"
#include "vector/convert/float_to_integer.h"

using namespace mox;

// Nothing is checked here: the arguments go to convertToInteger as they came, and its status
// returns unchanged. The wrappers differ in the destination type and the NaN choices.
MoxStatus MOX_CALL moxsConvert_32f16s_Sfs(const Mox32f* src, Mox16s* dst, int len,
                                          MoxRoundMode rndMode, int scaleFactor) {
  return convertToInteger<Mox16s, NaNGives::Highest, NaNGives::Zero>(src, dst, len, rndMode,
                                                                     scaleFactor);
}

MoxStatus MOX_CALL moxsConvert_32f16u_Sfs(const Mox32f* src, Mox16u* dst, int len,
                                          MoxRoundMode rndMode, int scaleFactor) {
  // Both NaN choices are Zero here, where 16s has Highest as the first.
  return convertToInteger<Mox16u, NaNGives::Zero, NaNGives::Zero>(src, dst, len, rndMode,
                                                                  scaleFactor);
}

MoxStatus MOX_CALL moxsConvert_32f32s_Sfs(const Mox32f* src, Mox32s* dst, int len,
                                          MoxRoundMode rndMode, int scaleFactor) {
  // BoundOfSign is particular to this width; the second choice is Zero as in the others.
  return convertToInteger<Mox32s, NaNGives::BoundOfSign, NaNGives::Zero>(src, dst, len, rndMode,
                                                                         scaleFactor);
}
