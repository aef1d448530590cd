/*
 * Gives the floating-point products their typed entry points, which hand their arguments to
 * product, productByReal or productByConstant and return the status that comes back. The element
 * type alone selects the real or the complex path in those templates. The in-place forms pass
 * srcDst both as a source and as the destination.
 */
#include "mox/multiply.h"

#include "vector/arithmetic/products.h"

using namespace mox;

MoxStatus MOX_CALL moxsMul_32f(const Mox32f* src1, const Mox32f* src2, Mox32f* dst, int len) {
  return product(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsMul_64f(const Mox64f* src1, const Mox64f* src2, Mox64f* dst, int len) {
  return product(src1, src2, dst, len);
}

// The parts mix: (1 + 2i)(3 + 4i) gives 1*3 - 2*4 = -5 and 1*4 + 2*3 = 10.
MoxStatus MOX_CALL moxsMul_32fc(const Mox32fc* src1, const Mox32fc* src2, Mox32fc* dst, int len) {
  return product(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsMul_64fc(const Mox64fc* src1, const Mox64fc* src2, Mox64fc* dst, int len) {
  return product(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsMul_32f_I(const Mox32f* src, Mox32f* srcDst, int len) {
  return product(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsMul_64f_I(const Mox64f* src, Mox64f* srcDst, int len) {
  return product(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsMul_32fc_I(const Mox32fc* src, Mox32fc* srcDst, int len) {
  return product(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsMul_64fc_I(const Mox64fc* src, Mox64fc* srcDst, int len) {
  return product(src, srcDst, srcDst, len);
}

// The real vector has to come first. There are no cross terms: 2 times 3 + 4i is 6 + 8i.
MoxStatus MOX_CALL moxsMul_32f32fc(const Mox32f* src1, const Mox32fc* src2, Mox32fc* dst, int len) {
  return productByReal(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsMul_32f32fc_I(const Mox32f* src, Mox32fc* srcDst, int len) {
  return productByReal(src, srcDst, srcDst, len);
}

// A val of 1 copies the elements, and a val of 0, of either sign, writes zeros even where src
// holds an infinity or NaN.
MoxStatus MOX_CALL moxsMulC_32f(const Mox32f* src, Mox32f val, Mox32f* dst, int len) {
  return productByConstant(src, val, dst, len);
}

MoxStatus MOX_CALL moxsMulC_64f(const Mox64f* src, Mox64f val, Mox64f* dst, int len) {
  return productByConstant(src, val, dst, len);
}

// Complex constants take no shortcut for 0 or 1, so an infinite element times 0 gives NaN here.
MoxStatus MOX_CALL moxsMulC_32fc(const Mox32fc* src, Mox32fc val, Mox32fc* dst, int len) {
  return productByConstant(src, val, dst, len);
}

MoxStatus MOX_CALL moxsMulC_64fc(const Mox64fc* src, Mox64fc val, Mox64fc* dst, int len) {
  return productByConstant(src, val, dst, len);
}

MoxStatus MOX_CALL moxsMulC_32f_I(Mox32f val, Mox32f* srcDst, int len) {
  return productByConstant(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsMulC_64f_I(Mox64f val, Mox64f* srcDst, int len) {
  return productByConstant(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsMulC_32fc_I(Mox32fc val, Mox32fc* srcDst, int len) {
  return productByConstant(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsMulC_64fc_I(Mox64fc val, Mox64fc* srcDst, int len) {
  return productByConstant(srcDst, val, srcDst, len);
}
