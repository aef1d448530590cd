/*
 * Exports that shift each element by one common count. Most forward straight to withConstant with
 * ShiftLeft or ShiftRight and the element type of the pointers; the left shifts of 16s reuse the
 * 16u exports. The count is an int whatever the element type, and it is passed on here without a
 * range check.
 */
#include "mox/logic.h"

#include "vector/basics/bitwise.h"

using namespace mox;

MoxStatus MOX_CALL moxsLShiftC_8u(const Mox8u* src, int val, Mox8u* dst, int len) {
  return withConstant<ShiftLeft>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsLShiftC_8u_I(int val, Mox8u* srcDst, int len) {
  return withConstant<ShiftLeft>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsLShiftC_16u(const Mox16u* src, int val, Mox16u* dst, int len) {
  return withConstant<ShiftLeft>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsLShiftC_16u_I(int val, Mox16u* srcDst, int len) {
  return withConstant<ShiftLeft>(srcDst, val, srcDst, len);
}

// The same bits as for 16u.
MoxStatus MOX_CALL moxsLShiftC_16s(const Mox16s* src, int val, Mox16s* dst, int len) {
  // A left shift fills with zeros from below, so the sign plays no part: 0x4001 by 1 gives 0x8002,
  // which is 16385 becoming -32766. C++ lets a signed integer be accessed through its unsigned
  // counterpart, so the casts don't break aliasing rules.
  return moxsLShiftC_16u(reinterpret_cast<const Mox16u*>(src), val, reinterpret_cast<Mox16u*>(dst),
                         len);
}

MoxStatus MOX_CALL moxsLShiftC_16s_I(int val, Mox16s* srcDst, int len) {
  return moxsLShiftC_16u_I(val, reinterpret_cast<Mox16u*>(srcDst), len);
}

MoxStatus MOX_CALL moxsLShiftC_32s(const Mox32s* src, int val, Mox32s* dst, int len) {
  return withConstant<ShiftLeft>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsLShiftC_32s_I(int val, Mox32s* srcDst, int len) {
  return withConstant<ShiftLeft>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsRShiftC_8u(const Mox8u* src, int val, Mox8u* dst, int len) {
  return withConstant<ShiftRight>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsRShiftC_8u_I(int val, Mox8u* srcDst, int len) {
  return withConstant<ShiftRight>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsRShiftC_16u(const Mox16u* src, int val, Mox16u* dst, int len) {
  return withConstant<ShiftRight>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsRShiftC_16u_I(int val, Mox16u* srcDst, int len) {
  return withConstant<ShiftRight>(srcDst, val, srcDst, len);
}

// Right shifts can't borrow the 16u form, because the sign matters: the bits 0xFFF8 are -8 as 16s,
// and half of that is 0xFFFC, but as 16u they halve to 0x7FFC.
MoxStatus MOX_CALL moxsRShiftC_16s(const Mox16s* src, int val, Mox16s* dst, int len) {
  return withConstant<ShiftRight>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsRShiftC_16s_I(int val, Mox16s* srcDst, int len) {
  return withConstant<ShiftRight>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsRShiftC_32s(const Mox32s* src, int val, Mox32s* dst, int len) {
  return withConstant<ShiftRight>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsRShiftC_32s_I(int val, Mox32s* srcDst, int len) {
  return withConstant<ShiftRight>(srcDst, val, srcDst, len);
}
