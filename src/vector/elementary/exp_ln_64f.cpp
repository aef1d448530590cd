#include "vector/elementary/exp_ln_64f.h"

#include <bit>
#include <cmath>
#include <limits>

#include "frame/fp_control.h"
#include "kernels/loops.h"
#include "kernels/vec_convert.h"
#include "kernels/vec_math.h"
#include "vector/elementary/exp_ln_tables.h"
#include "vector/elementary/float_bits.h"

namespace mox {
namespace {

using D4 = Vec<Mox64f, 4>;
using Q4 = Vec<Mox64u, 4>;

// 2^k for whole numbers k from -1022 to 1023.
MOX_INLINE D4 powerOfTwo(D4 k) { return fromBits(patternOf(k + (1023 + 0x1p52)) << 52); }

// e^x; lanes at or beyond `limit` in magnitude, and NaNs, are answered without arithmetic.
D4 expOf(D4 x, double limit) {
  constexpr double kLog2e = 1.4426950408889634;
  constexpr double kLn2High = 0.69314718036912382, kLn2Low = 1.9082149292705877e-10;
  constexpr double kP1 = 0.16666666666666602, kP2 = -0.0027777777777015593;
  constexpr double kP3 = 6.6137563214379344e-05, kP4 = -1.6533902205465252e-06;
  constexpr double kP5 = 4.1381367970572385e-08;
  // k: x log2(e) rounded to a whole number, symmetrically about 0.
  const D4 shifter = copySign(D4(0x1p52), x);
  const D4 k = (x * kLog2e + shifter) - shifter;
  const D4 high = x - k * kLn2High, low = k * kLn2Low, r = high - low;
  const D4 t = r * r;
  const D4 c = r - t * (kP1 + t * (kP2 + t * (kP3 + t * (kP4 + t * kP5))));
  const D4 y = 1.0 - ((low - r * c / (2.0 - c)) - high);
  // Well inside the range, where the last factor below is 1 and no lane is special.
  if (all(abs(x) < 690.0)) [[likely]]
    return y * powerOfTwo(k);
  // y 2^k, rounded once: past the ends of the normal range the last factor is 2 or 2^-60.
  const D4 last = select(k > 1000.0, D4(1.0), select(k < -1000.0, D4(-60.0), D4(0.0)));
  const D4 result = (y * powerOfTwo(k - last)) * powerOfTwo(last);
  const D4 beyond = ~(abs(x) < limit);
  const D4 edge = select(x < 0.0, D4(0.0), D4(std::numeric_limits<double>::infinity()));
  const D4 nan = copySign(D4(f64(0x7FF8000000000000)), x);
  return select(beyond, select(isNaN(x), nan, edge), result);
}

// ln x for positive normal x.
D4 lnOfNormal(D4 x) {
  const Q4 bits = patternOf(x);
  const D4 e = fromBits((bits >> 52) | 0x4330000000000000u) - (0x1p52 + 1023);
  const D4 m = fromBits((bits & 0x000FFFFFFFFFFFFFu) | 0x3FF0000000000000u);
  const Q4 j = ((bits >> 41 & 0x7FF) + 16) >> 5;
  const auto column = [&](int c) {
    return generate<D4>([&](int lane) { return kLnTable4096[j[lane]][c]; });
  };
  const D4 reciprocal = column(0), lnHead = column(1), lnTail = column(2);
  const D4 mHigh = fromBits(patternOf(m) & ~Mox64u{0x1FFFFF}), mLow = m - mHigh;
  const D4 rHigh = mHigh * reciprocal - 1.0, rLow = mLow * reciprocal;
  const D4 head = lnHead + e * kLn2Head, tail = lnTail + e * kLn2Tail;
  // Near 1 the head is 0, and the low part of r goes in first.
  const D4 nearOne = head == 0.0;
  const D4 a = select(nearOne, (head + rHigh) + rLow, head + rHigh);
  const D4 r = rLow + rHigh, z = r * r;
  constexpr double kA2 = -0.500000000000003, kA3 = 0.333333333333338, kA4 = -0.24999999959276;
  constexpr double kA5 = 0.199999999499556, kA6 = -0.166680014614922, kA7 = 0.142870907231137;
  const D4 p = z * (r * ((kA7 * z + kA5) * z + kA3) + ((kA6 * z + kA4) * z + kA2));
  return ((p + tail) + select(nearOne, D4(0.0), rLow)) + a;
}

// The elements that are not positive normal numbers.
double lnOfSpecial(double x) {
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  if (bits >> 63) return f64(0xFFF8000000000000);
  if (x == 0) return -std::numeric_limits<double>::infinity();
  if (bits >= 0x7FF0000000000000u) return x + x;  // +inf, or NaN made quiet
  // A subnormal, scaled exactly into the normal range.
  return lnOfNormal(D4(x * 0x1p54))[0] - 54 * 0.69314718055994531;
}

D4 lnOf(D4 x) {
  const D4 special = ~((x >= 0x1p-1022) & (x < std::numeric_limits<double>::infinity()));
  const D4 y = lnOfNormal(select(special, D4(1.0), x));
  if (!any(special)) return y;
  return generate<D4>(
      [&](int lane) { return patternOf(special)[lane] ? lnOfSpecial(x[lane]) : y[lane]; });
}

// 2 when the first element that is zero or has its sign bit set is +0, 4 when it has its sign bit
// set, else 0.
int firstSpecial(const Mox64f* src, int len) {
  for (int i = 0; i < len; ++i) {
    const uint64_t bits = std::bit_cast<uint64_t>(src[i]);
    if (bits >> 63) return 4;
    if (bits == 0) return 2;
  }
  return 0;
}

// The exponentials run as on a unit of their own: every exception masked, rounding to nearest,
// subnormals kept, whatever the caller set. Flags raised on the way stay raised.
template <class Work>
void asOwnUnit(Work work) {
  constexpr uint32_t kMask =
      mxcsr::kExceptionMasks | mxcsr::kRounding | mxcsr::kFlushToZero | mxcsr::kDenormalsAreZero;
  withMxcsr(mxcsr::kExceptionMasks | mxcsr::kNearest, kMask, work);
}

}  // namespace

void ownsExp_64f(const Mox64f* src, Mox64f* dst, int len) {
  asOwnUnit([=] {
    map<4>(
        dst, len, [](D4 x) { return expOf(x, 709.7822265625); }, src);
  });
}

void ownsExp_32f64f(const Mox32f* src, Mox64f* dst, int len) {
  asOwnUnit([=] {
    map<4>(
        dst, len, [](auto x) { return expOf(convert<Mox64f>(x), 709.782715f); }, src);
  });
}

int ownsLn_64f(const Mox64f* src, Mox64f* dst, int len) {
  const int met = firstSpecial(src, len);
  withoutTraps([=] {
    map<4>(
        dst, len, [](D4 x) { return lnOf(x); }, src);
  });
  return met;
}

int ownsLn_64f32f(const Mox64f* src, Mox32f* dst, int len) {
  const int met = firstSpecial(src, len);
  withoutTraps([=] {
    map<4>(
        dst, len, [](D4 x) { return convert<Mox32f>(lnOf(x)); }, src);
  });
  return met;
}

}  // namespace mox
