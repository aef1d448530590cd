// Sums and differences of two vectors, written once over the operation and the element type.
#pragma once

#include "frame/checks.h"
#include "kernels/loops.h"
#include "kernels/scale.h"

namespace mox {

struct Add {
  template <Vector V>
  static V exact(V a, V b) {
    if constexpr (isFloat<LaneOf<V>>)
      return addInOrder(a, b);
    else
      return a + b;
  }
  template <Vector V>
  static V saturated(V a, V b) {
    return addSaturated(a, b);
  }
};

// Complex vectors are added as real ones of twice the length, which must be an int too.
template <class T>
MoxStatus checkOperands(const T* src1, const T* src2, const T* dst, int len) {
  if (isComplex<T> && len < 1) return moxStatusBadLength;
  if (const auto error = checkArrays(len, src1, src2, dst)) return error;
  return len > highestOf<int> / partCount<T> ? moxStatusBadLength : moxStatusOk;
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
  using Part = PartOf<T>;
  using Exact = SignedOfSize<2 * sizeof(Part)>;
  constexpr int kExactBits = std::numeric_limits<Part>::digits + 1;

  if (scaleFactor == 0) return binary<Operation>(src1, src2, dst, len);
  if (const auto error = checkOperands(src1, src2, dst, len)) return error;
  withScale<Part, kExactBits>(scaleFactor, [=](auto scale) {
    const auto operation = [scale](auto a, auto b) {
      return scale(Operation::exact(convert<Exact>(a), convert<Exact>(b)));
    };
    map(dst, len, operation, src1, src2);
  });
  return moxStatusOk;
}

}  // namespace mox
