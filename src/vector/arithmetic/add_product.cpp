#include "mox/add.h"

#include "frame/checks.h"
#include "kernels/complex.h"
#include "kernels/loops.h"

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
