/** Small filters: median, Goertz, pre-emphasis, windowed sums, linear and power updates and FM
 *  demodulation. */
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

/* ---- Goertz -------------------------------------------------------------------------------- */

/** The spectrum at the relative frequency f, 0 <= f < 1 (a NaN f is not refused).
 *
 *  16s, 16sc, 32f and 32fc compute X(f) = sum of x[n] e^(-j 2 pi f n) in single precision, in
 *  four first-order recursions over every fourth sample taken backward from the end (two for each
 *  frequency in the Two forms), from cos and sin of 2 pi f in double with the rotations of 2, 3 and
 *  4 times the angle rounded to float once. The real forms give their samples the imaginary part
 *  1e-7 (32f: every sample but x[0] of an odd length; 16s: all but the len mod 4 leading ones),
 *  which adds j 1e-7 times a sum of those rotations to the result.
 *
 *  64f and 64fc run the second-order recursion in double and return e^(j 2 pi f len) X(f), the
 *  sum of x[n] e^(j 2 pi f (len - n)); for f = k / len both give bin k of the DFT.
 *
 *  16-bit results: each part times 2^-scaleFactor (scaleFactor clamped to -127..126) in float,
 *  clamped to [-32768, 32767] (NaN gives 32767) and rounded to nearest, ties to even, whatever
 *  the caller's rounding mode. Q15 frequencies are rFreqQ15 * 2^-15. The Two forms write pVal[0]
 *  for rFreq[0] and pVal[1] for rFreq[1].
 *
 *  Errors, in order: Q15 only, a negative rFreqQ15 gives moxStatusBadRelFreq (the Two form first
 *  tests rFreqQ15 for null); then moxStatusNullPointer, moxStatusBadLength, and
 *  moxStatusBadRelFreq for a frequency outside [0, 1), the first tested before the second. */
MOX_API MoxStatus MOX_CALL moxsGoertz_32f(const Mox32f* pSrc, int len, Mox32fc* pVal, Mox32f rFreq);
MOX_API MoxStatus MOX_CALL moxsGoertz_32fc(const Mox32fc* pSrc, int len, Mox32fc* pVal,
                                           Mox32f rFreq);
MOX_API MoxStatus MOX_CALL moxsGoertz_64f(const Mox64f* pSrc, int len, Mox64fc* pVal, Mox64f rFreq);
MOX_API MoxStatus MOX_CALL moxsGoertz_64fc(const Mox64fc* pSrc, int len, Mox64fc* pVal,
                                           Mox64f rFreq);
