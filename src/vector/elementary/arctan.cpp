// Arctangents: reduced to [0, 1] by symmetry and by atan a = pi/2 - atan(1/a), then a rational
// function of the square.
#include <bit>

#include "frame/checks.h"
#include "frame/fp_control.h"
#include "kernels/loops.h"
#include "kernels/vec_math.h"
#include "mox/elementary.h"

using namespace mox;

namespace {

// Precondition of both formulas: t in [0, 1] and z = t * t. At t = 1 this one gives 2.4093 /
// 3.0676 = 0.7854, which is pi/4.
struct Arctan32 {
  template <class V>
  MOX_INLINE static V reduced(V t, V z) {
    const V n = ((0.00856118929f * z + 0.280504555f) * z + 1.12023401f) * z + 1.0f;
    const V d = ((0.0490175895f * z + 0.565030992f) * z + 1.45356715f) * z + 1.0f;
    return t * n / d;
  }
  static constexpr float kHalfPi = 1.57079637f;
  // The integer must be as wide as the element type, or the std::bit_cast in arctan does not
  // compile.
  static constexpr uint32_t kQuietNaN = 0x7FC00000;
};

struct Arctan64 {
  template <class V>
  MOX_INLINE static V reduced(V t, V z) {
    const V n =
        ((((0.00094148351735636306 * z + 0.020223169232592816) * z + 0.10477690485043023) * z +
          0.18615749847026156) *
             z +
         0.10446061975454465) *
            z +
        8.6230699982890549e-16;
    const V d =
        ((((0.001063583575029237 * z + 0.030253417424014557) * z + 0.22195595522024278) * z +
          0.62792517112745005) *
             z +
         0.74650161091797129) *
            z +
        0.31338185926454071;
    // Written as a correction to t: n / d is about 3e-15 at z = 0, so a small t comes back almost
    // unchanged. At t = 1 it is 0.2146, leaving 0.7854.
    return t - t * n / d;
  }
  static constexpr double kHalfPi = 1.5707963267948966;
  static constexpr uint64_t kQuietNaN = 0x7FF8000000000000;
};

// ±0 gives +0, ±inf ±pi/2, and every NaN the quiet NaN of its sign.
template <class Formula, class T>
MoxStatus arctan(const T* src, T* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  // The division 1 / a runs in every lane, also for a = 0, so its exception must not trap.
  withoutTraps([=] {
    map(
        dst, len,
        [](auto x) {
          using V = decltype(x);
          // For x = -2, a is 2 and t is 0.5; v is 0.4636, pi/2 - v is 1.1071, and the sign of x
          // makes it -1.1071. An infinity has t = 0 and so gives pi/2.
          const V a = abs(x), above = a > T(1);
          const V t = select(above, T(1) / a, a);
          const V v = Formula::reduced(t, t * t);
          const V y = copySign(select(above, V(Formula::kHalfPi) - v, v), x);
          const V nan = copySign(V(std::bit_cast<T>(Formula::kQuietNaN)), x);
          // The zero test is needed because copySign would leave -0 for x = -0.
          return select(a == T(0), V(T(0)), select(isNaN(x), nan, y));
        },
        src);
  });
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsArctan_32f(const Mox32f* src, Mox32f* dst, int len) {
  return arctan<Arctan32>(src, dst, len);
}
MoxStatus MOX_CALL moxsArctan_32f_I(Mox32f* srcDst, int len) {
  return arctan<Arctan32>(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsArctan_64f(const Mox64f* src, Mox64f* dst, int len) {
  return arctan<Arctan64>(src, dst, len);
}
MoxStatus MOX_CALL moxsArctan_64f_I(Mox64f* srcDst, int len) {
  return arctan<Arctan64>(srcDst, srcDst, len);
}
