// Cube roots: the exponent split into a multiple of 3 and a rest in [1/8, 1), whose root is a
// rational function of degree 4 over 4.
#include <cmath>

#include "frame/checks.h"
#include "frame/fp_control.h"
#include "kernels/loops.h"
#include "kernels/vec_convert.h"
#include "kernels/vec_math.h"
#include "mox/elementary.h"

using namespace mox;

namespace {

using F8 = Vec<Mox32f, 8>;
using S8 = Vec<Mox32s, 8>;

// cbrt(a) for normal a > 0, within a few ulp.
MOX_INLINE F8 positiveRoot(F8 a) {
  constexpr float kThird = 0.333333343f;
  const S8 bits = bitCast<Mox32s>(a);
  const S8 e = ((bits - 0x3F800000) >> 23) + 1;  // a = m 2^e with m in [1/2, 1)
  const S8 q = convert<Mox32s>(convert<Mox32f>(e) * kThird);
  S8 r = e - q * 3;
  r = select(r > S8(0), r - 3, r);
  const S8 multiple = e - r;  // the least multiple of 3 not below e
  const F8 m = bitCast<Mox32f>(bits - (multiple << 23));
  const F8 p =
      (((45.2548332f * m + 192.279831f) * m + 119.165482f) * m + 13.4325018f) * m + 0.163616121f;
  const F8 d = (((14.8088408f * m + 151.971405f) * m + 168.525436f) * m + 33.990593f) * m + 1.0f;
  const S8 third = convert<Mox32s>(convert<Mox32f>(multiple) * kThird);
  return bitCast<Mox32f>(bitCast<Mox32s>(p / d) + (third << 23));
}

// Real cube roots of floats: ±inf and NaN as they are, subnormals scaled into the normal range
// first, and +0 for either zero.
MOX_INLINE F8 cubeRoot(F8 x) {
  const F8 a = abs(x);
  const F8 subnormal = a < 0x1p-126f;
  const F8 root = positiveRoot(select(subnormal, a * 0x1p24f, a));
  F8 y = copySign(select(subnormal, root * 0x1p-8f, root), x);
  y = select(a == 0.0f, F8(0.0f), y);
  return select(~(a < INFINITY), x + x, y);
}

}  // namespace

MoxStatus MOX_CALL moxsCubrt_32f(const Mox32f* src, Mox32f* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  withoutTraps([=] {
    map<8>(
        dst, len, [](F8 x) { return cubeRoot(x); }, src);
  });
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsCubrt_32s16s_Sfs(const Mox32s* src, Mox16s* dst, int len, int scaleFactor) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  // The factor 2^-scaleFactor as a float: 0 from 127 up, and beyond the floats below -127.
  const float factor = scaleFactor >= 127 ? 0.0f : std::ldexp(1.0f, -std::max(scaleFactor, -128));
  map<8>(
      dst, len,
      [factor](S8 x) {
        const F8 value = convert<Mox32f>(x);
        const F8 root = copySign(positiveRoot(abs(value)), value) * factor;
        return roundTo<Mox16s>(select(value == 0.0f, F8(0.0f), root));
      },
      src);
  return moxStatusOk;
}
