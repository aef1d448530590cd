// Sums and differences, of two vectors or of a vector and a constant, written once over the
// operation and the element type.
//
// An operation takes its operands in the order of the two-vector exports: a from src1 (or src),
// b from src2 (or srcDst). A constant form is a two-vector operation with one operand fixed.
#pragma once

#include "frame/checks.h"
#include "kernels/loops.h"
#include "kernels/scale.h"
#include "vector/arithmetic/fills.h"

namespace mox {

// a + b
struct Add {
  template <class V>
  static V exact(V a, V b) {
    if constexpr (isFloat<LaneOf<V>> && Vector<V>)
      return addInOrder(a, b);
    else
      return a + b;
  }
  template <Vector V>
  static V saturated(V a, V b) {
    return addSaturated(a, b);
  }
};

// b - a: the first operand is the subtrahend. The minuend is also the first operand of the
// instruction, whose NaN wins.
struct Subtract {
  template <class V>
  static V exact(V a, V b) {
    return b - a;
  }
  template <Vector V>
  static V saturated(V a, V b) {
    return subtractSaturated(b, a);
  }
};

// x and the constant c as the operands of Operation: c first gives val + x and x - val, c second
// gives val - x.
template <class Operation, bool ConstantFirst>
struct WithConstant {
  // Whether a zero constant leaves every element as it is.
  static constexpr bool kIdentityAtZero = ConstantFirst;

  template <class V>
  static V exact(V x, V c) {
    return ConstantFirst ? Operation::exact(c, x) : Operation::exact(x, c);
  }
  template <class V>
  static V saturated(V x, V c) {
    return ConstantFirst ? Operation::saturated(c, x) : Operation::saturated(x, c);
  }
};

using AddConstant = WithConstant<Add, true>;
using SubtractConstant = WithConstant<Subtract, true>;
using SubtractFromConstant = WithConstant<Subtract, false>;

// Complex vectors are added as real ones of twice the length, which must be an int too.
template <class T>
MoxStatus checkOperands(const T* src1, const T* src2, const T* dst, int len) {
  if (isComplex<T> && len < 1) return moxStatusBadLength;
  if (const auto error = checkArrays(len, src1, src2, dst)) return error;
  return len > highestOf<int> / partCount<T> ? moxStatusBadLength : moxStatusOk;
}

template <class T>
bool isZero(T value) {
  if constexpr (isComplex<T>)
    return value.re == 0 && value.im == 0;
  else
    return value == 0;
}

// The type that holds the exact sum or difference of two parts, and how many bits its
// magnitude needs. 32-bit parts go to doubles, which hold 53 bits and have a quiet rounding
// instruction.
template <class Part>
using ExactOf = std::conditional_t<sizeof(Part) == 4, Mox64f, SignedOfSize<2 * sizeof(Part)>>;
template <class Part>
constexpr int kExactBits = std::numeric_limits<Part>::digits + 1;

// dst[i] = the scale-factor rule on exact(src[i]...), whose operands arrive as ExactOf lanes. At
// scale factor 0, 8- and 16-bit lanes take saturated(src[i]...), which gives the same.
template <class T, class Saturated, class Exact, class... Src>
void mapScaled(T* dst, size_t len, int scaleFactor, Saturated saturated, Exact exact,
               const Src*... src) {
  using Part = PartOf<T>;
  constexpr int kStep = defaultStep<T>;
  if constexpr (sizeof(Part) <= 2) {
    if (scaleFactor == 0) return map<kStep>(dst, len, saturated, src...);
  }
  withScale<Part, kExactBits<Part>>(scaleFactor, [&](auto scale) {
    map<kStep>(
        dst, len, [=](auto... x) { return scale(exact(convert<ExactOf<Part>>(x)...)); }, src...);
  });
}

// Unscaled: floating-point results are rounded, integer ones saturated.
template <class Operation, class T>
MoxStatus binary(const T* src1, const T* src2, T* dst, int len) {
  if (const auto error = checkOperands(src1, src2, dst, len)) return error;
  const auto operation = [](auto a, auto b) {
    if constexpr (isFloat<PartOf<T>>)
      return Operation::exact(a, b);
    else
      return Operation::saturated(a, b);
  };
  map(dst, len, operation, src1, src2);
  return moxStatusOk;
}

template <class Operation, class T>
MoxStatus scaledBinary(const T* src1, const T* src2, T* dst, int len, int scaleFactor) {
  if (const auto error = checkOperands(src1, src2, dst, len)) return error;
  mapScaled(
      dst, len, scaleFactor, [](auto a, auto b) { return Operation::saturated(a, b); },
      [](auto a, auto b) { return Operation::exact(a, b); }, src1, src2);
  return moxStatusOk;
}

// A complex floating-point constant becomes (re + im * 0, 0 + im * 1), in the element's
// precision: an infinite or NaN imaginary part makes the real part NaN.
template <class T>
T workingConstant(T val) {
  if constexpr (isComplex<T> && isFloat<PartOf<T>>) {
    using Part = PartOf<T>;
    return {val.re + val.im * Part{0}, Part{0} + val.im * Part{1}};
  } else {
    return val;
  }
}

// Floating point: one IEEE operation per part. A real zero constant (+0 or -0, not NaN) of a sum
// or of x - val copies the bits or does nothing.
template <class Operation, class T>
MoxStatus withConstant(const T* src, T val, T* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  if constexpr (!isComplex<T> && Operation::kIdentityAtZero) {
    if (val == 0) {
      copyBits(src, dst, len);
      return moxStatusOk;
    }
  }
  constexpr int kStep = defaultStep<T>;
  const auto c = broadcast<VecOf<T, kStep>>(workingConstant(val));
  map<kStep>(
      dst, len, [c](auto x) { return Operation::exact(x, c); }, src);
  return moxStatusOk;
}

// Integers, under the scale-factor rule.
template <class Operation, class T>
MoxStatus scaledWithConstant(const T* src, T val, T* dst, int len, int scaleFactor) {
  using Part = PartOf<T>;
  if (const auto error = checkArrays(len, src, dst)) return error;
  if (Operation::kIdentityAtZero && scaleFactor == 0 && isZero(val)) {
    copyBits(src, dst, len);
    return moxStatusOk;
  }
  const auto c = broadcast<VecOf<T, defaultStep<T>>>(val);
  mapScaled(
      dst, len, scaleFactor, [c](auto x) { return Operation::saturated(x, c); },
      [c](auto x) { return Operation::exact(x, convert<ExactOf<Part>>(c)); }, src);
  return moxStatusOk;
}

}  // namespace mox
