// Complex arithmetic, in the forms that vectors can hold it:
//   split        Complex<V>, with a scalar or a Vec for each part;
//   interleaved  one Vec of re, im, re, im, as in memory;
//   in register  InRegister<V, Layout>, values in one Vec in a layout that a tag names: one value
//                (OneValue), or whole values side by side (InterleavedValues).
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

// One complex value in a 128-bit register, re and im in lanes 0 and 1 (the others 0), loaded and
// stored whole, with the operations of Complex<T> on each part, so the results are the same bits.
struct OneValue {};
// Values side by side in a 256-bit register, re and im of each as they lie in memory.
struct InterleavedValues {};

// Complex values in one register, in a layout named by Layout: sums, differences and products by
// a vector act on the register as it is.
template <class V, class Layout>
struct InRegister {
  using Lanes = V;
  V v;

  MOX_INLINE friend InRegister operator+(InRegister a, InRegister b) { return {a.v + b.v}; }
  MOX_INLINE friend InRegister operator-(InRegister a, InRegister b) { return {a.v - b.v}; }
  MOX_INLINE friend InRegister operator*(InRegister a, V b) { return {a.v * b}; }
  MOX_INLINE InRegister& operator+=(InRegister other) { return *this = *this + other; }

  // OneValue: the value from and to interleaved data, or the two arrays of split data.
  using Lane = LaneOf<V>;
  static constexpr bool kOneValue = std::is_same_v<Layout, OneValue>;
  static constexpr bool kValues = std::is_same_v<Layout, InterleavedValues>;
  static constexpr bool kSingle = sizeof(Lane) == 4;

  MOX_INLINE static InRegister load(const Lane* at) requires kOneValue {
    if constexpr (kSingle)
      return {_mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(at)))};
    else
      return {V::load(at)};
  }
  MOX_INLINE void store(Lane* at) const requires kOneValue {
    if constexpr (kSingle)
      _mm_store_sd(reinterpret_cast<double*>(at), _mm_castps_pd(v));
    else
      v.store(at);
  }
  MOX_INLINE static InRegister fromParts(const Lane* re, const Lane* im) requires kOneValue {
    if constexpr (kSingle)
      return {_mm_unpacklo_ps(_mm_load_ss(re), _mm_load_ss(im))};
    else
      return {_mm_loadh_pd(_mm_load_sd(re), im)};
  }
  MOX_INLINE void toParts(Lane* re, Lane* im) const requires kOneValue {
    if constexpr (kSingle) {
      _mm_store_ss(re, v);
      _mm_store_ss(im, _mm_movehdup_ps(v));
    } else {
      _mm_storel_pd(re, v);
      _mm_storeh_pd(im, v);
    }
  }
  // (im, re) of each value.
  MOX_INLINE InRegister exchanged() const requires(kOneValue || kValues) {
    if constexpr (kValues) {
      if constexpr (kSingle)
        return {V(_mm256_permute_ps(v, 0xB1))};
      else
        return {V(_mm256_permute_pd(v, 0x5))};
    } else if constexpr (kSingle) {
      return {_mm_permute_ps(v, 0xE1)};
    } else {
      return {_mm_permute_pd(v, 1)};
    }
  }
};

template <class T>
using PackedComplex = InRegister<Vec<T, 16 / sizeof(T)>, OneValue>;

// (im, -re) = -i z, exactly.
template <class V>
MOX_INLINE InRegister<V, OneValue> timesMinusI(InRegister<V, OneValue> z) {
  if constexpr (sizeof(LaneOf<V>) == 4)
    return {z.exchanged().v ^ V(_mm_set_ps(0, 0, -0.0f, 0))};
  else
    return {z.exchanged().v ^ V(_mm_set_pd(-0.0, 0))};
}

// The sign bits of the im (or of the re) of every interleaved value.
template <class V>
MOX_INLINE V signsOfParts(bool im) {
  return generate<V>([&](int l) { return LaneOf<V>(l % 2 == int(im) ? -0.0 : 0.0); });
}
// -i z and i z of every value: its parts exchanged, one of them negated.
template <class V>
MOX_INLINE InRegister<V, InterleavedValues> timesMinusI(InRegister<V, InterleavedValues> z) {
  return {z.exchanged().v ^ signsOfParts<V>(true)};
}
template <class V>
MOX_INLINE InRegister<V, InterleavedValues> timesI(InRegister<V, InterleavedValues> z) {
  return {z.exchanged().v ^ signsOfParts<V>(false)};
}
// The re of each value from a, the im from b.
template <class V>
MOX_INLINE InRegister<V, InterleavedValues> reFromImFrom(InRegister<V, InterleavedValues> a,
                                                         InRegister<V, InterleavedValues> b) {
  if constexpr (sizeof(LaneOf<V>) == 4)
    return {V(_mm256_blend_ps(a.v, b.v, 0xAA))};
  else
    return {V(_mm256_blend_pd(a.v, b.v, 0xA))};
}

// The vector that multiplies both parts of a complex value.
template <class C>
struct LanesOfType {
  using Type = decltype(C::re);
};
template <class V, class Layout>
struct LanesOfType<InRegister<V, Layout>> {
  using Type = V;
};
template <class C>
using LanesOf = typename LanesOfType<C>::Type;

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
