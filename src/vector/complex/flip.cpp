/*
 * Reverses the order of real or complex elements, either into a second array or within one. Each
 * exported function only fixes the element type and hands over to one of two templates, and the
 * out-of-place template turns to the in-place one when both pointers are equal. The arguments are
 * checked before an element is moved, and a nonzero status from that check goes straight back to
 * the caller.
 */
#include "frame/checks.h"
#include "mox/complex.h"
#include "vector/complex/reversal.h"

using namespace mox;

namespace {

template <class T>
MoxStatus flipInPlace(T* srcDst, int len) {
  if (const auto error = checkArrays(len, srcDst)) return error;
  reverseInPlace(srcDst, len);
  return moxStatusOk;
}

template <class T>
MoxStatus flip(const T* src, T* dst, int len) {
  // Has to come before the mapping: copying front to back within one array would turn {1, 2, 3}
  // into {3, 2, 3}.
  if (src == dst) return flipInPlace(dst, len);
  if (const auto error = checkArrays(len, src, dst)) return error;
  mapReversed(src, dst, len, [](auto v) { return v; });
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsFlip_8u(const Mox8u* src, Mox8u* dst, int len) {
  return flip(src, dst, len);
}

MoxStatus MOX_CALL moxsFlip_16u(const Mox16u* src, Mox16u* dst, int len) {
  return flip(src, dst, len);
}

MoxStatus MOX_CALL moxsFlip_32f(const Mox32f* src, Mox32f* dst, int len) {
  return flip(src, dst, len);
}

MoxStatus MOX_CALL moxsFlip_64f(const Mox64f* src, Mox64f* dst, int len) {
  return flip(src, dst, len);
}

MoxStatus MOX_CALL moxsFlip_32fc(const Mox32fc* src, Mox32fc* dst, int len) {
  return flip(src, dst, len);
}

MoxStatus MOX_CALL moxsFlip_64fc(const Mox64fc* src, Mox64fc* dst, int len) {
  return flip(src, dst, len);
}

MoxStatus MOX_CALL moxsFlip_8u_I(Mox8u* srcDst, int len) { return flipInPlace(srcDst, len); }

MoxStatus MOX_CALL moxsFlip_16u_I(Mox16u* srcDst, int len) { return flipInPlace(srcDst, len); }

MoxStatus MOX_CALL moxsFlip_32f_I(Mox32f* srcDst, int len) { return flipInPlace(srcDst, len); }

MoxStatus MOX_CALL moxsFlip_64f_I(Mox64f* srcDst, int len) { return flipInPlace(srcDst, len); }

MoxStatus MOX_CALL moxsFlip_32fc_I(Mox32fc* srcDst, int len) { return flipInPlace(srcDst, len); }

MoxStatus MOX_CALL moxsFlip_64fc_I(Mox64fc* srcDst, int len) { return flipInPlace(srcDst, len); }
