// The angle atan2(im, re) of complex values, by rational approximations after an octant reduction.
#include <cmath>
#include <functional>

#include "kernels/reciprocal_estimate.h"
#include "kernels/scale.h"
#include "mox/complex.h"
#include "vector/complex/squares.h"

using namespace mox;

namespace {

constexpr Mox32f kHalfPi32 = 1.57079637f, kPi32 = 3.14159274f;
constexpr Mox64f kHalfPi64 = 1.5707963267948966, kPi64 = 3.141592653589793;

template <Vector V>
MOX_INLINE V signOf(V x) {
  return x & V(LaneOf<V>(-0.0));
}

// A mask of integer lanes as one of the floating-point lanes of V.
template <Vector V, class Mask>
MOX_INLINE V asMask(Mask mask) {
  return bitCast<LaneOf<V>>(mask);
}

// atan(t) on [0, 1] in single precision: t P(t^2) / Q(t^2).
template <Vector V>
MOX_INLINE V arctangent(V t) {
  const V t2 = t * t;
  const V p = ((V(0.00856118929f) * t2 + 0.280504555f) * t2 + 1.12023401f) * t2 + 1.0f;
  const V q = ((V(0.0490175895f) * t2 + 0.565030992f) * t2 + 1.45356715f) * t2 + 1.0f;
  return refinedReciprocal(q) * (p * t);
}

// The octant of the bit patterns, smaller over larger by the refined reciprocal. Where that fails
// for a finite larger part, subnormal or above 2^125, the quotient is divided.
struct FloatPhase {
  template <Vector V>
  MOX_INLINE V operator()(V re, V im) const {
    const V ax = abs(re), ay = abs(im);
    const V swap = asMask<V>(bitCast<Mox32s>(ay) > bitCast<Mox32s>(ax));
    const V num = select(swap, ax, ay);
    V den = select(swap, ay, ax);
    den = select(den == 0.0f, V(2.0f), den);
    V t = num * refinedReciprocal(den);
    const V outside = (den < 0x1p-126f) | ((den >= 0x1p125f) & (den < V(INFINITY)));
    if (any(outside)) [[unlikely]]
      t = select(outside, num / den, t);
    V angle = arctangent(t);
    angle = select(swap, V(kHalfPi32) - angle, angle);
    angle = select(asMask<V>(bitCast<Mox32s>(re) < 0), V(kPi32) - angle, angle);
    return angle | signOf(im);
  }
};

// The quotient form, for integer parts converted exactly: im / re, inverted when above 1. An axis
// angle takes pi/2 with the sign of im, or +0.
struct IntegerPhase {
  template <Vector V>
  MOX_INLINE V operator()(V re, V im) const {
    const V onAxis = re == 0.0f;
    const V x = select(onAxis, V(-1.0f), re);
    const V z = abs(im) * refinedReciprocal(abs(x));
    const V small = z <= 1.0f;
    const V t = select(small, z, refinedReciprocal(select(z == 0.0f, V(1.0f), z)));
    V angle = arctangent(t);
    angle = select(small, angle, V(kHalfPi32) - angle);
    angle = select(x < 0.0f, V(kPi32) - angle, angle) | signOf(im);
    return select(onAxis, select(im == 0.0f, V(0.0f), copySign(V(kHalfPi32), im)), angle);
  }
};

// In double precision: a true division, a longer rational function and a reciprocal refined
// twice. Zero, infinite and NaN parts take the values of atan2, but (+0, -0) gives +0.
struct DoublePhase {
  template <Vector V>
  MOX_INLINE V operator()(V re, V im) const {
    const V ax = abs(re), ay = abs(im);
    const V swap = ~(ay <= ax);
    const V num = select(swap, ax, ay), den = select(swap, ay, ax);
    const V t = num / den, t2 = t * t;
    const V n =
        (((((V(0.00094148351735636306) * t2 + 0.020223169232592816) * t2 + 0.10477690485043023) *
               t2 +
           0.18615749847026156) *
              t2 +
          0.10446061975454465) *
             t2 +
         8.6230699982890549e-16) *
        t;
    const V d =
        ((((V(0.001063583575029237) * t2 + 0.030253417424014557) * t2 + 0.22195595522024278) * t2 +
          0.62792517112745005) *
             t2 +
         0.74650161091797129) *
            t2 +
        0.31338185926454071;
    const V r0 = convert<Mox64f>(reciprocalEstimate(convert<Mox32f>(d)));
    const V r1 = (V(2.0) - r0 * d) * r0;
    const V r2 = (V(2.0) - d * r1) * r1;
    V angle = t - r2 * n;
    angle = select(swap, V(kHalfPi64) - angle, angle);
    angle = select(re < 0.0, V(kPi64) - angle, angle) | signOf(im);
    const V special = (ax == 0.0) | ~(ax < INFINITY) | ~(ay < INFINITY);
    if (any(special)) [[unlikely]] {
      const unsigned lanes = topBits(special);
      angle = generate<V>([&](int lane) {
        return lanes >> lane & 1 ? special64(re[lane], im[lane]) : angle[lane];
      });
    }
    return angle;
  }

