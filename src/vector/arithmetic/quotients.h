// Floating-point quotients of two vectors, real or complex. Every divisor but zero is divided by
// one IEEE division in every position, so that a quotient depends on nothing but its operands; a
// zero divisor gives a fixed value and is reported after all the work.
#pragma once

#include <bit>
#include <limits>

#include "frame/checks.h"
#include "kernels/loops.h"

namespace mox {

// The bits of NaNs: the quiet one without a sign, and the one that 0 / 0 gives in single-precision
// real division. They stay integers until they are stored, since compilers quiet a signalling
// NaN that they handle as a number.
template <class T>
constexpr UnsignedOfSize<sizeof(T)> kQuietNaN = sizeof(T) == 4 ? 0x7FC00000u : 0x7FF8000000000000u;
constexpr Mox32u kZeroOverZero32f = 0x7FBFFFFF;

// The lanes of V with the bits `bits`.
template <Vector V>
MOX_INLINE V withBits(UnsignedOfSize<sizeof(LaneOf<V>)> bits) {
  return bitCast<LaneOf<V>>(Vec<decltype(bits), V::kLanes>(bits));
}

// Zero divisors are rare, and their values cost more than the division. The flag is set only
// then: set at every step, it would live in memory that every store of the work might alias.

// x / d, where a zero divisor of either sign gives an infinity of the dividend's sign, and the NaN
// `undefined` for a dividend that is zero or NaN.
template <Vector V>
MOX_INLINE V divide(V x, V d, UnsignedOfSize<sizeof(LaneOf<V>)> undefined, bool& zero) {
  using T = LaneOf<V>;
  const V q = x / d, isZero = d == T{0};
  if (!any(isZero)) [[likely]]
    return q;
  zero = true;
  const V atZero = select((x == T{0}) | isNaN(x), withBits<V>(undefined),
                          copySign(V(std::numeric_limits<T>::infinity()), x));
  return select(isZero, atZero, q);
}

// How the numerators of a complex quotient meet the squared magnitude m.
enum class ByMagnitude {
  Divided,     // each numerator / m: two divisions
  Reciprocal,  // each numerator * (1 / m), the reciprocal correctly rounded: one division
};

// Both parts of x / d are x * conj(d) / |d|^2, each numerator scaled by the squared magnitude as
// Scaling says; a squared magnitude of 0, also from squares that underflow, makes both parts NaN.
template <ByMagnitude Scaling, Vector V>
MOX_INLINE V divideComplex(V x, V d, bool& zero) {
  using T = LaneOf<V>;
  if constexpr (Scaling == ByMagnitude::Reciprocal) {
    // Both registers taken apart into parts within each 128-bit half, which moves the elements of
    // all four planes alike; the steps go element by element, and zipping puts them back.
    static_assert(V::kIsPair && !V::Half::kIsPair);
    const auto nRe = unzipEven(x.lo, x.hi), nIm = unzipOdd(x.lo, x.hi);
    const auto dRe = unzipEven(d.lo, d.hi), dIm = unzipOdd(d.lo, d.hi);
    const auto m = dRe * dRe + dIm * dIm;
    const auto i = T{1} / m;
    auto re = (dRe * nRe + nIm * dIm) * i, im = (dRe * nIm - dIm * nRe) * i;
    if (const auto isZero = m == T{0}; any(isZero)) [[unlikely]] {
      zero = true;
      const auto nan = withBits<typename V::Half>(kQuietNaN<T>);
      re = select(isZero, nan, re);
      im = select(isZero, nan, im);
    }
    return {zipLow(re, im), zipHigh(re, im)};
  } else {
    const auto n = deinterleave(x), q = deinterleave(d);
    const auto m = squaredMagnitude(q);
    auto re = (q.re * n.re + n.im * q.im) / m, im = (q.re * n.im - q.im * n.re) / m;
    if (const auto isZero = m == T{0}; any(isZero)) [[unlikely]] {
      zero = true;
      const auto nan = withBits<std::remove_const_t<decltype(m)>>(kQuietNaN<T>);
      re = select(isZero, nan, re);
      im = select(isZero, nan, im);
    }
    return interleave(re, im);
  }
}

// x / d for map, which hands back whether a divisor was zero. A quotient depends on nothing but its
// operands, so that map may end with a step that overlaps the one before. Complex single precision
// multiplies by the reciprocal of the squared magnitude, double precision divides by it.
template <class T>
struct Quotient {
  bool zero = false;
  template <class V>
  MOX_INLINE V operator()(V d, V x) {
    if constexpr (isComplex<T>) {
      constexpr ByMagnitude kScaling =
          sizeof(PartOf<T>) == 4 ? ByMagnitude::Reciprocal : ByMagnitude::Divided;
      return divideComplex<kScaling>(x, d, zero);
    } else {
      return divide(x, d, sizeof(T) == 4 ? kZeroOverZero32f : kQuietNaN<T>, zero);
    }
  }
};

// dst[i] = src2[i] / src1[i]: the first array holds the divisors. Complex steps are whole
// registers of squared magnitudes, one a round, as the division bounds the loop. Flattened, so
// that the checks and the loop are one body without a call between them.
template <class T>
[[gnu::flatten]] MoxStatus quotient(const T* src1, const T* src2, T* dst, int len) {
  if (const auto error = checkArrays(len, src1, src2, dst)) return error;
  constexpr int kStep = isComplex<T> ? registerLanes<PartOf<T>> : 0, kUnroll = isComplex<T> ? 1 : 4;
  const bool zero = map<kStep, kUnroll, Tail::Overlaps>(dst, len, Quotient<T>{}, src1, src2).zero;
  return zero ? moxStatusWarnDivByZero : moxStatusOk;
}

}  // namespace mox