MOX_API MoxStatus MOX_CALL moxsGoertz_16s_Sfs(const Mox16s* pSrc, int len, Mox16sc* pVal,
                                              Mox32f rFreq, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsGoertz_16sc_Sfs(const Mox16sc* pSrc, int len, Mox16sc* pVal,
                                               Mox32f rFreq, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsGoertzQ15_16sc_Sfs(const Mox16sc* pSrc, int len, Mox16sc* pVal,
                                                  Mox16s rFreqQ15, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsGoertzTwo_32f(const Mox32f* pSrc, int len, Mox32fc pVal[2],
                                             const Mox32f rFreq[2]);
MOX_API MoxStatus MOX_CALL moxsGoertzTwo_32fc(const Mox32fc* pSrc, int len, Mox32fc pVal[2],
                                              const Mox32f rFreq[2]);
MOX_API MoxStatus MOX_CALL moxsGoertzTwo_64f(const Mox64f* pSrc, int len, Mox64fc pVal[2],
                                             const Mox64f rFreq[2]);
MOX_API MoxStatus MOX_CALL moxsGoertzTwo_64fc(const Mox64fc* pSrc, int len, Mox64fc pVal[2],
                                              const Mox64f rFreq[2]);
MOX_API MoxStatus MOX_CALL moxsGoertzTwo_16sc_Sfs(const Mox16sc* pSrc, int len, Mox16sc pVal[2],
                                                  const Mox32f rFreq[2], int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsGoertzTwoQ15_16sc_Sfs(const Mox16sc* pSrc, int len, Mox16sc pVal[2],
                                                     const Mox16s rFreqQ15[2], int scaleFactor);

/* ---- Pre-emphasis and windowed sums -------------------------------------------------------- */

/** In place, y[n] = x[n] - val x[n - 1] with x[-1] = 0 and x the samples before the call, in
 *  float: the product rounded, then the difference. 16s: the result clamped to [-32768, 32767]
 *  and rounded with the current rounding mode. */
MOX_API MoxStatus MOX_CALL moxsPreemphasize_32f(Mox32f* pSrcDst, int len, Mox32f val);
MOX_API MoxStatus MOX_CALL moxsPreemphasize_16s(Mox16s* pSrcDst, int len, Mox32f val);

/** pDst[n] = pSrc[n] + ... + pSrc[n + maskSize - 1] in float; pSrc holds len + maskSize - 1
 *  samples. The first window is summed in float lanes (8u: 32 lanes, then 8; 16s: 16 lanes from
 *  16 samples on, then 8), each later output is the one before plus the exact integer change
 *  pSrc[n + maskSize] - pSrc[n]; sums are exact while they stay below 2^24. maskSize below 1 gives
 *  moxStatusBadMaskLength, after the null and length checks. */
MOX_API MoxStatus MOX_CALL moxsSumWindow_8u32f(const Mox8u* pSrc, Mox32f* pDst, int len,
                                               int maskSize);
MOX_API MoxStatus MOX_CALL moxsSumWindow_16s32f(const Mox16s* pSrc, Mox32f* pDst, int len,
                                                int maskSize);

/* ---- Linear and power updates -------------------------------------------------------------- */

/** y = alpha y + (1 - alpha) v[n] for n = 0 .. len - 1, y read from *pSrcDst and the final y
 *  written back; alpha is an integer weight, so every |alpha| above 1 diverges. Linear:
 *  v[n] = pSrc[n] >> srcShift, srcShift clamped to 0..15; power: v[n] = (pSrc[n]^2) >> srcShift,
 *  srcShift clamped to 0..31 (the shifts are arithmetic).
 *
 *  Every hint but moxHintFast gives the exact integer recursion, saturated to 32 bits at the end.
 *  moxHintFast (linear: only for -6 <= alpha <= 8) works in float: y starts as the nearest float,
 *  blocks of eight terms are added as y alpha^8 plus the terms weighted by powers of alpha, and
 *  the result is clamped to [-2147483648, 2147483520] (NaN gives the upper bound) and rounded with
 *  the current rounding mode. */
MOX_API MoxStatus MOX_CALL moxsUpdateLinear_16s32s_I(const Mox16s* pSrc, int len, Mox32s* pSrcDst,
                                                     int srcShift, Mox16s alpha, MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsUpdatePower_16s32s_I(const Mox16s* pSrc, int len, Mox32s* pSrcDst,
                                                    int srcShift, Mox16s alpha, MoxHint hint);

/* ---- FM demodulation ----------------------------------------------------------------------- */

/** pDst[n] = the phase of x[n] conj(x[n - 1]) in [-pi, pi] times 32768 / pi, x[n] =
 *  (pSrcRe[n], pSrcIm[n]) and x[-1] = *pDlyPoint, which then receives x[len - 1]. The products
 *  are exact (the one sum of 2^31 becomes 2^31 - 1, and -x.im saturates to 32767), the angle comes
 *  from a rational arctangent in float, and the result is rounded with the current rounding mode
 *  and saturated (a half turn gives 32767). Consecutive calls equal one call on the whole signal.
 *  Errors: moxStatusNullPointer for any pointer, then moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsDemodulateFM_CToR_16s(const Mox16s* pSrcRe, const Mox16s* pSrcIm,
                                                     Mox16s* pDst, int len, Mox16sc* pDlyPoint);

#endif
