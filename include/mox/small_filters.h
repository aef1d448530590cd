/** Small filters: median, Goertz, pre-emphasis, windowed sums, linear and power updates, FM
 *  demodulation and the Viterbi decoding steps. */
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
 *  Every hint but moxHintFast gives the exact integer recursion, saturated to 32 bits at the end:
 *  a y that leaves the 32-bit range and comes back (alpha -1) ends exact.
 *  moxHintFast (linear: only for -6 <= alpha <= 8) works in float: y starts as the nearest float,
 *  then from the first sample blocks of eight, four and two terms are added as y alpha^k plus the
 *  terms weighted by powers of alpha, and a last single term; the result is clamped to
 *  [-2147483648, 2147483520] (NaN gives the upper bound) and rounded with the current rounding
 *  mode. The result does not depend on where pSrc lies. */
MOX_API MoxStatus MOX_CALL moxsUpdateLinear_16s32s_I(const Mox16s* pSrc, int len, Mox32s* pSrcDst,
                                                     int srcShift, Mox16s alpha, MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsUpdatePower_16s32s_I(const Mox16s* pSrc, int len, Mox32s* pSrcDst,
                                                    int srcShift, Mox16s alpha, MoxHint hint);

/* ---- FM demodulation ----------------------------------------------------------------------- */

/** pDst[n] = the phase of x[n] conj(x[n - 1]) in [-pi, pi] times 32768 / pi, x[n] =
 *  (pSrcRe[n], pSrcIm[n]) and x[-1] = *pDlyPoint, which then receives x[len - 1]. The products
 *  are exact (the one sum of 2^31 becomes 2^31 - 1, and -x.im saturates to 32767), the angle comes
 *  from a rational arctangent in float, its two quotients formed with the processor's reciprocal
 *  estimate refined once, and the result is rounded with the current rounding mode
 *  and saturated (a half turn gives 32767). Consecutive calls equal one call on the whole signal.
 *  Errors: moxStatusNullPointer for any pointer, then moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsDemodulateFM_CToR_16s(const Mox16s* pSrcRe, const Mox16s* pSrcIm,
                                                     Mox16s* pDst, int len, Mox16sc* pDlyPoint);

/* ---- Viterbi decoding ---------------------------------------------------------------------- */

/** Building blocks of a soft-decision Viterbi decoder for four-dimensional trellis codes with 16,
 *  32 or 64 states, whose symbols are pairs of 2D points. Coordinates have 8 fractional bits; the
 *  constellation points lie on the odd multiples of 128. A coordinate difference d counts as
 *  d^2 >> 4, and a distance is the sum over both coordinates. Only null pointers are refused
 *  unless a function says otherwise; the caller supplies arrays of the stated sizes.
 *
 *  moxsGetVarPointDV_16sc: *dstRef = the lower-left constellation point (xr, yr) of the cell of
 *  *src, fx = src.re - xr and fy = src.im - yr. For each 2D subset label met, pointTable[label] =
 *  distance | candidate index << 16. labelTable holds 16 labels, entry 4 r + c for the grid
 *  position (c, r) = ((xr - 128) / 256 + 2, (yr - 128) / 256 + 2) mod 4, masked to 2 bits for 16
 *  states and 3 bits otherwise. Candidates 0 to 3 are the corners of the cell, (0, 0), (1, 0),
 *  (1, 1) and (0, 1) in steps of 256 from the reference; for 32 and 64 states the labels at
 *  (0, 2), (1, 2), (0, 3) and (1, 3) also receive the nearer of (0, 2) / (2, 0), (1, 2) / (-1, 0),
 *  (2, 1) / (0, -1) and (1, -1) / (-1, 1), indices 4 to 7 against 8 to 11, the latter on ties.
 *
 *  moxsBuildSymblTableDV4D_16sc: pointTables holds the 2D tables P (entries 0-7) and Q (8-15) of
 *  the two halves; each of the 8, 16 or 32 entries of subsetTable (16, 32, other numStates)
 *  becomes distance << 16 | index of Q[j'] << 8 | index of P[j] for the nearest candidate pair
 *  (j, j') of subset a = s XOR rotation, the first of equal ones, by the true sum of the two
 *  distances (its low 16 bits are stored). With j0(a) = a >> 2 and j1(a) = (a + j0(a)) AND 3
 *  the candidates are: 16 states (j0, j1) and ((j0 + 2) AND 3, (j1 + 2) AND 3); 64 states
 *  (j0, j1) and ((j0 + 4) AND 7, j1 + 4); 32 states, with a increased by 16 from s = 8 on and
 *  b = a XOR 8, the pairs of b and then those of a, each as in the 64-state case. A rotation
 *  under which a pair would read outside the 16 entries of pointTables (negative ones, and from
 *  32 for 16 states, 16 for 32 and 32 for other counts) gives moxStatusBadArgument, nothing
 *  written: a refusal kept on purpose where the arithmetic would read beyond the tables.
 *
 *  moxsCalcStatesDV_16sc: add-compare-select. For N = numStates states with B = 4, 8 or 16 branches
 *  (N = 16, 32, other), for each state i and branch k in order: next = nextState[B i + k], the
 *  candidate pathMetric[i] + distance of subsetTable[2k + (i AND 1)] replaces newMetric[next] only
 *  when strictly smaller, and then history[historyOffset + next] = its label | i << 16. 16 states
 *  add and compare in 16 bits (sums wrap); the others read the distance as signed and compare in
 *  32 bits. For 32 states the branches of states 0 to 3 go to fixed successors, which cover every
 *  state once, and set their metrics and history unconditionally. numStates below 1 does nothing.
 *
 *  moxsUpdatePathMetricsDV_16u: over n entries, 16 or 32 for those numStates and 64 for every
 *  other count (0 and negative ones too), *minMetric = the least newMetric m, *minState its first
 *  index, pathMetric[i] = newMetric[i] - m, and every newMetric becomes 65535 (for n = 16 before
 *  pathMetric is written, otherwise after). */
MOX_API MoxStatus MOX_CALL moxsGetVarPointDV_16sc(const Mox16sc* src, Mox16sc* dstRef,
                                                  Mox32u* pointTable, const Mox8u* labelTable,
                                                  int numStates);
MOX_API MoxStatus MOX_CALL moxsBuildSymblTableDV4D_16sc(const Mox32u* pointTables,
                                                        Mox32u* subsetTable, int numStates,
                                                        int rotation);
MOX_API MoxStatus MOX_CALL moxsCalcStatesDV_16sc(const Mox16u* pathMetric, const Mox8u* nextState,
                                                 Mox16u* newMetric, const Mox32u* subsetTable,
                                                 Mox32u* history, int numStates, int historyOffset);
MOX_API MoxStatus MOX_CALL moxsUpdatePathMetricsDV_16u(Mox16u* newMetric, Mox16u* minMetric,
                                                       Mox8u* minState, Mox16u* pathMetric,
                                                       int numStates);

#endif