  static Mox64f special64(Mox64f re, Mox64f im) {
    return re == 0 && !std::signbit(re) && im == 0 ? 0.0 : std::atan2(im, re);
  }
};

// The true angle, at the precision of long double, for the last len % 4 elements of some members.
Mox64f trueAngle64(Mox64f re, Mox64f im) {
  if (re == 0) return DoublePhase::special64(re, im);
  return static_cast<Mox64f>(
      std::atan2(static_cast<long double>(im), static_cast<long double>(re)));
}

Mox32f trueAngle16(Mox32s re, Mox32s im) {
  if (re == 0) return im == 0 ? 0.0f : std::copysign(kHalfPi32, Mox32f(im));
  return static_cast<Mox32f>(
      std::atan2(static_cast<long double>(im), static_cast<long double>(re)));
}

// dst[i] = group(re, im) for all but the last `tail` elements, which take single(re, im).
template <class Dst, class Part, class Group, class Single>
MoxStatus planes(const Part* srcRe, const Part* srcIm, Dst* dst, int len, size_t tail, Group group,
                 Single single) {
  if (const auto error = checkArrays(len, srcRe, srcIm, dst)) return error;
  const size_t whole = len - tail;
  map(dst, whole, group, srcRe, srcIm);
  for (size_t i = whole; i < size_t(len); ++i) dst[i] = single(srcRe[i], srcIm[i]);
  return moxStatusOk;
}

template <class Dst, class C, class Group, class Single>
MoxStatus elements(const C* src, Dst* dst, int len, size_t tail, Group group, Single single) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  const size_t whole = len - tail;
  map(
      dst, whole,
      [group](auto z) {
        const auto parts = deinterleave(z);
        return group(parts.re, parts.im);
      },
      src);
  for (size_t i = whole; i < size_t(len); ++i) dst[i] = single(src[i].re, src[i].im);
  return moxStatusOk;
}

// The angle of parts converted to T first, and then handed to output.
template <class T, class Angle, class Output = std::identity>
struct Of {
  Angle angle;
  Output output;

  template <class V>
  MOX_INLINE auto operator()(V re, V im) const {
    return output(angle(convert<T>(re), convert<T>(im)));
  }
};

// The coarse first-order arctangent of the scaled phases at scale factor 0, converted in the
// current mode. On an axis: 2, -2 or 0.
struct CoarsePhase {
  template <Vector V>
  MOX_INLINE V operator()(V re, V im) const {
    const V onAxis = re == 0.0f;
    const V x = select(onAxis, V(-1.0f), re);
    const V ax = abs(x), ay = abs(im) + 1.0e-10f;
    const V negative = x < 0.0f;
    const V den = ay + ax, difference = ax - ay;
    const V num = select(negative, -difference, difference);
    const V q = num * refinedReciprocal(den) * 0.785398185f;
    V angle = select(negative, V(2.3561945f), V(0.785398185f)) - q;
    angle = select(im < 0.0f, -angle, angle);
    const V axis = select(im > 0.0f, V(2.0f), select(im < 0.0f, V(-2.0f), V(0.0f)));
    return select(onAxis, axis, angle);
  }
};

// Rounded by the caller's mode and saturated.
template <class Dst>
struct Rounded {
  template <class V>
  MOX_INLINE auto operator()(V value) const {
    return roundTo<Dst>(value);
  }
};

// The same after a product with the factor.
template <class Dst, class T>
struct ScaledRounded {
  T factor;

  template <class V>
  MOX_INLINE auto operator()(V value) const {
    return roundTo<Dst>(value * factor);
  }
};

