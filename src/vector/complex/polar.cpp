// Polar to Cartesian form, by the library's own reduction and sine polynomial.
#include <cmath>
#include <iterator>

#include "frame/checks.h"
#include "kernels/loops.h"
#include "kernels/scale.h"
#include "kernels/vec_convert.h"
#include "mox/complex.h"

using namespace mox;

namespace {

// pi in parts whose products with a whole number are exact, and the sine on [-pi/2, pi/2].
template <class T>
struct SineConstants;

template <>
struct SineConstants<Mox32f> {
  static constexpr Mox32f kInversePi = 0.31830987f;
  // Largest part first: reduced() subtracts them in this order, so the big part cancels most of x
  // before the small ones correct what is left.
  static constexpr Mox32f kPi[] = {3.140625f, 0.0009675026f, 1.5099067e-07f, 5.1159077e-12f,
                                   1.0780605e-14f};
  // Coefficients of v^3, v^5 and so on, lowest power first; that of v itself is 1 and is left out.
  static constexpr Mox32f kSine[] = {-0.16666666f, 0.0083332155f, -0.00019820665f, 2.6300338e-06f};
  // From here on the reduction loses the angle; the standard functions take over.
  static bool beyondReduction(Mox32f x, Mox32f) { return std::fabs(x) >= 0x1p20f; }
};

template <>
struct SineConstants<Mox64f> {
  static constexpr Mox64f kInversePi = 0.3183098861837907;
  // 3.1416015625 is 3217 / 1024, twelve significant bits, so that its product with an n of up to
  // 31 bits fits the 53 bits of a double. It lies above pi, hence the negative parts after it.
  static constexpr Mox64f kPi[] = {3.1416015625, -8.908910103855305e-06, -1.0290623181466755e-13,
                                   -1.906325417717564e-22};
  static constexpr Mox64f kSine[] = {-0.166666666666295,      0.00833333332890696,
                                     -0.00019841268277096034, 2.7557084648883274e-06,
                                     -2.5035221562081587e-08, 1.5480440752568836e-10};
  static bool beyondReduction(Mox64f, Mox64f t) { return std::fabs(t) >= 0x1p31; }
};

// x - n * pi, with pi in parts, left to right.
template <class T, class V>
MOX_INLINE V reduced(V x, V n) {
  for (const T part : SineConstants<T>::kPi) x = x - n * part;
  return x;
}

// An odd polynomial by Horner's rule in z = v * v, from the highest coefficient down; v must
// already be reduced to [-pi/2, pi/2].
template <class T, class V>
MOX_INLINE V sine(V v) {
  constexpr auto& kSine = SineConstants<T>::kSine;
  constexpr int kLast = std::size(kSine) - 1;
  const V z = v * v;
  V p = z * kSine[kLast] + kSine[kLast - 1];
  for (int i = kLast - 2; i >= 0; --i) p = p * z + kSine[i];
  // v is added last, so that for a small v the rounding of the polynomial touches only a small
  // correction.
  return p * (z * v) + v;
}

// (cos x, sin x). An infinite or NaN x goes through the steps as they are; a finite one beyond the
// reduction takes the standard functions.
template <class V>
MOX_INLINE Complex<V> cosSin(V x) {
  using T = LaneOf<V>;
  const V t = x * SineConstants<T>::kInversePi;
  const auto rounded = detail::roundDirectly(t), truncated = convert<Mox32s>(t);
  const V n = convert<T>(rounded);
  // h * pi is the zero of the cosine nearest x. The sign comes from x because truncation loses it:
  // x = -2 gives t = -0.64, truncated 0 and h = -0.5, where +0.5 would leave the range of the
  // polynomial.
  const V h = copySign(abs(convert<T>(truncated)) + T(0.5), x);
  // The distance from that zero gives the cosine's magnitude, hence the abs; its sign comes from n
  // alone. For x = 2, n = 1 and h = 0.5: s = sine(-1.1416) = -0.909 and c = sine(0.4292) = 0.416,
  // and the flip below makes them 0.909 and -0.416.
  const V s = sine<T>(reduced<T>(x, n)), c = sine<T>(abs(reduced<T>(x, h)));
  // An odd multiple of pi changes both signs.
  const auto odd = (rounded & 1) == 1;
  // The sign bit alone in lanes where n is odd, zero elsewhere. Doubles need the comparison's
  // lanes widened to 64 bits first, to reach their sign bits.
  V flip;
  if constexpr (sizeof(T) == 4)
    flip = bitCast<T>(odd) & V(T(-0.0));
  else
    flip = bitCast<T>(convert<Mox64s>(odd)) & V(T(-0.0));
  Complex<V> result{c ^ flip, s ^ flip};
  // Doubles are measured by t, since their multiple of pi passes through 32-bit integers, which
  // end at 2^31.
  const V magnitude = abs(sizeof(T) == 4 ? x : t);
  const auto beyond = (magnitude >= V(sizeof(T) == 4 ? T(0x1p20) : T(0x1p31))) &
                      (abs(x) < V(std::numeric_limits<T>::infinity()));
  if (any(beyond)) [[unlikely]] {
    // One bit per lane: only the marked lanes are replaced, computed in double from the unreduced
    // x, and the others keep their result.
    const unsigned lanes = topBits(beyond);
    result.re = generate<V>([&](int lane) {
      return lanes >> lane & 1 ? T(std::cos(double(x[lane]))) : result.re[lane];
    });
    result.im = generate<V>([&](int lane) {
      return lanes >> lane & 1 ? T(std::sin(double(x[lane]))) : result.im[lane];
    });
  }
  return result;
}

// magnitude * (cos x, sin x), with x = phase * factor.
template <class T>
struct Polar {
  // Turns a fixed-point phase into radians: with 13 fraction bits it is 2^-13, and a phase of 8192
  // is 1 radian.
  T factor;

