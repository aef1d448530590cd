// The table of the sweep: exports whose shape follows from their function type.
//
// A shape is read from the parameters in order. Pointers to elements before the first `int` are
// arrays of that many elements; that `int` is the length; elements and modes by value are
// constants; pointers after the length are results of one element; an `int` after the length is
// the scale factor of an _Sfs export.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "mox/mox.h"

namespace mox::test::sweep {

enum class Kind { Array, Length, Constant, Result, Scale };

struct Parameter {
  Kind kind;
  size_t elementSize;
  // Writes `count` valid, nonzero inputs of the element type.
  void (*fill)(void* values, size_t count);
};

struct Row {
  std::string name;
  std::vector<Parameter> parameters;
  // A Mox32u length, which cannot be negative.
  bool unsignedLength;
  // Calls the export with these pointers for its array and result parameters, in order.
  std::function<MoxStatus(void* const* pointers, int len, int scaleFactor)> call;
};

namespace detail {

template <class T>
void fillWith(void* values, size_t count) {
  T* out = static_cast<T*>(values);
  for (size_t i = 0; i < count; ++i) {
    // Small positive values that no function refuses as a divisor, logarithm or root.
    const int value = 1 + static_cast<int>(i * 7 % 5);
    if constexpr (std::is_arithmetic_v<T>)
      out[i] = static_cast<T>(value);
    else
      out[i] = {static_cast<decltype(out[i].re)>(value), static_cast<decltype(out[i].im)>(1)};
  }
}

template <class T>
T constant() {
  if constexpr (std::is_enum_v<T>)
    return T{};
  else if constexpr (std::is_arithmetic_v<T>)
    return T(1);
  else
    return {1, 0};
}

// The length is the first `int` unless `lengthIndex` says otherwise: a Mox32s constant is an `int`
// too, and a few lengths are Mox32u; with a scale factor, the last `int` is that (a rounding mode
// or hint may follow it).
template <int LengthIndex, bool HasScale, class... A>
constexpr std::array<Kind, sizeof...(A)> kindsOf() {
  constexpr size_t n = sizeof...(A);
  constexpr bool isInt[] = {std::is_same_v<A, int>...};
  constexpr bool isPointer[] = {std::is_pointer_v<A>...};
  size_t length = LengthIndex;
  if (LengthIndex < 0)
    for (length = 0; length < n && !isInt[length];) ++length;
  size_t scale = n;
  if (HasScale)
    for (scale = n - 1; scale > 0 && !isInt[scale];) --scale;
  std::array<Kind, n> kinds{};
  for (size_t i = 0; i < n; ++i)
    kinds[i] = i == length              ? Kind::Length
               : HasScale && i == scale ? Kind::Scale
               : isPointer[i]           ? (i < length ? Kind::Array : Kind::Result)
                                        : Kind::Constant;
  return kinds;
}

template <class A>
Parameter parameterOf(Kind kind) {
  if constexpr (std::is_pointer_v<A>) {
    using T = std::remove_cv_t<std::remove_pointer_t<A>>;
    static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>);
    return {kind, sizeof(T), &fillWith<T>};
  } else {
    static_assert(std::is_arithmetic_v<A> || std::is_enum_v<A> || std::is_class_v<A>);
    return {kind, 0, nullptr};
  }
}

template <size_t Index, class A, size_t N>
A argument(const std::array<Kind, N>& kinds, void* const* pointers, int len, int scaleFactor) {
  if constexpr (std::is_pointer_v<A>) {
    size_t slot = 0;
    for (size_t i = 0; i < Index; ++i) slot += kinds[i] == Kind::Array || kinds[i] == Kind::Result;
    return static_cast<A>(pointers[slot]);
  } else if constexpr (std::is_integral_v<A>) {
    return kinds[Index] == Kind::Length  ? static_cast<A>(len)
           : kinds[Index] == Kind::Scale ? static_cast<A>(scaleFactor)
                                         : constant<A>();
  } else {
    return constant<A>();
  }
}

template <int LengthIndex, bool HasScale, class... A, size_t... Index>
Row rowOf(const char* name, MoxStatus(MOX_CALL* function)(A...), std::index_sequence<Index...>) {
  static constexpr auto kinds = kindsOf<LengthIndex, HasScale, A...>();
  constexpr bool isUnsigned[] = {std::is_unsigned_v<A>...};
  return {name,
          {parameterOf<A>(kinds[Index])...},
          ((kinds[Index] == Kind::Length && isUnsigned[Index]) || ...),
          [function](void* const* pointers, int len, int scaleFactor) {
            return function(argument<Index, A>(kinds, pointers, len, scaleFactor)...);
          }};
}

}  // namespace detail

template <int LengthIndex, bool HasScale, class... A>
Row rowOf(const char* name, MoxStatus(MOX_CALL* function)(A...)) {
  return detail::rowOf<LengthIndex, HasScale>(name, function, std::index_sequence_for<A...>());
}

constexpr bool hasScaleFactor(std::string_view name) {
  return name.find("_Sfs") != name.npos || name.find("_ISfs") != name.npos;
}

// Every export of the table, grouped by header.
const std::vector<Row>& rows();

}  // namespace mox::test::sweep