template <class Dst>
Dst saturated(long double value) {
  return static_cast<Dst>(std::clamp<long double>(value, lowestOf<Dst>, highestOf<Dst>));
}

// The true angle rounded to an integer as the x87 unit does it, by its rounding control. On an
// axis: 2, -2 or 0.
template <class Dst>
Dst roundedTrueAngle(Mox32s re, Mox32s im) {
  if (re == 0) return static_cast<Dst>(im > 0 ? 2 : im < 0 ? -2 : 0);
  return saturated<Dst>(
      std::nearbyint(std::atan2(static_cast<long double>(im), static_cast<long double>(re))));
}

// Large negative scale factors: atan2 times the factor, half away from zero, saturated. A zero
// angle gives 0 at every factor.
template <class Dst, class T>
Dst byAtan2(Mox32s re, Mox32s im, T factor) {
  const T angle = static_cast<T>(std::atan2(Mox64f(im), Mox64f(re)));
  if (angle == 0) return 0;
  T v = angle * factor;
  v = v < 0 ? T(v - T(0.5)) : T(v + T(0.5));
  if (v > T(highestOf<Dst>)) return highestOf<Dst>;
  if (v < T(lowestOf<Dst>)) return lowestOf<Dst>;
  return static_cast<Dst>(v);
}

// 2^-scaleFactor as pow gives it, for scale factors that may be far below -1023.
Mox64f factorOf(int scaleFactor) { return std::ldexp(1.0, -std::max(scaleFactor, -2000)); }

template <class Dst, int SmallFrom, class Run>
MoxStatus scaledPhase(int len, int scaleFactor, Run run) {
  const auto zero = [](auto re, auto) { return decltype(re)(0); };
  if (scaleFactor >= 2) return run(size_t(0), zero, [](Mox32s, Mox32s) { return Dst(0); });
  if (scaleFactor == 0) {
    return run(size_t(len % 4), Of<Mox32f, CoarsePhase, Rounded<Dst>>{}, roundedTrueAngle<Dst>);
  }
  if (scaleFactor < SmallFrom) {
    if constexpr (sizeof(Dst) == 2) {
      const Mox32f factor = static_cast<Mox32f>(factorOf(scaleFactor));
      return run(size_t(len), zero,
                 [=](Mox32s re, Mox32s im) { return byAtan2<Dst>(re, im, factor); });
    } else {
      const Mox64f factor = factorOf(scaleFactor);
      return run(size_t(len), zero,
                 [=](Mox32s re, Mox32s im) { return byAtan2<Dst>(re, im, factor); });
    }
  }
  const Mox32f factor = static_cast<Mox32f>(factorOf(scaleFactor));
  if constexpr (sizeof(Dst) == 2) {
    // Every element by the approximation.
    return run(size_t(0), Of<Mox32f, IntegerPhase, ScaledRounded<Dst, Mox32f>>{{}, {factor}},
               [](Mox32s, Mox32s) { return Dst(0); });
  } else {
    const Mox64f wide = factor;
    return run(size_t(len % 4), Of<Mox64f, DoublePhase, ScaledRounded<Dst, Mox64f>>{{}, {wide}},
               [=](Mox32s re, Mox32s im) {
                 const Mox64f angle =
                     re == 0 ? DoublePhase::special64(re, im) * wide
                             : static_cast<Mox64f>(std::atan2(static_cast<long double>(im),
                                                              static_cast<long double>(re)) *
                                                   static_cast<long double>(wide));
                 return roundTo<Dst>(angle);
               });
  }
}

}  // namespace

MoxStatus MOX_CALL moxsPhase_32f(const Mox32f* srcRe, const Mox32f* srcIm, Mox32f* dst, int len) {
  return planes(srcRe, srcIm, dst, len, 0, FloatPhase{}, [](Mox32f, Mox32f) { return 0.0f; });
}

MoxStatus MOX_CALL moxsPhase_32fc(const Mox32fc* src, Mox32f* dst, int len) {
  return elements(src, dst, len, 0, FloatPhase{}, [](Mox32f, Mox32f) { return 0.0f; });
}

MoxStatus MOX_CALL moxsPhase_16s32f(const Mox16s* srcRe, const Mox16s* srcIm, Mox32f* dst,
                                    int len) {
  return planes(srcRe, srcIm, dst, len, len % 4, Of<Mox32f, IntegerPhase>{}, trueAngle16);
}

