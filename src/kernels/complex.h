// Complex arithmetic, in the two forms that vectors can hold it:
//   split        Complex<V>, with a scalar or a Vec for each part;
//   interleaved  one Vec of re, im, re, im, as in memory.
// Every product is rounded on its own, and infinities get no special care.
#pragma once

#include "kernels/vec.h"
#include "kernels/vec_math.h"
#include "kernels/vec_shuffle.h"

namespace mox {

template <class V>
struct Complex {
  V re, im;

  MOX_INLINE friend Complex operator-(Complex a) { return {-a.re, -a.im}; }
  MOX_INLINE friend Complex operator+(Complex a, Complex b) { return {a.re + b.re, a.im + b.im}; }
  MOX_INLINE friend Complex operator-(Complex a, Complex b) { return {a.re - b.re, a.im - b.im}; }
  MOX_INLINE friend Complex operator*(Complex a, V b) { return {a.re * b, a.im * b}; }
  MOX_INLINE friend Complex operator*(V a, Complex b) { return {a * b.re, a * b.im}; }
  MOX_INLINE friend Complex operator*(Complex a, Complex b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
  }
  MOX_INLINE Complex& operator+=(Complex other) { return *this = *this + other; }
  MOX_INLINE Complex& operator-=(Complex other) { return *this = *this - other; }
};

template <class V>
Complex(V, V) -> Complex<V>;

template <class V>
MOX_INLINE Complex<V> conj(Complex<V> z) {
  return {z.re, -z.im};
}

// a * conj(b)
template <class V>
MOX_INLINE Complex<V> multiplyConj(Complex<V> a, Complex<V> b) {
  return {a.re * b.re + a.im * b.im, a.im * b.re - a.re * b.im};
}

template <class V>
MOX_INLINE V squaredMagnitude(Complex<V> z) {
  return z.re * z.re + z.im * z.im;
}

// An element as something with operators: Complex<Mox32f> for Mox32fc, a real type as it is.
template <class T>
using Number = std::conditional_t<isComplex<T>, Complex<PartOf<T>>, T>;

template <class T>
MOX_INLINE Number<T> toNumber(T element) {
  if constexpr (isComplex<T>)
    return {element.re, element.im};
  else
    return element;
}

template <class T>
MOX_INLINE auto toElement(T number) {
  if constexpr (isComplex<T>)
    return ComplexOf<PartOf<T>>{number.re, number.im};
  else
    return number;
}

template <class T, int N>
MOX_INLINE Complex<Vec<T, N / 2>> deinterleave(Vec<T, N> z) {
  return {evenLanes(z), oddLanes(z)};
}

template <Vector V>
MOX_INLINE auto interleave(Complex<V> z) {
  return interleave(z.re, z.im);
}

// One element, real or complex, in every position of an interleaved Vec.
template <Vector V, class T>
MOX_INLINE V broadcast(T element) {
  if constexpr (isComplex<T>)
    return blendEvenOdd(V(element.re), V(element.im));
  else
    return V(element);
}

// The product of interleaved floating-point values.
template <Vector V>
MOX_INLINE V multiplyInterleaved(V a, V b) {
  return subtractAdd(a * duplicateEven(b), swapPairs(a) * duplicateOdd(b));
}

// Flips the sign bit of each imaginary part.
template <Vector V>
MOX_INLINE V conjInterleaved(V z) {
  return z ^ broadcast<V>(Complex<LaneOf<V>>{0.0, -0.0});
}

}  // namespace mox
