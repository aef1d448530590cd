/*
 * Exports for AND, OR, XOR and NOT over unsigned 8, 16 and 32-bit elements. Each one forwards to
 * withConstant or withVector, with the operation as template argument and the element width taken
 * from the pointer types. Nothing is checked or computed here: the status of the template is
 * returned as it comes. The in-place forms, ending in _I, have no code path of their own but pass
 * the same pointer as source and destination, so both templates must keep working when dst equals
 * a source. NOT is expressed as XOR with a constant.
 */
#include "mox/logic.h"

#include "vector/basics/bitwise.h"

using namespace mox;

// ANDing with a constant keeps the bits that are set in val and clears the others: 0xF0 with 0x3C
// gives 0x30.
MoxStatus MOX_CALL moxsAndC_8u(const Mox8u* src, Mox8u val, Mox8u* dst, int len) {
  return withConstant<And>(src, val, dst, len);
}

// The export takes val first, but withConstant takes the source first, so the arguments change
// places here.
MoxStatus MOX_CALL moxsAndC_8u_I(Mox8u val, Mox8u* srcDst, int len) {
  return withConstant<And>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsAnd_8u(const Mox8u* src1, const Mox8u* src2, Mox8u* dst, int len) {
  return withVector<And>(src1, src2, dst, len);
}

// srcDst goes in as the second operand and as the destination. AND, OR and XOR are commutative, so
// which operand comes first doesn't affect the result.
MoxStatus MOX_CALL moxsAnd_8u_I(const Mox8u* src, Mox8u* srcDst, int len) {
  return withVector<And>(src, srcDst, srcDst, len);
}

// A mask can pick out part of an element: 0x1234 with 0x00FF leaves 0x0034. The mask is applied to
// the 16-bit value, not to bytes in memory order.
MoxStatus MOX_CALL moxsAndC_16u(const Mox16u* src, Mox16u val, Mox16u* dst, int len) {
  return withConstant<And>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsAndC_16u_I(Mox16u val, Mox16u* srcDst, int len) {
  return withConstant<And>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsAnd_16u(const Mox16u* src1, const Mox16u* src2, Mox16u* dst, int len) {
  return withVector<And>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsAnd_16u_I(const Mox16u* src, Mox16u* srcDst, int len) {
  return withVector<And>(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsAndC_32u(const Mox32u* src, Mox32u val, Mox32u* dst, int len) {
  return withConstant<And>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsAndC_32u_I(Mox32u val, Mox32u* srcDst, int len) {
  return withConstant<And>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsAnd_32u(const Mox32u* src1, const Mox32u* src2, Mox32u* dst, int len) {
  return withVector<And>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsAnd_32u_I(const Mox32u* src, Mox32u* srcDst, int len) {
  return withVector<And>(src, srcDst, srcDst, len);
}

// ORing with a constant sets the bits that are set in val and leaves the others as they were: 0x50
// with 0x0F gives 0x5F. A val of 0 changes nothing.
MoxStatus MOX_CALL moxsOrC_8u(const Mox8u* src, Mox8u val, Mox8u* dst, int len) {
  return withConstant<Or>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsOrC_8u_I(Mox8u val, Mox8u* srcDst, int len) {
  return withConstant<Or>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsOr_8u(const Mox8u* src1, const Mox8u* src2, Mox8u* dst, int len) {
  return withVector<Or>(src1, src2, dst, len);
}

// Bits accumulate in srcDst: a bit once set there stays set, whatever src holds.
MoxStatus MOX_CALL moxsOr_8u_I(const Mox8u* src, Mox8u* srcDst, int len) {
  return withVector<Or>(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsOrC_16u(const Mox16u* src, Mox16u val, Mox16u* dst, int len) {
  return withConstant<Or>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsOrC_16u_I(Mox16u val, Mox16u* srcDst, int len) {
  return withConstant<Or>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsOr_16u(const Mox16u* src1, const Mox16u* src2, Mox16u* dst, int len) {
  return withVector<Or>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsOr_16u_I(const Mox16u* src, Mox16u* srcDst, int len) {
  return withVector<Or>(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsOrC_32u(const Mox32u* src, Mox32u val, Mox32u* dst, int len) {
  return withConstant<Or>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsOrC_32u_I(Mox32u val, Mox32u* srcDst, int len) {
  return withConstant<Or>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsOr_32u(const Mox32u* src1, const Mox32u* src2, Mox32u* dst, int len) {
  return withVector<Or>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsOr_32u_I(const Mox32u* src, Mox32u* srcDst, int len) {
  return withVector<Or>(src, srcDst, srcDst, len);
}

// XORing with a constant flips the bits that are set in val: 0xF0 with 0x3C gives 0xCC. A second
// pass with the same val restores the input.
MoxStatus MOX_CALL moxsXorC_8u(const Mox8u* src, Mox8u val, Mox8u* dst, int len) {
  return withConstant<Xor>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsXorC_8u_I(Mox8u val, Mox8u* srcDst, int len) {
  return withConstant<Xor>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsXor_8u(const Mox8u* src1, const Mox8u* src2, Mox8u* dst, int len) {
  return withVector<Xor>(src1, src2, dst, len);
}

// If src is the same array as srcDst, each element is combined with itself and becomes 0.
MoxStatus MOX_CALL moxsXor_8u_I(const Mox8u* src, Mox8u* srcDst, int len) {
  return withVector<Xor>(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsXorC_16u(const Mox16u* src, Mox16u val, Mox16u* dst, int len) {
  return withConstant<Xor>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsXorC_16u_I(Mox16u val, Mox16u* srcDst, int len) {
  return withConstant<Xor>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsXor_16u(const Mox16u* src1, const Mox16u* src2, Mox16u* dst, int len) {
  return withVector<Xor>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsXor_16u_I(const Mox16u* src, Mox16u* srcDst, int len) {
  return withVector<Xor>(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsXorC_32u(const Mox32u* src, Mox32u val, Mox32u* dst, int len) {
  return withConstant<Xor>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsXorC_32u_I(Mox32u val, Mox32u* srcDst, int len) {
  return withConstant<Xor>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsXor_32u(const Mox32u* src1, const Mox32u* src2, Mox32u* dst, int len) {
  return withVector<Xor>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsXor_32u_I(const Mox32u* src, Mox32u* srcDst, int len) {
  return withVector<Xor>(src, srcDst, srcDst, len);
}

// The highest value of an unsigned type has all its bits set, so XOR with it flips every bit: 0x5A
// with 0xFF gives 0xA5.
MoxStatus MOX_CALL moxsNot_8u(const Mox8u* src, Mox8u* dst, int len) {
  return withConstant<Xor>(src, highestOf<Mox8u>, dst, len);
}

MoxStatus MOX_CALL moxsNot_8u_I(Mox8u* srcDst, int len) {
  return withConstant<Xor>(srcDst, highestOf<Mox8u>, srcDst, len);
}

// The constant must match the element width: 0x00FF would flip only the low byte of a 16-bit
// element.
MoxStatus MOX_CALL moxsNot_16u(const Mox16u* src, Mox16u* dst, int len) {
  return withConstant<Xor>(src, highestOf<Mox16u>, dst, len);
}

MoxStatus MOX_CALL moxsNot_16u_I(Mox16u* srcDst, int len) {
  return withConstant<Xor>(srcDst, highestOf<Mox16u>, srcDst, len);
}

MoxStatus MOX_CALL moxsNot_32u(const Mox32u* src, Mox32u* dst, int len) {
  return withConstant<Xor>(src, highestOf<Mox32u>, dst, len);
}

// Applying this twice gives back the original array, as each bit is flipped two times.
MoxStatus MOX_CALL moxsNot_32u_I(Mox32u* srcDst, int len) {
  return withConstant<Xor>(srcDst, highestOf<Mox32u>, srcDst, len);
}