MoxStatus MOX_CALL moxsPhase_16sc32f(const Mox16sc* src, Mox32f* dst, int len) {
  return elements(src, dst, len, len % 4, Of<Mox32f, IntegerPhase>{}, trueAngle16);
}

MoxStatus MOX_CALL moxsPhase_64f(const Mox64f* srcRe, const Mox64f* srcIm, Mox64f* dst, int len) {
  return planes(srcRe, srcIm, dst, len, len % 4, DoublePhase{}, trueAngle64);
}

MoxStatus MOX_CALL moxsPhase_64fc(const Mox64fc* src, Mox64f* dst, int len) {
  return elements(src, dst, len, len % 4, DoublePhase{}, trueAngle64);
}

MoxStatus MOX_CALL moxsPhase_16s_Sfs(const Mox16s* srcRe, const Mox16s* srcIm, Mox16s* dst, int len,
                                     int scaleFactor) {
  if (const auto error = checkArrays(len, srcRe, srcIm, dst)) return error;
  return scaledPhase<Mox16s, -28>(len, scaleFactor, [&](size_t tail, auto group, auto single) {
    return planes(srcRe, srcIm, dst, len, tail, group, single);
  });
}

MoxStatus MOX_CALL moxsPhase_16sc_Sfs(const Mox16sc* src, Mox16s* dst, int len, int scaleFactor) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  return scaledPhase<Mox16s, -28>(len, scaleFactor, [&](size_t tail, auto group, auto single) {
    return elements(src, dst, len, tail, group, single);
  });
}

MoxStatus MOX_CALL moxsPhase_32sc_Sfs(const Mox32sc* src, Mox32s* dst, int len, int scaleFactor) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  return scaledPhase<Mox32s, -20>(len, scaleFactor, [&](size_t tail, auto group, auto single) {
    return elements(src, dst, len, tail, group, single);
  });
}

// Both calls are made; the magnitude's error comes first.
MoxStatus MOX_CALL moxsCartToPolar_32f(const Mox32f* srcRe, const Mox32f* srcIm, Mox32f* dstMagn,
                                       Mox32f* dstPhase, int len) {
  const MoxStatus magnitude = moxsMagnitude_32f(srcRe, srcIm, dstMagn, len);
  const MoxStatus phase = moxsPhase_32f(srcRe, srcIm, dstPhase, len);
  return magnitude ? magnitude : phase;
}

MoxStatus MOX_CALL moxsCartToPolar_64f(const Mox64f* srcRe, const Mox64f* srcIm, Mox64f* dstMagn,
                                       Mox64f* dstPhase, int len) {
  const MoxStatus magnitude = moxsMagnitude_64f(srcRe, srcIm, dstMagn, len);
  const MoxStatus phase = moxsPhase_64f(srcRe, srcIm, dstPhase, len);
  return magnitude ? magnitude : phase;
}

MoxStatus MOX_CALL moxsCartToPolar_32fc(const Mox32fc* src, Mox32f* dstMagn, Mox32f* dstPhase,
                                        int len) {
  const MoxStatus magnitude = moxsMagnitude_32fc(src, dstMagn, len);
  const MoxStatus phase = moxsPhase_32fc(src, dstPhase, len);
  return magnitude ? magnitude : phase;
}

MoxStatus MOX_CALL moxsCartToPolar_64fc(const Mox64fc* src, Mox64f* dstMagn, Mox64f* dstPhase,
                                        int len) {
  const MoxStatus magnitude = moxsMagnitude_64fc(src, dstMagn, len);
  const MoxStatus phase = moxsPhase_64fc(src, dstPhase, len);
  return magnitude ? magnitude : phase;
}

// The phase only after the magnitude succeeded.
MoxStatus MOX_CALL moxsCartToPolar_16sc_Sfs(const Mox16sc* src, Mox16s* dstMagn, Mox16s* dstPhase,
                                            int len, int magnScaleFactor, int phaseScaleFactor) {
  if (const MoxStatus magnitude = moxsMagnitude_16sc_Sfs(src, dstMagn, len, magnScaleFactor))
    return magnitude;
  return moxsPhase_16sc_Sfs(src, dstPhase, len, phaseScaleFactor);
}
