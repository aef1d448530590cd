// Doubles to integers.
#include "mox/convert.h"
#include "vector/convert/float_to_integer.h"

using namespace mox;

namespace {

// The unsigned lengths: 2^31 and more are refused too.
int64_t unsignedLength(Mox32u len) { return len > 0x7FFFFFFF ? 0 : len; }

}  // namespace

MoxStatus MOX_CALL moxsConvert_64f16s_Sfs(const Mox64f* src, Mox16s* dst, int len,
                                          MoxRoundMode rndMode, int scaleFactor) {
  // The bounds keep 2^-scaleFactor a normal double, so one factor is enough. They also show in
  // results: 2^1023 with scaleFactor 2000 is scaled by 2^-1022 and gives 2, not 0.
  const int clamped = scaleFactor == 0 ? 0 : std::clamp(scaleFactor, -1008, 1022);
  return convertToInteger<Mox16s, NaNGives::Highest, NaNGives::Highest>(src, dst, len, rndMode,
                                                                        clamped);
}

MoxStatus MOX_CALL moxsConvert_64f32s_Sfs(const Mox64f* src, Mox32s* dst, int len,
                                          MoxRoundMode rndMode, int scaleFactor) {
  // Rounding::Current makes mode 1 follow the caller's MXCSR field: 2.5 gives 3 when the caller
  // rounds up. A NaN gives 2^31 - 1 when ties go away, otherwise -2^31.
  return convertToInteger<Mox32s, NaNGives::Highest, NaNGives::Lowest, Rounding::Current>(
      src, dst, len, rndMode, scaleFactor);
}

MoxStatus MOX_CALL moxsConvert_64f64s_Sfs(const Mox64f* src, Mox64s* dst, Mox32u len,
                                          MoxRoundMode rndMode, int scaleFactor) {
  // Here an unknown mode is toward zero.
  const int mode =
      rndMode == moxRoundNearestEven || rndMode == moxRoundNearestAway ? rndMode : moxRoundZero;
  // The mode is settled beforehand because the shared code takes unknown modes as ties away.
  return convertToInteger<Mox64s, NaNGives::Lowest, NaNGives::BoundOfSign>(
      src, dst, unsignedLength(len), mode, scaleFactor);
}
