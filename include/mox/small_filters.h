/** Small filters: median. */
#ifndef MOX_SMALL_FILTERS_H
#define MOX_SMALL_FILTERS_H

#include "mox/status.h"
#include "mox/types.h"

/* ---- Median -------------------------------------------------------------------------------- */

/** dst[n] = the median of src[n - h] .. src[n + h], maskSize = 2h + 1, the vector continued by
 *  repeating its first and last sample (so dst[0] and dst[len - 1] equal the inputs). An even
 *  maskSize is reduced by one and the call returns moxStatusWarnEvenMaskReduced, except for 32s
 *  with maskSize 12 or more: there the window of n is src[n - h] .. src[n + h - 1], h = maskSize /
 * 2, and the result its upper median, status 0. Every output is one of the inputs, exact in every
 *  type. For 32f and 64f NaN sorts after every number; a window that holds NaN may give a NaN or
 *  a number near the middle, and either zero where zeros of both signs meet. dst may be src.
 *  Masks of 11 and more allocate a block of about 2 maskSize elements (at most 4 len + 16), and
 *  give moxStatusAllocFailed where it cannot be had; out of place, dst then holds the copy.
 *  Errors: moxStatusNullPointer, then moxStatusBadLength for len or maskSize below 1. */
MOX_API MoxStatus MOX_CALL moxsFilterMedian_8u(const Mox8u* src, Mox8u* dst, int len, int maskSize);
MOX_API MoxStatus MOX_CALL moxsFilterMedian_8u_I(Mox8u* srcDst, int len, int maskSize);
MOX_API MoxStatus MOX_CALL moxsFilterMedian_16s(const Mox16s* src, Mox16s* dst, int len,
                                                int maskSize);
MOX_API MoxStatus MOX_CALL moxsFilterMedian_16s_I(Mox16s* srcDst, int len, int maskSize);
MOX_API MoxStatus MOX_CALL moxsFilterMedian_32s(const Mox32s* src, Mox32s* dst, int len,
                                                int maskSize);
MOX_API MoxStatus MOX_CALL moxsFilterMedian_32s_I(Mox32s* srcDst, int len, int maskSize);
MOX_API MoxStatus MOX_CALL moxsFilterMedian_32f(const Mox32f* src, Mox32f* dst, int len,
                                                int maskSize);
MOX_API MoxStatus MOX_CALL moxsFilterMedian_32f_I(Mox32f* srcDst, int len, int maskSize);
MOX_API MoxStatus MOX_CALL moxsFilterMedian_64f(const Mox64f* src, Mox64f* dst, int len,
                                                int maskSize);
MOX_API MoxStatus MOX_CALL moxsFilterMedian_64f_I(Mox64f* srcDst, int len, int maskSize);

#endif
