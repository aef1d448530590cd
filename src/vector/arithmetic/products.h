// Floating-point products of two vectors or of a vector and a constant, real or complex, written
// once over the element type. Every path evaluates the same rounded operations, so a result
// depends neither on the length nor on the alignment.
#pragma once

#include "frame/checks.h"
#include "kernels/loops.h"
#include "vector/arithmetic/fills.h"

namespace mox {

// Four rounded products, a rounded difference and a rounded sum: no contraction, and no care for
// infinities of the kind that a library's complex multiply takes.
template <class T, Vector V>
MOX_INLINE V times(V a, V b) {
  if constexpr (isComplex<T>)
    return multiplyInterleaved(a, b);
  else
    return a * b;
}

// The product of multiplyInterleaved on four single-precision pairs at a and b, with the parts of b
// duplicated as they are loaded: loads alone, where duplicates of a register would take the shuffle
// port twice more for each register of results, and bound the loop by it.
MOX_INLINE Vec<float, 8> complexProductFrom(const Mox32fc* a, const Mox32fc* b) {
  Vec<float, 8> x = Vec<float, 8>::load(&a->re);
  // One load of a for its two uses, which the compiler would otherwise fold into each.
  asm("" : "+x"(x.raw));
  const Vec<float, 8> re = _mm256_moveldup_ps(_mm256_loadu_ps(&b->re));
  const Vec<float, 8> im = _mm256_movehdup_ps(_mm256_loadu_ps(&b->re));
  return subtractAdd(x * re, swapPairs(x) * im);
}

template <class T>
MoxStatus product(const T* src1, const T* src2, T* dst, int len) {
  if (const auto error = checkArrays(len, src1, src2, dst)) return error;
  const auto operation = [](auto a, auto b) { return times<T>(a, b); };
  if constexpr (std::is_same_v<T, Mox32fc>) {
    // Four registers a round, which the processor keeps busier than one (1024 elements: 138
    // against 168 ns).
    const auto step = [&](size_t i) MOX_INLINE_LAMBDA {
      complexProductFrom(src1 + i, src2 + i).store(&dst[i].re);
    };
    const size_t rounds = size_t(len) - size_t(len) % 16, whole = size_t(len) - size_t(len) % 4;
    for (size_t i = 0; i < rounds; i += 16) unroll<4>([&](int k) { step(i + 4 * k); });
    for (size_t i = rounds; i < whole; i += 4) step(i);
    if (whole < size_t(len))
      map(dst + whole, size_t(len) - whole, operation, src1 + whole, src2 + whole);
  } else {
    map(dst, len, operation, src1, src2);
  }
  return moxStatusOk;
}

// A complex vector times a real one, whose elements stand for both parts.
template <class Real>
MoxStatus productByReal(const Real* real, const ComplexOf<Real>* complex, ComplexOf<Real>* dst,
                        int len) {
  if (const auto error = checkArrays(len, real, complex, dst)) return error;
  const auto operation = [](auto r, auto z) { return interleave(r, r) * z; };
  map(dst, len, operation, real, complex);
  return moxStatusOk;
}

// The complex constant as the products use it: a zero part may lose its minus sign, and an
// infinite or NaN imaginary part makes the real part NaN, so that every result is NaN.
template <class Part>
MOX_INLINE ComplexOf<Part> workingConstant(ComplexOf<Part> val) {
  return {val.re + val.im * Part{0}, Part{0} + val.im * Part{1}};
}

template <class T>
MoxStatus productByConstant(const T* src, T val, T* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  if constexpr (isComplex<T>) {
    const T w = workingConstant<PartOf<T>>(val);
    map(
        dst, len, [w](auto s) { return times<T>(s, broadcast<decltype(s)>(w)); }, src);
  } else if (val == T{1}) {
    copyBits(src, dst, len);
  } else if (val == T{0}) {
    fillZeros(dst, len);
  } else {
    map(
        dst, len, [val](auto s) { return s * val; }, src);
  }
  return moxStatusOk;
}

}  // namespace mox
