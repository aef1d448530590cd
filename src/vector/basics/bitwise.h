// Bitwise logic and shifts, written once over the operation, the element type and the operand: a
// second vector, a constant, or a shift count.
#pragma once

#include <functional>

#include "frame/checks.h"
#include "kernels/loops.h"
#include "vector/basics/bytes.h"

namespace mox {

// What an operation with a constant operand amounts to.
enum class Outcome { Computed, Source, Zeros };

// AND, OR and XOR, and what each makes of a constant 0.
template <class Apply, Outcome WithZero>
struct Logic {
  template <class V>
  MOX_INLINE static V apply(V a, Operand<V> b) {
    return Apply()(a, b);
  }
  template <class T>
  static Outcome outcome(T constant) {
    return constant == 0 ? WithZero : Outcome::Computed;
  }
};

using And = Logic<std::bit_and<>, Outcome::Zeros>;
using Or = Logic<std::bit_or<>, Outcome::Source>;
using Xor = Logic<std::bit_xor<>, Outcome::Source>;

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

// AND, OR and XOR see no lanes, and AVX has them for 32-byte registers in the floating-point
// domain only: the bulk goes there, and the last elements one integer register at a time.
template <class T, class Operation, class... Src>
void bitwise(T* dst, size_t len, Operation operation, const Src*... src) {
  constexpr size_t kPerRegister = 32 / sizeof(T);
  const size_t whole = len - len % kPerRegister;
  map<8>(reinterpret_cast<float*>(dst), whole * sizeof(T) / sizeof(float), operation,
         reinterpret_cast<const float*>(src)...);
  map(dst + whole, len - whole, operation, (src + whole)...);
}

// dst[i] = src1[i] op src2[i].
template <class Operation, class T>
MoxStatus withVector(const T* src1, const T* src2, T* dst, int len) {
  if (const auto error = checkArrays(len, src1, src2, dst)) return error;
  const auto operation = [](auto a, auto b) { return Operation::apply(a, b); };
  bitwise(dst, len, operation, src1, src2);
  return moxStatusOk;
}

template <class Operation, class T, class Constant>
void computeWithConstant(const T* src, Constant constant, T* dst, size_t len) {
  if constexpr (countsBits<Operation>) {
    const auto operation = [constant](auto a) { return Operation::apply(a, constant); };
    map(dst, len, operation, src);
  } else {
    const auto wide = bitCast<float>(VecOf<T, 32 / sizeof(T)>(constant));
    const auto operation = [=](auto a) {
      if constexpr (isFloat<LaneOf<decltype(a)>>)
        return Operation::apply(a, wide);
      else
        return Operation::apply(a, constant);
    };
    bitwise(dst, len, operation, src);
  }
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
    case Outcome::Computed: computeWithConstant<Operation>(src, constant, dst, len); break;
  }
  return moxStatusOk;
}

}  // namespace mox
