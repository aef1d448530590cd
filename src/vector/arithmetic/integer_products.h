// Scaled integer products, real or complex, of two vectors or of a vector and a constant, written
// once over the operand and result types. Each product is formed exactly, in lanes wide enough for
// it, and then takes the scale-factor rule, so that every length and alignment gives the same.
#pragma once

#include "frame/checks.h"
#include "kernels/loops.h"
#include "kernels/scale.h"
#include "vector/arithmetic/fills.h"

namespace mox {

// a * b in lanes of type Exact.
template <class Exact, class A, class B>
MOX_INLINE auto exactProduct(A a, B b) {
  using Lane = LaneOf<A>;
  if constexpr (std::is_same_v<Lane, LaneOf<B>> && sizeof(Lane) >= 2 &&
                sizeof(Exact) == 2 * sizeof(Lane))
    return multiplyWide(a, b);
  else
    return convert<Exact>(a) * convert<Exact>(b);
}

// The exact parts of the products of interleaved complex integers. Only the imaginary part of
// four minimum parts leaves the lane: it wraps to the lowest value, and is replaced by the highest,
// which every scale factor takes to the same result.
template <class T, int N>
MOX_INLINE auto exactComplexProduct(Vec<T, N> a, Vec<T, N> b) {
  using Exact = Wider<T>;
  Complex<Vec<Exact, N / 2>> product;
  if constexpr (std::is_same_v<T, Mox16s>) {
    // Pairwise multiply-adds; -a.im may not exist, so its complement stands in, and b.im is
    // added back: a.re * b.re + (-a.im - 1) * b.im + b.im.
    const Vec<T, N> complement = broadcast<Vec<T, N>>(Mox16sc{0, -1});
    product.re = multiplyAddPairs(a ^ complement, b) + (bitCast<Exact>(b) >> 16);
    product.im = multiplyAddPairs(swapPairs(a), b);
  } else {
    const auto x = deinterleave(a), y = deinterleave(b);
    product.re = multiplyWide(x.re, y.re) - multiplyWide(x.im, y.im);
    product.im = multiplyWide(x.re, y.im) + multiplyWide(x.im, y.re);
  }
  product.im += product.im == lowestOf<Exact>;
  return product;
}

// The exact value of a product as a Vec, or of a complex product as its parts.
template <class Exact, class Dst, class A, class B>
MOX_INLINE auto exactOf(A a, B b) {
  if constexpr (!isComplex<Dst>)
    return exactProduct<Exact>(a, b);
  else if constexpr (laneCount<A> < laneCount<B>)  // real factors, one for both parts
    return exactProduct<Exact>(interleave(a, a), b);
  else
    return exactComplexProduct(a, b);
}

template <class Scale, class V>
MOX_INLINE auto scaleParts(Scale scale, V exact) {
  return scale(exact);
}
template <class Scale, class V>
MOX_INLINE auto scaleParts(Scale scale, Complex<V> exact) {
  return interleave(scale(exact.re), scale(exact.im));
}

// Complex parts fill two registers, so that each part of a product fills one.
template <class Dst, class... Src>
constexpr int productStep = defaultStep<Dst, Src...>* partCount<Dst>;

// dst[i] = src1[i] * src2[i] * 2^-scaleFactor, ties to even, saturated; the exact products lie
// in lanes of type Exact and have magnitudes of at most 2^Bits.
template <class Exact, int Bits, class Dst, class Src1, class Src2>
MoxStatus scaledProduct(const Src1* src1, const Src2* src2, Dst* dst, int len, int scaleFactor) {
  if (const auto error = checkArrays(len, src1, src2, dst)) return error;
  withScale<PartOf<Dst>, Bits>(scaleFactor, [=](auto scale) {
    const auto operation = [scale](auto a, auto b) {
      return scaleParts(scale, exactOf<Exact, Dst>(a, b));
    };
    map<productStep<Dst, Src1, Src2>>(dst, len, operation, src1, src2);
  });
  return moxStatusOk;
}

// dst[i] = src[i] * val * 2^-scaleFactor, as above. A real constant 0 gives 0 at every scale
// factor, and 1 at the scale factor 0 the source, which a fill and a copy give quicker.
template <class Exact, int Bits, class T>
MoxStatus scaledProductByConstant(const T* src, T val, T* dst, int len, int scaleFactor) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  if constexpr (!isComplex<T>) {
    if (val == 0) {
      fillZeros(dst, len);
      return moxStatusOk;
    }
    if (val == 1 && scaleFactor == 0) {
      copyBits(src, dst, len);
      return moxStatusOk;
    }
  }
  withScale<PartOf<T>, Bits>(scaleFactor, [=](auto scale) {
    const auto operation = [scale, val](auto a) {
      return scaleParts(scale, exactOf<Exact, T>(a, broadcast<decltype(a)>(val)));
    };
    map<productStep<T, T>>(dst, len, operation, src);
  });
  return moxStatusOk;
}

}  // namespace mox
