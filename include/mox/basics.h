/** Copying and filling vectors, reversing byte orders and copying bit strings.
 *
 *  These functions look at bytes only: every type of a size behaves alike, and floating-point
 *  values, NaN payloads and negative zeros included, are moved bit for bit. Vectors of any length
 *  that fits an int are handled whole, on both targets. */
#ifndef MOX_BASICS_H
#define MOX_BASICS_H

#include "mox/status.h"
#include "mox/types.h"

/** dst[i] = src[i]. The arrays must not overlap, but src may be dst. */
MOX_API MoxStatus MOX_CALL moxsCopy_8u(const Mox8u* src, Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsCopy_16s(const Mox16s* src, Mox16s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsCopy_16sc(const Mox16sc* src, Mox16sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsCopy_32f(const Mox32f* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsCopy_32s(const Mox32s* src, Mox32s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsCopy_32fc(const Mox32fc* src, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsCopy_32sc(const Mox32sc* src, Mox32sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsCopy_64f(const Mox64f* src, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsCopy_64s(const Mox64s* src, Mox64s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsCopy_64fc(const Mox64fc* src, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsCopy_64sc(const Mox64sc* src, Mox64sc* dst, int len);

/** dst[i] = src[i], as if src were first copied apart: the arrays may overlap in any way. */
MOX_API MoxStatus MOX_CALL moxsMove_8u(const Mox8u* src, Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMove_16s(const Mox16s* src, Mox16s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMove_16sc(const Mox16sc* src, Mox16sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMove_32f(const Mox32f* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMove_32s(const Mox32s* src, Mox32s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMove_32fc(const Mox32fc* src, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMove_32sc(const Mox32sc* src, Mox32sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMove_64f(const Mox64f* src, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMove_64s(const Mox64s* src, Mox64s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMove_64fc(const Mox64fc* src, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMove_64sc(const Mox64sc* src, Mox64sc* dst, int len);

/** dst[i] = val, stored bit for bit; a complex value as re, then im.
 *  Fills larger than the largest cache bypass it, with the same result. */
MOX_API MoxStatus MOX_CALL moxsSet_8u(Mox8u val, Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSet_16s(Mox16s val, Mox16s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSet_16sc(Mox16sc val, Mox16sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSet_32f(Mox32f val, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSet_32s(Mox32s val, Mox32s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSet_32fc(Mox32fc val, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSet_32sc(Mox32sc val, Mox32sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSet_64f(Mox64f val, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSet_64s(Mox64s val, Mox64s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSet_64fc(Mox64fc val, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSet_64sc(Mox64sc val, Mox64sc* dst, int len);

/** dst[i] = 0: all bits clear, so +0.0 for floating-point types. */
MOX_API MoxStatus MOX_CALL moxsZero_8u(Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsZero_16s(Mox16s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsZero_16sc(Mox16sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsZero_32f(Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsZero_32s(Mox32s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsZero_32fc(Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsZero_32sc(Mox32sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsZero_64f(Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsZero_64s(Mox64s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsZero_64fc(Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsZero_64sc(Mox64sc* dst, int len);

/** dst[i] = src[i] with the order of its bytes reversed. The 24u forms take len elements of three
 *  bytes, least significant first, and exchange the first and the third. The out-of-place forms
 *  need arrays that do not overlap. */
MOX_API MoxStatus MOX_CALL moxsSwapBytes_16u(const Mox16u* src, Mox16u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSwapBytes_24u(const Mox8u* src, Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSwapBytes_32u(const Mox32u* src, Mox32u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSwapBytes_64u(const Mox64u* src, Mox64u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSwapBytes_16u_I(Mox16u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSwapBytes_24u_I(Mox8u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSwapBytes_32u_I(Mox32u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSwapBytes_64u_I(Mox64u* srcDst, int len);

/** Bit strings are arrays of bytes, and bit k of a string lies in byte k / 8: at mask 0x80 >> k % 8
 *  in the most-significant-first order, at mask 1 << k % 8 in the least-significant-first one.
 *  A bit offset counts modulo 8 only: the run always starts in the byte that the pointer addresses.
 *
 *  Bits d to d + len - 1 of dst receive bits s to s + len - 1 of src, where s and d are the two
 *  offsets modulo 8; every other bit of dst keeps its value, and only bytes that hold bits of the
 *  runs are read or written. The strings must not overlap.
 *  moxsCopy_1u and moxsCopyLE_1u number bits from the most significant, moxsCopyBE_1u from the
 *  least significant.
 *  Errors: moxStatusNullPointer, then moxStatusBadLength for len below 1 or a negative offset. */
MOX_API MoxStatus MOX_CALL moxsCopy_1u(const Mox8u* src, int srcBitOffset, Mox8u* dst,
                                       int dstBitOffset, int len);
MOX_API MoxStatus MOX_CALL moxsCopyLE_1u(const Mox8u* src, int srcBitOffset, Mox8u* dst,
                                         int dstBitOffset, int len);
MOX_API MoxStatus MOX_CALL moxsCopyBE_1u(const Mox8u* src, int srcBitOffset, Mox8u* dst,
                                         int dstBitOffset, int len);

/** Packs the low srcBitsLen[i] bits of each src[i], for i from 0 to srcLen - 1, into the bit
 *  string at dst, most significant first, from bit dstBitOffset modulo 8 of dst[0]. The bits of dst
 *  before the run and after it in its last byte keep their values, and bytes past the run are not
 *  touched. *dstLenBits receives the number of bits packed.
 *  A width above 32 counts as 32 and a negative one as 0; the status is then
 *  moxStatusWarnBitWidthClamped, after the work. Errors: moxStatusNullPointer (src, srcBitsLen,
 * dst, dstLenBits), then moxStatusBadLength for srcLen below 1 or a negative dstBitOffset. */
MOX_API MoxStatus MOX_CALL moxsPackBits_32u8u(const Mox32u* src, const int* srcBitsLen, int srcLen,
                                              Mox8u* dst, int dstBitOffset, int* dstLenBits);

#endif
