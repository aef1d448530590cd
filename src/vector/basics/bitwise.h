// Bitwise logic and shifts, written once over the operation, the element type and the operand: a
// second vector, a constant, or a shift count.
#pragma once

#include "frame/checks.h"
#include "kernels/loops.h"
#include "vector/basics/bytes.h"

namespace mox {

// What an operation with a constant operand amounts to.
enum class Outcome { Computed, Source, Zeros };

struct And {
  template <class V>
  MOX_INLINE static V apply(V a, Operand<V> b) {
    return a & b;
  }
  template <class T>
  static Outcome outcome(T constant) {
    return constant == 0 ? Outcome::Zeros : Outcome::Computed;
  }
};

struct Or {
  template <class V>
  MOX_INLINE static V apply(V a, Operand<V> b) {
    return a | b;
  }
  template <class T>
  static Outcome outcome(T constant) {
    return constant == 0 ? Outcome::Source : Outcome::Computed;
  }
};

struct Xor {
  template <class V>
  MOX_INLINE static V apply(V a, Operand<V> b) {
    return a ^ b;
  }
  template <class T>
  static Outcome outcome(T constant) {
    return constant == 0 ? Outcome::Source : Outcome::Computed;
  }
};

// Counts run from 1 to width - 1 here; the others never reach a shift.
struct ShiftLeft {
  static constexpr bool kCountsBits = true;
  template <class V>
  MOX_INLINE static V apply(V a, int count) {
    if constexpr (sizeof(LaneOf<V>) == 1) {
      // No 8-bit shifts: 16-bit lanes, less the bits that crossed into the next byte.
      return bitCast<Mox8u>(bitCast<Mox16u>(a) << count) & static_cast<Mox8u>(0xFF << count);
    } else {
      return a << count;
    }
  }
  template <class T>
  static Outcome outcome(int count) {
    return count == 0 ? Outcome::Source : count >= bitsOf<T> ? Outcome::Zeros : Outcome::Computed;
  }
};

// Logical for unsigned types, arithmetic for signed ones, where a count at or above the width
// gives the sign fill: that of width - 1.
struct ShiftRight {
  static constexpr bool kCountsBits = true;
  template <class V>
  MOX_INLINE static V apply(V a, int count) {
    if constexpr (sizeof(LaneOf<V>) == 1)
      return bitCast<Mox8u>(bitCast<Mox16u>(a) >> count) & static_cast<Mox8u>(0xFF >> count);
    else
      return a >> std::min(count, bitsOf<LaneOf<V>> - 1);
  }
  template <class T>
  static Outcome outcome(int count) {
    if (count == 0) return Outcome::Source;
    return count >= bitsOf<T> && std::is_unsigned_v<T> ? Outcome::Zeros : Outcome::Computed;
  }
};

template <class Operation>
constexpr bool countsBits = requires {
  Operation::kCountsBits;
};

// dst[i] = src1[i] op src2[i].
template <class Operation, class T>
MoxStatus withVector(const T* src1, const T* src2, T* dst, int len) {
  if (const auto error = checkArrays(len, src1, src2, dst)) return error;
  map(
      dst, len, [](auto a, auto b) { return Operation::apply(a, b); }, src1, src2);
  return moxStatusOk;
}

// dst[i] = src[i] op constant; dst may be src.
template <class Operation, class T, class Constant>
MoxStatus withConstant(const T* src, Constant constant, T* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  if (countsBits<Operation> && constant < 0) return moxStatusNegativeShift;
  const size_t bytes = static_cast<size_t>(len) * sizeof(T);
  switch (Operation::template outcome<T>(constant)) {
    case Outcome::Zeros: ownsZero_8u(dst, bytes); break;
    case Outcome::Source:
      if (src != dst) ownsCopy_8u(src, dst, bytes);
      break;
    case Outcome::Computed:
      map(
          dst, len, [constant](auto a) { return Operation::apply(a, constant); }, src);
      break;
  }
  return moxStatusOk;
}

}  // namespace mox
