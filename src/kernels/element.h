// What templates need to know about element types.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "mox/types.h"

// For the small pieces that kernels are made of, which are worthless out of line.
#define MOX_INLINE [[gnu::always_inline]] inline
// The same for a lambda, written after its parameters: compilers leave unrolled ones as calls.
#define MOX_INLINE_LAMBDA __attribute__((always_inline))

namespace mox {

template <class T>
concept Arithmetic = std::is_arithmetic_v<T>;

template <class T>
constexpr bool isFloat = std::is_floating_point_v<T>;

template <class T>
constexpr bool isComplex = requires(T value) {
  value.re;
  value.im;
};

template <class T>
constexpr T lowestOf = std::numeric_limits<T>::lowest();
template <class T>
constexpr T highestOf = std::numeric_limits<T>::max();
template <class T>
constexpr int bitsOf = 8 * sizeof(T);

namespace detail {

template <class T>
struct Part {
  using Type = T;
};
template <class T>
requires isComplex<T>
struct Part<T> {
  using Type = decltype(T::re);
};

template <size_t Bytes, class Of1, class Of2, class Of4, class Of8>
using BySize = std::conditional_t<
    Bytes == 1, Of1, std::conditional_t<Bytes == 2, Of2, std::conditional_t<Bytes == 4, Of4, Of8>>>;

}  // namespace detail

// The type of `re` and `im`; a real type is its own part.
template <class T>
using PartOf = typename detail::Part<std::remove_cv_t<T>>::Type;

template <class T>
constexpr int partCount = isComplex<T> ? 2 : 1;

// The complex element type with parts of type T.
template <class T>
using ComplexOf =
    std::conditional_t<isFloat<T>, std::conditional_t<sizeof(T) == 4, Mox32fc, Mox64fc>,
                       detail::BySize<sizeof(T), Mox8sc, Mox16sc, Mox32sc, Mox64sc>>;

// Real or complex like T, with parts of type Part.
template <class T, class Part>
using WithPart = std::conditional_t<isComplex<T>, ComplexOf<Part>, Part>;

template <size_t Bytes>
using SignedOfSize = detail::BySize<Bytes, Mox8s, Mox16s, Mox32s, Mox64s>;
template <size_t Bytes>
using UnsignedOfSize = detail::BySize<Bytes, Mox8u, Mox16u, Mox32u, Mox64u>;
template <size_t Bytes, bool Signed>
using IntegerOfSize = std::conditional_t<Signed, SignedOfSize<Bytes>, UnsignedOfSize<Bytes>>;

// The integer of twice the width and the same signedness.
template <class T>
using Wider = IntegerOfSize<2 * sizeof(T), std::is_signed_v<T>>;

// An array of complex elements as the array of its parts, re and im in turn.
template <class T>
MOX_INLINE PartOf<T>* partsOf(T* elements) {
  return reinterpret_cast<PartOf<T>*>(elements);
}
template <class T>
MOX_INLINE const PartOf<T>* partsOf(const T* elements) {
  return reinterpret_cast<const PartOf<T>*>(elements);
}

}  // namespace mox
