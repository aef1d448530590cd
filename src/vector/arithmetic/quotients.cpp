/*
 * Divides vectors by vectors, vectors by a constant and a constant by a vector. Vector divisors go
 * through quotient, a constant divisor becomes a reciprocal for productByConstant, and a constant
 * dividend runs through map with ReversedQuotient. A zero constant divisor is an error that ends
 * the call before dst is written, while zeros among vector divisors yield fixed values and a
 * warning after the whole array is done.
 */
#include "kernels/complex.h"
#include "mox/multiply.h"

#include "vector/arithmetic/products.h"
#include "vector/arithmetic/quotients.h"

using namespace mox;

namespace {

// Division by a constant is multiplication by its reciprocal, with the shortcuts of the product.
template <class T>
MoxStatus quotientByConstant(const T* src, T val, T* dst, int len) {
  // Checked ahead of val, so that an error in the arrays is reported before a zero divisor.
  if (const auto error = checkArrays(len, src, dst)) return error;
  if constexpr (isComplex<T>) {
    using Part = PartOf<T>;
    const Part m = squaredMagnitude(toNumber(val));
    // Also taken by a nonzero val whose squares underflow: 1e-30 in single precision squares to
    // 1e-60, which rounds to 0.
    if (m == 0) return moxStatusDivByZero;
    const Part i = Part{1} / m;
    // The conjugate over the squared magnitude: for 3 + 4i, m is 25 and i about 0.04, so src is
    // multiplied by about 0.12 - 0.16i.
    return productByConstant(src, T{val.re * i, -(i * val.im)}, dst, len);
  } else {
    if (val == 0) return moxStatusDivByZero;
    // Reciprocal and product round separately, so the last bit may differ from src / val. An
    // infinite val has the reciprocal 0 and thus writes zeros.
    return productByConstant(src, T{1} / val, dst, len);
  }
}

// val / d for map, which hands back whether a divisor was zero.
struct ReversedQuotient {
  Mox32f val;
  // Set by divide and not cleared again, so one zero divisor marks the whole run.
  bool zero = false;
  template <class V>
  MOX_INLINE V operator()(V d) {
    return divide(V(val), d, kQuietNaN<Mox32f>, zero);
  }
};

// dst[i] = val / src[i]. A zero element gives an infinity of the constant's sign, or NaN for a
// constant that is zero or NaN.
MoxStatus reversedQuotient(const Mox32f* src, Mox32f val, Mox32f* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  // With val = 6, the elements 2, 0, -3 give 3, infinity, -2 and the warning.
  const bool zero = map<0, 4, Tail::Overlaps>(dst, len, ReversedQuotient{val}, src).zero;
  return zero ? moxStatusWarnDivByZero : moxStatusOk;
}

}  // namespace

// The divisors come first: 2 in src1 and 6 in src2 give 3.
MoxStatus MOX_CALL moxsDiv_32f(const Mox32f* src1, const Mox32f* src2, Mox32f* dst, int len) {
  return quotient(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsDiv_64f(const Mox64f* src1, const Mox64f* src2, Mox64f* dst, int len) {
  return quotient(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsDiv_32fc(const Mox32fc* src1, const Mox32fc* src2, Mox32fc* dst, int len) {
  return quotient(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsDiv_64fc(const Mox64fc* src1, const Mox64fc* src2, Mox64fc* dst, int len) {
  return quotient(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsDiv_32f_I(const Mox32f* src, Mox32f* srcDst, int len) {
  return quotient(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsDiv_64f_I(const Mox64f* src, Mox64f* srcDst, int len) {
  return quotient(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsDiv_32fc_I(const Mox32fc* src, Mox32fc* srcDst, int len) {
  return quotient(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsDiv_64fc_I(const Mox64fc* src, Mox64fc* srcDst, int len) {
  return quotient(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsDivC_32f(const Mox32f* src, Mox32f val, Mox32f* dst, int len) {
  return quotientByConstant(src, val, dst, len);
}

MoxStatus MOX_CALL moxsDivC_64f(const Mox64f* src, Mox64f val, Mox64f* dst, int len) {
  return quotientByConstant(src, val, dst, len);
}

MoxStatus MOX_CALL moxsDivC_32fc(const Mox32fc* src, Mox32fc val, Mox32fc* dst, int len) {
  return quotientByConstant(src, val, dst, len);
}

MoxStatus MOX_CALL moxsDivC_64fc(const Mox64fc* src, Mox64fc val, Mox64fc* dst, int len) {
  return quotientByConstant(src, val, dst, len);
}

// On moxStatusDivByZero srcDst keeps its old values.
MoxStatus MOX_CALL moxsDivC_32f_I(Mox32f val, Mox32f* srcDst, int len) {
  return quotientByConstant(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsDivC_64f_I(Mox64f val, Mox64f* srcDst, int len) {
  return quotientByConstant(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsDivC_32fc_I(Mox32fc val, Mox32fc* srcDst, int len) {
  return quotientByConstant(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsDivC_64fc_I(Mox64fc val, Mox64fc* srcDst, int len) {
  return quotientByConstant(srcDst, val, srcDst, len);
}

// Here val is the dividend, so a val of 0 is no error in itself.
MoxStatus MOX_CALL moxsDivCRev_32f(const Mox32f* src, Mox32f val, Mox32f* dst, int len) {
  return reversedQuotient(src, val, dst, len);
}

MoxStatus MOX_CALL moxsDivCRev_32f_I(Mox32f val, Mox32f* srcDst, int len) {
  return reversedQuotient(srcDst, val, srcDst, len);
}
