#include "mox/add.h"

#include "frame/checks.h"
#include "frame/fp_control.h"
#include "kernels/complex.h"
#include "kernels/loops.h"
#include "kernels/scale.h"
#include "vector/arithmetic/fills.h"

using namespace mox;

namespace {

// The product is rounded before the sum: no fused multiply-add.
template <class T>
MoxStatus addProduct(const T* src1, const T* src2, T* srcDst, int len) {
  if (const auto error = checkArrays(len, src1, src2, srcDst)) return error;
  map(
      srcDst, len,
      [](auto a, auto b, auto d) {
        if constexpr (isComplex<T>)
          return multiplyInterleaved(a, b) + d;
        else
          return a * b + d;
      },
      src1, src2, srcDst);
  return moxStatusOk;
}

// srcDst[i] = the scale-factor rule on srcDst[i] + src1[i] * src2[i], with the exact sum in
// Exact lanes of magnitude below 2^Bits.
template <class Exact, int Bits, class T, class Dst>
void addProductScaled(const T* src1, const T* src2, Dst* srcDst, size_t len, int scaleFactor) {
  withScale<Dst, Bits>(scaleFactor, [&](auto scale) {
    map(
        srcDst, len,
        [scale](auto a, auto b, auto d) {
          return scale(convert<Exact>(d) + convert<Exact>(multiplyWide(a, b)));
        },
        src1, src2, srcDst);
  });
}

// The sum of a product of two 32-bit integers and a third, in double precision, times
// 2^-scaleFactor, rounded to nearest with ties to even by the conversion.
void addProductInDouble(const Mox32s* src1, const Mox32s* src2, Mox32s* srcDst, size_t len,
                        int scaleFactor) {
  const Mox64f factor = powerOfTwo<Mox64f>(-scaleFactor);
  map(
      srcDst, len,
      [factor](auto a, auto b, auto d) {
        const auto sum = convert<Mox64f>(a) * convert<Mox64f>(b) + convert<Mox64f>(d);
        return detail::roundDirectly(clamp(sum * factor, -0x1p31, 0x1p31 - 1));
      },
      src1, src2, srcDst);
}

}  // namespace

MoxStatus MOX_CALL moxsAddProduct_32f(const Mox32f* src1, const Mox32f* src2, Mox32f* srcDst,
                                      int len) {
  return addProduct(src1, src2, srcDst, len);
}

MoxStatus MOX_CALL moxsAddProduct_64f(const Mox64f* src1, const Mox64f* src2, Mox64f* srcDst,
                                      int len) {
  return addProduct(src1, src2, srcDst, len);
}

MoxStatus MOX_CALL moxsAddProduct_32fc(const Mox32fc* src1, const Mox32fc* src2, Mox32fc* srcDst,
                                       int len) {
  return addProduct(src1, src2, srcDst, len);
}

MoxStatus MOX_CALL moxsAddProduct_64fc(const Mox64fc* src1, const Mox64fc* src2, Mox64fc* srcDst,
                                       int len) {
  return addProduct(src1, src2, srcDst, len);
}

MoxStatus MOX_CALL moxsAddProductC_32f(const Mox32f* src, Mox32f val, Mox32f* srcDst, int len) {
  if (const auto error = checkArrays(len, src, srcDst)) return error;
  map(
      srcDst, len, [val](auto x, auto d) { return val * x + d; }, src, srcDst);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsAddProduct_16s_Sfs(const Mox16s* src1, const Mox16s* src2, Mox16s* srcDst,
                                          int len, int scaleFactor) {
  if (const auto error = checkArrays(len, src1, src2, srcDst)) return error;
  addProductScaled<Mox32s, 31>(src1, src2, srcDst, len, scaleFactor);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsAddProduct_16s32s_Sfs(const Mox16s* src1, const Mox16s* src2, Mox32s* srcDst,
                                             int len, int scaleFactor) {
  if (const auto error = checkArrays(len, src1, src2, srcDst)) return error;
  addProductScaled<Mox64f, 32>(src1, src2, srcDst, len, scaleFactor);
  return moxStatusOk;
}

// Positive scale factors compute in double under round to nearest, which the call sets and then
// puts back, and so round twice for products of 2^53 and more. The others are exact. From 63 on
// every result is 0, one below the cut-off of the rule.
MoxStatus MOX_CALL moxsAddProduct_32s_Sfs(const Mox32s* src1, const Mox32s* src2, Mox32s* srcDst,
                                          int len, int scaleFactor) {
  if (const auto error = checkArrays(len, src1, src2, srcDst)) return error;
  if (scaleFactor >= 63) {
    fillZeros(srcDst, size_t(len));
  } else if (scaleFactor > 0) {
    withRounding(mxcsr::kNearest,
                 [&] { addProductInDouble(src1, src2, srcDst, len, scaleFactor); });
  } else {
    addProductScaled<Mox64s, 63>(src1, src2, srcDst, len, scaleFactor);
  }
  return moxStatusOk;
}
