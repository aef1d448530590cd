/** Wavelet transforms.
 *
 *  The Haar transforms split a block of len samples into (len + 1) / 2 low and len / 2 high
 *  values, one level, and rebuild it from them. They keep no state: each call is complete.
 *  Pair k is (x[2k], x[2k+1]); for odd len the last low value is the lone last sample. The arrays
 *  must not overlap. Errors: moxStatusNullPointer for any null array, then moxStatusBadLength for
 *  len below 1; then nothing is written. Integer results saturate silently. */
#ifndef MOX_WAVELET_H
#define MOX_WAVELET_H

#include "mox/status.h"
#include "mox/types.h"

/** Floating point: high[k] = (x[2k+1] - x[2k]) * 0.5 and low[k] = x[2k] + high[k], each rounded
 *  to the element type. The pair's sum is never formed, so it cannot overflow.
 *
 *  Integers: low[k] = (x[2k] + x[2k+1]) / 2 and high[k] = (x[2k+1] - x[2k]) / 2, exact, times
 *  2^-scaleFactor for the _Sfs forms, ties to even, saturated. The lone last sample of an odd len
 *  is copied, or for the _Sfs forms scaled by 2^-scaleFactor in the same way. Every scaleFactor is
 *  valid, and 0 gives the plain form. */
MOX_API MoxStatus MOX_CALL moxsWTHaarFwd_8s(const Mox8s* src, int len, Mox8s* dstLow,
                                            Mox8s* dstHigh);
MOX_API MoxStatus MOX_CALL moxsWTHaarFwd_16s(const Mox16s* src, int len, Mox16s* dstLow,
                                             Mox16s* dstHigh);
MOX_API MoxStatus MOX_CALL moxsWTHaarFwd_32s(const Mox32s* src, int len, Mox32s* dstLow,
                                             Mox32s* dstHigh);
MOX_API MoxStatus MOX_CALL moxsWTHaarFwd_64s(const Mox64s* src, int len, Mox64s* dstLow,
                                             Mox64s* dstHigh);
MOX_API MoxStatus MOX_CALL moxsWTHaarFwd_32f(const Mox32f* src, int len, Mox32f* dstLow,
                                             Mox32f* dstHigh);
MOX_API MoxStatus MOX_CALL moxsWTHaarFwd_64f(const Mox64f* src, int len, Mox64f* dstLow,
                                             Mox64f* dstHigh);
MOX_API MoxStatus MOX_CALL moxsWTHaarFwd_8s_Sfs(const Mox8s* src, int len, Mox8s* dstLow,
                                                Mox8s* dstHigh, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsWTHaarFwd_16s_Sfs(const Mox16s* src, int len, Mox16s* dstLow,
                                                 Mox16s* dstHigh, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsWTHaarFwd_32s_Sfs(const Mox32s* src, int len, Mox32s* dstLow,
                                                 Mox32s* dstHigh, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsWTHaarFwd_64s_Sfs(const Mox64s* src, int len, Mox64s* dstLow,
                                                 Mox64s* dstHigh, int scaleFactor);

/** dst[2k] = low[k] - high[k] and dst[2k+1] = low[k] + high[k]; for odd len the last sample is
 *  the last low value, and srcHigh is not read for len 1. Floating point: each rounded once.
 *  Integers: exact, times 2^-scaleFactor for the _Sfs forms, ties to even, saturated. */
MOX_API MoxStatus MOX_CALL moxsWTHaarInv_8s(const Mox8s* srcLow, const Mox8s* srcHigh, Mox8s* dst,
                                            int len);
MOX_API MoxStatus MOX_CALL moxsWTHaarInv_16s(const Mox16s* srcLow, const Mox16s* srcHigh,
                                             Mox16s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWTHaarInv_32s(const Mox32s* srcLow, const Mox32s* srcHigh,
                                             Mox32s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWTHaarInv_64s(const Mox64s* srcLow, const Mox64s* srcHigh,
                                             Mox64s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWTHaarInv_32f(const Mox32f* srcLow, const Mox32f* srcHigh,
                                             Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWTHaarInv_64f(const Mox64f* srcLow, const Mox64f* srcHigh,
                                             Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWTHaarInv_8s_Sfs(const Mox8s* srcLow, const Mox8s* srcHigh,
                                                Mox8s* dst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsWTHaarInv_16s_Sfs(const Mox16s* srcLow, const Mox16s* srcHigh,
                                                 Mox16s* dst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsWTHaarInv_32s_Sfs(const Mox32s* srcLow, const Mox32s* srcHigh,
                                                 Mox32s* dst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsWTHaarInv_64s_Sfs(const Mox64s* srcLow, const Mox64s* srcHigh,
                                                 Mox64s* dst, int len, int scaleFactor);

#endif
