/** Bitwise logic and shifts of integer vectors.
 *
 *  dst may be the same array as a source. Statuses: moxStatusNullPointer, then moxStatusBadLength,
 *  then for the shifts moxStatusNegativeShift for a count below 0. */
#ifndef MOX_LOGIC_H
#define MOX_LOGIC_H

#include "mox/status.h"
#include "mox/types.h"

/** dst[i] = src[i] & val, the AND of each bit with a constant. */
MOX_API MoxStatus MOX_CALL moxsAndC_8u(const Mox8u* src, Mox8u val, Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsAndC_16u(const Mox16u* src, Mox16u val, Mox16u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsAndC_32u(const Mox32u* src, Mox32u val, Mox32u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsAndC_8u_I(Mox8u val, Mox8u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAndC_16u_I(Mox16u val, Mox16u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAndC_32u_I(Mox32u val, Mox32u* srcDst, int len);

/** dst[i] = src1[i] & src2[i]; in place, srcDst[i] = srcDst[i] & src[i]. */
MOX_API MoxStatus MOX_CALL moxsAnd_8u(const Mox8u* src1, const Mox8u* src2, Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsAnd_16u(const Mox16u* src1, const Mox16u* src2, Mox16u* dst,
                                       int len);
MOX_API MoxStatus MOX_CALL moxsAnd_32u(const Mox32u* src1, const Mox32u* src2, Mox32u* dst,
                                       int len);
MOX_API MoxStatus MOX_CALL moxsAnd_8u_I(const Mox8u* src, Mox8u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAnd_16u_I(const Mox16u* src, Mox16u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAnd_32u_I(const Mox32u* src, Mox32u* srcDst, int len);

/** dst[i] = src[i] | val, the inclusive OR of each bit with a constant. */
MOX_API MoxStatus MOX_CALL moxsOrC_8u(const Mox8u* src, Mox8u val, Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsOrC_16u(const Mox16u* src, Mox16u val, Mox16u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsOrC_32u(const Mox32u* src, Mox32u val, Mox32u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsOrC_8u_I(Mox8u val, Mox8u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsOrC_16u_I(Mox16u val, Mox16u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsOrC_32u_I(Mox32u val, Mox32u* srcDst, int len);

/** dst[i] = src1[i] | src2[i]; in place, srcDst[i] = srcDst[i] | src[i]. */
MOX_API MoxStatus MOX_CALL moxsOr_8u(const Mox8u* src1, const Mox8u* src2, Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsOr_16u(const Mox16u* src1, const Mox16u* src2, Mox16u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsOr_32u(const Mox32u* src1, const Mox32u* src2, Mox32u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsOr_8u_I(const Mox8u* src, Mox8u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsOr_16u_I(const Mox16u* src, Mox16u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsOr_32u_I(const Mox32u* src, Mox32u* srcDst, int len);

/** dst[i] = src[i] ^ val, the exclusive OR of each bit with a constant. */
MOX_API MoxStatus MOX_CALL moxsXorC_8u(const Mox8u* src, Mox8u val, Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsXorC_16u(const Mox16u* src, Mox16u val, Mox16u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsXorC_32u(const Mox32u* src, Mox32u val, Mox32u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsXorC_8u_I(Mox8u val, Mox8u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsXorC_16u_I(Mox16u val, Mox16u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsXorC_32u_I(Mox32u val, Mox32u* srcDst, int len);

/** dst[i] = src1[i] ^ src2[i]; in place, srcDst[i] = srcDst[i] ^ src[i]. */
MOX_API MoxStatus MOX_CALL moxsXor_8u(const Mox8u* src1, const Mox8u* src2, Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsXor_16u(const Mox16u* src1, const Mox16u* src2, Mox16u* dst,
                                       int len);
MOX_API MoxStatus MOX_CALL moxsXor_32u(const Mox32u* src1, const Mox32u* src2, Mox32u* dst,
                                       int len);
MOX_API MoxStatus MOX_CALL moxsXor_8u_I(const Mox8u* src, Mox8u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsXor_16u_I(const Mox16u* src, Mox16u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsXor_32u_I(const Mox32u* src, Mox32u* srcDst, int len);

/** dst[i] = ~src[i]: every bit inverted. */
MOX_API MoxStatus MOX_CALL moxsNot_8u(const Mox8u* src, Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsNot_16u(const Mox16u* src, Mox16u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsNot_32u(const Mox32u* src, Mox32u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsNot_8u_I(Mox8u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsNot_16u_I(Mox16u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsNot_32u_I(Mox32u* srcDst, int len);

/** dst[i] = src[i] << val, modulo 2^width: zeros come in, and a signed element may change sign.
 *  A count at or above the width gives 0. */
MOX_API MoxStatus MOX_CALL moxsLShiftC_8u(const Mox8u* src, int val, Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsLShiftC_16u(const Mox16u* src, int val, Mox16u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsLShiftC_16s(const Mox16s* src, int val, Mox16s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsLShiftC_32s(const Mox32s* src, int val, Mox32s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsLShiftC_8u_I(int val, Mox8u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsLShiftC_16u_I(int val, Mox16u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsLShiftC_16s_I(int val, Mox16s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsLShiftC_32s_I(int val, Mox32s* srcDst, int len);

/** dst[i] = src[i] >> val: zeros come in for unsigned types, copies of the sign bit for signed
 *  ones. A count at or above the width gives 0, or for signed types -1 where src[i] is negative. */
MOX_API MoxStatus MOX_CALL moxsRShiftC_8u(const Mox8u* src, int val, Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsRShiftC_16u(const Mox16u* src, int val, Mox16u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsRShiftC_16s(const Mox16s* src, int val, Mox16s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsRShiftC_32s(const Mox32s* src, int val, Mox32s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsRShiftC_8u_I(int val, Mox8u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsRShiftC_16u_I(int val, Mox16u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsRShiftC_16s_I(int val, Mox16s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsRShiftC_32s_I(int val, Mox32s* srcDst, int len);

#endif