  template <class V, class W>
  MOX_INLINE Complex<V> operator()(W magnitude, W phase) const {
    const V x = convert<T>(phase) * factor, a = convert<T>(magnitude);
    const Complex<V> unit = cosSin(x);
    return {a * unit.re, a * unit.im};
  }
};

template <class T, class Dst, class Src, class Output>
MoxStatus toComplex(const Src* magnitude, const Src* phase, Dst* dst, int len, int fractionBits,
                    int maxFractionBits, Output output) {
  if (const auto error = checkArrays(len, magnitude, phase, dst)) return error;
  // As unsigned, a negative count becomes huge, so one comparison refuses both ends of the range.
  if (static_cast<unsigned>(fractionBits) > static_cast<unsigned>(maxFractionBits))
    return moxStatusBadLength;
  const Polar<T> polar{powerOfTwo<T>(-fractionBits)};
  map(
      dst, len,
      [=](auto a, auto x) {
        using V = Vec<T, laneCount<decltype(a)>>;
        // T can be wider than the source type, so V takes its lane count from the loaded register,
        // not from T.
        const Complex<V> z = polar.template operator()<V>(a, x);
        return output(interleave(z.re, z.im));
      },
      magnitude, phase);
  return moxStatusOk;
}

// Each step loads both inputs before it stores either plane, so a plane may be the very array of
// an input.
template <class T>
MoxStatus toPlanes(const T* magnitude, const T* phase, T* dstRe, T* dstIm, int len) {
  if (const auto error = checkArrays(len, magnitude, phase, dstRe, dstIm)) return error;
  constexpr int kStep = defaultStep<T>;
  using V = Vec<T, kStep>;
  const Polar<T> polar{1};
  size_t i = 0;
  for (; len - i >= kStep; i += kStep) {
    const Complex<V> z = polar.template operator()<V>(V::load(magnitude + i), V::load(phase + i));
    z.re.store(dstRe + i);
    z.im.store(dstIm + i);
  }
  // At least one element is left here, so magnitude[i] and phase[i] exist.
  if (const size_t rest = len - i) {
    const Complex<V> z =
        polar.template operator()<V>(loadPartial<kStep>(magnitude + i, rest, magnitude[i]),
                                     loadPartial<kStep>(phase + i, rest, phase[i]));
    storePartial(dstRe + i, z.re, rest);
    storePartial(dstIm + i, z.im, rest);
  }
  return moxStatusOk;
}

const auto kAsIs = [](auto z) { return z; };

}  // namespace

MoxStatus MOX_CALL moxsPolarToCart_32f(const Mox32f* magnitude, const Mox32f* phase, Mox32f* dstRe,
                                       Mox32f* dstIm, int len) {
  return toPlanes(magnitude, phase, dstRe, dstIm, len);
}

MoxStatus MOX_CALL moxsPolarToCart_64f(const Mox64f* magnitude, const Mox64f* phase, Mox64f* dstRe,
                                       Mox64f* dstIm, int len) {
  return toPlanes(magnitude, phase, dstRe, dstIm, len);
}

MoxStatus MOX_CALL moxsPolarToCart_32fc(const Mox32f* magnitude, const Mox32f* phase, Mox32fc* dst,
                                        int len) {
  return toComplex<Mox32f>(magnitude, phase, dst, len, 0, 0, kAsIs);
}

MoxStatus MOX_CALL moxsPolarToCart_64fc(const Mox64f* magnitude, const Mox64f* phase, Mox64fc* dst,
                                        int len) {
  return toComplex<Mox64f>(magnitude, phase, dst, len, 0, 0, kAsIs);
}

// The parts rounded by the caller's mode, and saturated.
MoxStatus MOX_CALL moxsPolarToCart_16sc(const Mox16s* magnitude, const Mox16s* phase,
                                        int phaseFractionBits, Mox16sc* dst, int len) {
  return toComplex<Mox32f>(magnitude, phase, dst, len, phaseFractionBits, 15,
                           [](auto z) { return roundTo<Mox16s>(z); });
}

MoxStatus MOX_CALL moxsPolarToCart_32sc(const Mox32s* magnitude, const Mox32s* phase,
                                        int phaseFractionBits, Mox32sc* dst, int len) {
  // Doubles, because a single's 24-bit significand cannot hold every 32-bit input.
  return toComplex<Mox64f>(magnitude, phase, dst, len, phaseFractionBits, 31,
                           [](auto z) { return roundTo<Mox32s>(z); });
}

MoxStatus MOX_CALL moxsPolarToCart_16sc_Sfs(const Mox16s* magnitude, const Mox16s* phase,
                                            Mox16sc* dst, int len, int magnitudeScaleFactor,
                                            int phaseScaleFactor) {
  if (const auto error = checkArrays(len, magnitude, phase, dst)) return error;
  // Scale factors outside [-31, 31] are clamped, not refused; a factor of 2 multiplies by 0.25.
  const double magnitudeFactor = std::ldexp(1.0, -std::clamp(magnitudeScaleFactor, -31, 31));
  const double phaseFactor = std::ldexp(1.0, -std::clamp(phaseScaleFactor, -31, 31));
  // Half away from zero, saturated.
  const auto rounded = [](double v) {
    // The cast truncates, so 2.5 becomes 3 and -2.5 becomes -3. The limits come before it, because
    // converting a value outside the range of the integer is undefined.
    return static_cast<Mox16s>(v > 0 ? std::min(v + 0.5, 32767.0) : std::max(v - 0.5, -32768.0));
  };
  for (int i = 0; i < len; ++i) {
    const double x = phase[i] * phaseFactor;
    // Scaling by a power of two is exact here, so each part is rounded once in its products,
    // whichever order they take.
    const double re = std::cos(x) * magnitudeFactor * magnitude[i];
    const double im = magnitude[i] * magnitudeFactor * std::sin(x);
    dst[i] = {rounded(re), rounded(im)};
  }
  return moxStatusOk;
}
