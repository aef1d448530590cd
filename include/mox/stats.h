/** Statistics: sums, means, deviations, dot products and extrema of one vector or two.
 *
 *  Every function here keeps no state and allocates nothing. Result cells are written only when
 *  the status is moxStatusOk. Floating-point results follow the arithmetic of the stated
 *  precision: an infinity or NaN among the elements makes a sum infinite or NaN. The grouping of
 *  floating-point partial sums is fixed by the length alone, not by the addresses of the arrays,
 *  so equal data gives equal bits wherever it lies (floats that do not lie at a multiple of 4
 *  bytes take the double-precision path of the sums). */
#ifndef MOX_STATS_H
#define MOX_STATS_H

#include "mox/status.h"
#include "mox/types.h"

/* ---- Sums and means ---------------------------------------------------------------------- */

/** The exact sum S of the elements, times 2^-scaleFactor in double precision, clamped to the
 *  32-bit range and converted with the processor's current rounding mode (ties to even unless the
 *  caller changed it). The factor is 0 from scaleFactor 1023 on and infinite from -1024 down; a
 *  zero sum gives 0 at every factor. The 16-bit forms then saturate each part to 16 bits.
 *  Every scaleFactor is valid. */
MOX_API MoxStatus MOX_CALL moxsSum_16s32s_Sfs(const Mox16s* src, int len, Mox32s* sum,
                                              int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSum_16s_Sfs(const Mox16s* src, int len, Mox16s* sum,
                                           int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSum_16sc32sc_Sfs(const Mox16sc* src, int len, Mox32sc* sum,
                                                int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSum_16sc_Sfs(const Mox16sc* src, int len, Mox16sc* sum,
                                            int scaleFactor);

/** The exact 64-bit sum times 2^-scaleFactor, ties to even, saturated to 32 bits, all in integer
 *  arithmetic and independent of the rounding mode. */
MOX_API MoxStatus MOX_CALL moxsSum_32s_Sfs(const Mox32s* src, int len, Mox32s* sum,
                                           int scaleFactor);

/** Floating-point sums. moxHintFast adds the 32f forms in single precision, in blocks of 8192
 *  floats whose 32 partial sums are carried into double; every other hint, and a source that does
 *  not lie at a multiple of 4 bytes, widens each element to double (8 partial sums per part). The
 * double total is rounded to float. The 64f forms add in double precision, 16 partial sums (64fc: 8
 * per part). */
MOX_API MoxStatus MOX_CALL moxsSum_32f(const Mox32f* src, int len, Mox32f* sum, MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsSum_32fc(const Mox32fc* src, int len, Mox32fc* sum, MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsSum_64f(const Mox64f* src, int len, Mox64f* sum);
MOX_API MoxStatus MOX_CALL moxsSum_64fc(const Mox64fc* src, int len, Mox64fc* sum);

/** The exact sum times 2^-scaleFactor, divided by len, in double precision, converted with the
 *  current rounding mode. 16s: clamped to 16 bits first for scaleFactor <= 0. 16sc: converted to
 *  32 bits with saturation, then saturated to 16 bits. */
MOX_API MoxStatus MOX_CALL moxsMean_16s_Sfs(const Mox16s* src, int len, Mox16s* mean,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMean_16sc_Sfs(const Mox16sc* src, int len, Mox16sc* mean,
                                             int scaleFactor);

/** The exact sum divided by len and rounded to an integer, ties to even, on the magnitude. A
 *  positive scaleFactor then scales that integer, halves away from zero: {1, 1, 1, 0} at factor 1
 *  gives 1. A negative one scales the exact sum before the division while it fits 32 bits, and
 *  the rounded mean otherwise; the result saturates. */
MOX_API MoxStatus MOX_CALL moxsMean_32s_Sfs(const Mox32s* src, int len, Mox32s* mean,
                                            int scaleFactor);

/** The sum of the matching moxsSum_* form, divided by len (32f forms: in double, then rounded to
 *  float). moxsMean_64fc multiplies by the double 1.0 / len instead of dividing. */
MOX_API MoxStatus MOX_CALL moxsMean_32f(const Mox32f* src, int len, Mox32f* mean, MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsMean_32fc(const Mox32fc* src, int len, Mox32fc* mean, MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsMean_64f(const Mox64f* src, int len, Mox64f* mean);
MOX_API MoxStatus MOX_CALL moxsMean_64fc(const Mox64fc* src, int len, Mox64fc* mean);

/* ---- Standard deviations ----------------------------------------------------------------- */

/** The sample deviation sqrt((n Q - S^2) / (n (n - 1))), S and Q the sum of the elements and of
 *  their squares in one pass, n = len (at least 2, else moxStatusBadLength). A variance that
 *  rounding makes negative gives 0; a NaN variance (a NaN or infinite element, or overflow) gives
 *  NaN. The mean, where delivered, is S / n. Null pointers are tested in the order src, stdDev,
 *  mean.
 *  32f: moxHintFast adds in single precision within blocks of 8192, carried into double, where
 *  src lies at a multiple of 4 bytes; otherwise the sums are formed in double. moxsMeanStdDev_32f
 * adds in double for every hint. Results are rounded to float. 64f: double precision throughout. */
MOX_API MoxStatus MOX_CALL moxsStdDev_32f(const Mox32f* src, int len, Mox32f* stdDev, MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsStdDev_64f(const Mox64f* src, int len, Mox64f* stdDev);
MOX_API MoxStatus MOX_CALL moxsMeanStdDev_32f(const Mox32f* src, int len, Mox32f* mean,
                                              Mox32f* stdDev, MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsMeanStdDev_64f(const Mox64f* src, int len, Mox64f* mean,
                                              Mox64f* stdDev);

/** 16-bit data: S and Q are exact; the variance is formed in double and a negative one gives 0.
 *  The deviation times 2^-scaleFactor is converted with the current rounding mode, 2147483647
 *  for 2147483647.0 and more; the 16-bit forms store at most 32767. The mean is (S / n) times
 *  2^-scaleFactor, saturated and converted alike; a zero value is 0 at every factor. */
MOX_API MoxStatus MOX_CALL moxsStdDev_16s32s_Sfs(const Mox16s* src, int len, Mox32s* stdDev,
                                                 int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsStdDev_16s_Sfs(const Mox16s* src, int len, Mox16s* stdDev,
                                              int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMeanStdDev_16s32s_Sfs(const Mox16s* src, int len, Mox32s* mean,
                                                     Mox32s* stdDev, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMeanStdDev_16s_Sfs(const Mox16s* src, int len, Mox16s* mean,
                                                  Mox16s* stdDev, int scaleFactor);

/* ---- Dot products ------------------------------------------------------------------------ */

/** dp = sum of src1[n] * src2[n]. Complex operands are multiplied as they are, with no
 *  conjugation; a real src1 multiplies both parts of a complex src2. Errors: moxStatusNullPointer
 *  for any null pointer, then moxStatusBadLength for len below 1.
 *
 *  16-bit sources: the sums are exact 64-bit integers for every input and length. The 64s and
 *  64sc forms store them, the 32f and 32fc forms round them to float in the current rounding mode,
 *  and the _Sfs forms scale them by 2^-scaleFactor, ties to even, saturated to the result type. */
MOX_API MoxStatus MOX_CALL moxsDotProd_16s64s(const Mox16s* src1, const Mox16s* src2, int len,
                                              Mox64s* dp);
MOX_API MoxStatus MOX_CALL moxsDotProd_16s16sc64sc(const Mox16s* src1, const Mox16sc* src2, int len,
                                                   Mox64sc* dp);
MOX_API MoxStatus MOX_CALL moxsDotProd_16sc64sc(const Mox16sc* src1, const Mox16sc* src2, int len,
                                                Mox64sc* dp);
MOX_API MoxStatus MOX_CALL moxsDotProd_16s32f(const Mox16s* src1, const Mox16s* src2, int len,
                                              Mox32f* dp);
MOX_API MoxStatus MOX_CALL moxsDotProd_16s16sc32fc(const Mox16s* src1, const Mox16sc* src2, int len,
                                                   Mox32fc* dp);
MOX_API MoxStatus MOX_CALL moxsDotProd_16sc32fc(const Mox16sc* src1, const Mox16sc* src2, int len,
                                                Mox32fc* dp);
MOX_API MoxStatus MOX_CALL moxsDotProd_16s32s_Sfs(const Mox16s* src1, const Mox16s* src2, int len,
                                                  Mox32s* dp, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDotProd_16s_Sfs(const Mox16s* src1, const Mox16s* src2, int len,
                                               Mox16s* dp, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDotProd_16s16sc32sc_Sfs(const Mox16s* src1, const Mox16sc* src2,
                                                       int len, Mox32sc* dp, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDotProd_16s16sc_Sfs(const Mox16s* src1, const Mox16sc* src2, int len,
                                                   Mox16sc* dp, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDotProd_16sc32sc_Sfs(const Mox16sc* src1, const Mox16sc* src2,
                                                    int len, Mox32sc* dp, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDotProd_16sc_Sfs(const Mox16sc* src1, const Mox16sc* src2, int len,
                                                Mox16sc* dp, int scaleFactor);

/** 32-bit integer sources: every element is converted to double and every product rounded to
 *  double; the sum, in double, is multiplied by 2^-scaleFactor (scaleFactor clamped to
 *  [-31, 93], which changes no result) and rounded to nearest, ties to even, whatever the caller's
 *  rounding mode, which is left as it was. Values beyond the 32-bit range saturate. */
MOX_API MoxStatus MOX_CALL moxsDotProd_16s32s32s_Sfs(const Mox16s* src1, const Mox32s* src2,
                                                     int len, Mox32s* dp, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDotProd_32s_Sfs(const Mox32s* src1, const Mox32s* src2, int len,
                                               Mox32s* dp, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDotProd_32s32sc_Sfs(const Mox32s* src1, const Mox32sc* src2, int len,
                                                   Mox32sc* dp, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDotProd_32sc_Sfs(const Mox32sc* src1, const Mox32sc* src2, int len,
                                                Mox32sc* dp, int scaleFactor);

/** Floating point. The 32f forms multiply and add in single precision (moxsDotProd_32f: 16
 *  partial sums from 16 elements on, two below); the 32f...64f forms widen every element to double,
 *  so every product is exact, and add in double; the 64f forms work in double. The partial sums:
 *  32f32fc four complex sums, element k of each block of 12 into sum k mod 4 and the rest into the
 *  first, joined (P0 + P2) + (P1 + P3); 32f64f four sums of four lanes over blocks of 16, one more
 *  block of 8 into the first two, groups of 4 and single elements into the first, joined
 *  T = W1 + (W3 + (W0 + W2)), then (T0 + T1) + (T2 + T3); 32f32fc64fc elements 0 and 2 of each
 *  block of 4 into A, 1 and 3 and the rest into B, then A + B; 64f four sums of two lanes over
 *  blocks of 8, pairs and a single element into the first, T = (V0 + V1) + (V2 + V3), then
 *  T0 + T1; 64f64fc element k of each block of 4 into Sk and the rest into S0, joined
 *  (S0 + S1) + (S2 + S3); 32fc64fc and 64fc one sum each of re re, re im, im re and im im in
 *  index order. Addresses change none of these. */
MOX_API MoxStatus MOX_CALL moxsDotProd_32f(const Mox32f* src1, const Mox32f* src2, int len,
                                           Mox32f* dp);
MOX_API MoxStatus MOX_CALL moxsDotProd_32f32fc(const Mox32f* src1, const Mox32fc* src2, int len,
                                               Mox32fc* dp);
MOX_API MoxStatus MOX_CALL moxsDotProd_32fc(const Mox32fc* src1, const Mox32fc* src2, int len,
                                            Mox32fc* dp);
MOX_API MoxStatus MOX_CALL moxsDotProd_32f64f(const Mox32f* src1, const Mox32f* src2, int len,
                                              Mox64f* dp);
MOX_API MoxStatus MOX_CALL moxsDotProd_32f32fc64fc(const Mox32f* src1, const Mox32fc* src2, int len,
                                                   Mox64fc* dp);
MOX_API MoxStatus MOX_CALL moxsDotProd_32fc64fc(const Mox32fc* src1, const Mox32fc* src2, int len,
                                                Mox64fc* dp);
MOX_API MoxStatus MOX_CALL moxsDotProd_64f(const Mox64f* src1, const Mox64f* src2, int len,
                                           Mox64f* dp);
MOX_API MoxStatus MOX_CALL moxsDotProd_64f64fc(const Mox64f* src1, const Mox64fc* src2, int len,
                                               Mox64fc* dp);
MOX_API MoxStatus MOX_CALL moxsDotProd_64fc(const Mox64fc* src1, const Mox64fc* src2, int len,
                                            Mox64fc* dp);

/* ---- Extrema ----------------------------------------------------------------------------- */

/** The largest (smallest) element, as a scan from the front that keeps its running extreme
 *  unless an element is strictly greater (smaller). So among elements that compare equal, +0.0
 *  and -0.0 included, the first is written; a NaN is never taken after element 0, and a NaN in
 *  element 0 is the result. Errors: moxStatusNullPointer, then moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsMax_16s(const Mox16s* src, int len, Mox16s* max);
MOX_API MoxStatus MOX_CALL moxsMax_32s(const Mox32s* src, int len, Mox32s* max);
MOX_API MoxStatus MOX_CALL moxsMax_32f(const Mox32f* src, int len, Mox32f* max);
MOX_API MoxStatus MOX_CALL moxsMax_64f(const Mox64f* src, int len, Mox64f* max);
MOX_API MoxStatus MOX_CALL moxsMin_16s(const Mox16s* src, int len, Mox16s* min);
MOX_API MoxStatus MOX_CALL moxsMin_32s(const Mox32s* src, int len, Mox32s* min);
MOX_API MoxStatus MOX_CALL moxsMin_32f(const Mox32f* src, int len, Mox32f* min);
MOX_API MoxStatus MOX_CALL moxsMin_64f(const Mox64f* src, int len, Mox64f* min);

/** The same with the position of the first such element. The position cell is optional: with a
 *  null one, only the extreme is written. Positions are exact at every length. */
MOX_API MoxStatus MOX_CALL moxsMaxIndx_16s(const Mox16s* src, int len, Mox16s* max, int* index);
MOX_API MoxStatus MOX_CALL moxsMaxIndx_32s(const Mox32s* src, int len, Mox32s* max, int* index);
MOX_API MoxStatus MOX_CALL moxsMaxIndx_32f(const Mox32f* src, int len, Mox32f* max, int* index);
MOX_API MoxStatus MOX_CALL moxsMaxIndx_64f(const Mox64f* src, int len, Mox64f* max, int* index);
MOX_API MoxStatus MOX_CALL moxsMinIndx_16s(const Mox16s* src, int len, Mox16s* min, int* index);
MOX_API MoxStatus MOX_CALL moxsMinIndx_32s(const Mox32s* src, int len, Mox32s* min, int* index);
MOX_API MoxStatus MOX_CALL moxsMinIndx_32f(const Mox32f* src, int len, Mox32f* min, int* index);
MOX_API MoxStatus MOX_CALL moxsMinIndx_64f(const Mox64f* src, int len, Mox64f* min, int* index);

/** The largest (smallest) magnitude, |x| saturated to the type: -32768 has magnitude 32767 and
 *  -2147483648 has 2147483647, equal to those of 32767 and 2147483647. The scan of moxsMax_*
 *  (moxsMin_*) on the magnitudes decides the position, which is optional. */
MOX_API MoxStatus MOX_CALL moxsMaxAbs_16s(const Mox16s* src, int len, Mox16s* maxAbs);
MOX_API MoxStatus MOX_CALL moxsMaxAbs_32s(const Mox32s* src, int len, Mox32s* maxAbs);
MOX_API MoxStatus MOX_CALL moxsMinAbs_16s(const Mox16s* src, int len, Mox16s* minAbs);
MOX_API MoxStatus MOX_CALL moxsMinAbs_32s(const Mox32s* src, int len, Mox32s* minAbs);
MOX_API MoxStatus MOX_CALL moxsMaxAbsIndx_16s(const Mox16s* src, int len, Mox16s* maxAbs,
                                              int* index);
MOX_API MoxStatus MOX_CALL moxsMaxAbsIndx_32s(const Mox32s* src, int len, Mox32s* maxAbs,
                                              int* index);
MOX_API MoxStatus MOX_CALL moxsMinAbsIndx_16s(const Mox16s* src, int len, Mox16s* minAbs,
                                              int* index);
MOX_API MoxStatus MOX_CALL moxsMinAbsIndx_32s(const Mox32s* src, int len, Mox32s* minAbs,
                                              int* index);

/** The smallest and the largest element in one pass, by the scans of moxsMin_* and moxsMax_*
 *  (unsigned comparison for 8u, 16u and 32u). The Indx forms also write the first position of
 *  each; there, all five pointers are required. With min and max at one place, it ends holding
 *  the minimum, or for moxsMinMax_32f the maximum. */
MOX_API MoxStatus MOX_CALL moxsMinMax_8u(const Mox8u* src, int len, Mox8u* min, Mox8u* max);
MOX_API MoxStatus MOX_CALL moxsMinMax_16s(const Mox16s* src, int len, Mox16s* min, Mox16s* max);
MOX_API MoxStatus MOX_CALL moxsMinMax_16u(const Mox16u* src, int len, Mox16u* min, Mox16u* max);
MOX_API MoxStatus MOX_CALL moxsMinMax_32s(const Mox32s* src, int len, Mox32s* min, Mox32s* max);
MOX_API MoxStatus MOX_CALL moxsMinMax_32u(const Mox32u* src, int len, Mox32u* min, Mox32u* max);
MOX_API MoxStatus MOX_CALL moxsMinMax_32f(const Mox32f* src, int len, Mox32f* min, Mox32f* max);
MOX_API MoxStatus MOX_CALL moxsMinMax_64f(const Mox64f* src, int len, Mox64f* min, Mox64f* max);
MOX_API MoxStatus MOX_CALL moxsMinMaxIndx_8u(const Mox8u* src, int len, Mox8u* min, int* minIndex,
                                             Mox8u* max, int* maxIndex);
MOX_API MoxStatus MOX_CALL moxsMinMaxIndx_16s(const Mox16s* src, int len, Mox16s* min,
                                              int* minIndex, Mox16s* max, int* maxIndex);
MOX_API MoxStatus MOX_CALL moxsMinMaxIndx_16u(const Mox16u* src, int len, Mox16u* min,
                                              int* minIndex, Mox16u* max, int* maxIndex);
MOX_API MoxStatus MOX_CALL moxsMinMaxIndx_32s(const Mox32s* src, int len, Mox32s* min,
                                              int* minIndex, Mox32s* max, int* maxIndex);
MOX_API MoxStatus MOX_CALL moxsMinMaxIndx_32u(const Mox32u* src, int len, Mox32u* min,
                                              int* minIndex, Mox32u* max, int* maxIndex);
MOX_API MoxStatus MOX_CALL moxsMinMaxIndx_32f(const Mox32f* src, int len, Mox32f* min,
                                              int* minIndex, Mox32f* max, int* maxIndex);
MOX_API MoxStatus MOX_CALL moxsMinMaxIndx_64f(const Mox64f* src, int len, Mox64f* min,
                                              int* minIndex, Mox64f* max, int* maxIndex);

/** dst[n] = src1[n] if it is greater (smaller) than src2[n], else src2[n]: so src2[n] where
 *  either is NaN or the two are zeros. dst may be either source. The count is unsigned: only 0 is
 *  refused, with moxStatusBadLength, after the pointers. */
MOX_API MoxStatus MOX_CALL moxsMaxEvery_8u(const Mox8u* src1, const Mox8u* src2, Mox8u* dst,
                                           Mox32u len);
MOX_API MoxStatus MOX_CALL moxsMaxEvery_16u(const Mox16u* src1, const Mox16u* src2, Mox16u* dst,
                                            Mox32u len);
MOX_API MoxStatus MOX_CALL moxsMaxEvery_32f(const Mox32f* src1, const Mox32f* src2, Mox32f* dst,
                                            Mox32u len);
MOX_API MoxStatus MOX_CALL moxsMaxEvery_64f(const Mox64f* src1, const Mox64f* src2, Mox64f* dst,
                                            Mox32u len);
MOX_API MoxStatus MOX_CALL moxsMinEvery_8u(const Mox8u* src1, const Mox8u* src2, Mox8u* dst,
                                           Mox32u len);
MOX_API MoxStatus MOX_CALL moxsMinEvery_16u(const Mox16u* src1, const Mox16u* src2, Mox16u* dst,
                                            Mox32u len);
MOX_API MoxStatus MOX_CALL moxsMinEvery_32f(const Mox32f* src1, const Mox32f* src2, Mox32f* dst,
                                            Mox32u len);
MOX_API MoxStatus MOX_CALL moxsMinEvery_64f(const Mox64f* src1, const Mox64f* src2, Mox64f* dst,
                                            Mox32u len);

/** srcDst[n] = src[n] if it is greater (smaller) than srcDst[n], else srcDst[n] unchanged, also
 *  where either is NaN. The one exception is moxsMinEvery_64f_I, which keeps srcDst[n] if it is
 *  smaller than src[n] and else writes src[n]. The 64f forms count in unsigned 32 bits as above;
 *  the others refuse a len below 1. */
MOX_API MoxStatus MOX_CALL moxsMaxEvery_8u_I(const Mox8u* src, Mox8u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMaxEvery_16u_I(const Mox16u* src, Mox16u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMaxEvery_16s_I(const Mox16s* src, Mox16s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMaxEvery_32s_I(const Mox32s* src, Mox32s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMaxEvery_32f_I(const Mox32f* src, Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMaxEvery_64f_I(const Mox64f* src, Mox64f* srcDst, Mox32u len);
MOX_API MoxStatus MOX_CALL moxsMinEvery_8u_I(const Mox8u* src, Mox8u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMinEvery_16u_I(const Mox16u* src, Mox16u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMinEvery_16s_I(const Mox16s* src, Mox16s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMinEvery_32s_I(const Mox32s* src, Mox32s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMinEvery_32f_I(const Mox32f* src, Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMinEvery_64f_I(const Mox64f* src, Mox64f* srcDst, Mox32u len);

/** The order of the largest magnitude M. Integers: the number of significant bits of M, with
 *  |-32768| = 32768 (and |-2^31| = 2^31), so 0 to 16 (32). Floats: 0 for M = 0, otherwise
 *  E - 126 (64f: E - 1022) for the biased exponent E of M, which is floor(log2 M) + 1 for a normal
 *  M; a 64f M below 2^-1042 gives 0. Infinite and NaN elements count as 0 and give the warning
 *  moxStatusWarnNonFinite; the order is written then too. The float forms leave the invalid flag
 *  of MXCSR clear. The length is tested first: moxStatusBadLength, then moxStatusNullPointer. */
MOX_API MoxStatus MOX_CALL moxsMaxOrder_16s(const Mox16s* src, int len, int* order);
MOX_API MoxStatus MOX_CALL moxsMaxOrder_32s(const Mox32s* src, int len, int* order);
MOX_API MoxStatus MOX_CALL moxsMaxOrder_32f(const Mox32f* src, int len, int* order);
MOX_API MoxStatus MOX_CALL moxsMaxOrder_64f(const Mox64f* src, int len, int* order);

/* ---- Norms ------------------------------------------------------------------------------- */

/** Norms of src, and of the difference src1[n] - src2[n] (formed in the element precision, exactly
 *  for 16s): Inf the largest magnitude, L1 the sum of magnitudes, L2 the square root of the sum
 *  of squared magnitudes, L2Sqr that sum itself. A complex magnitude is sqrt(re^2 + im^2).
 *  32f and 64f (single and double precision, the L2 root in the same): accumulators A and B of
 *  16 bytes take groups of elements in turn, the rest goes into A as a group, a pair and a single
 *  element (the lanes they leave taking +0), L = A op B, joined (L1 op L3) op (L0 op L2), or
 *  L0 op L1. 32fc: squared magnitudes and magnitudes in single precision in four lanes, element
 *  4g + j into lane j and the rest into lane 0, joined in double as (L1 + L3) + (L0 + L2); L2 of
 *  the elements keeps the squares of the parts apart until the join; the Inf norm takes one
 *  root of the largest squared magnitude. 64fc: double precision, element 2k into lane 0 and
 *  2k + 1 into lane 1, joined L1 op L0. The largest magnitude starts from 0, and a running
 *  maximum d takes a value s as d > s ? d : s, so that a NaN gives way to what follows it. */
MOX_API MoxStatus MOX_CALL moxsNorm_Inf_32f(const Mox32f* src, int len, Mox32f* norm);
MOX_API MoxStatus MOX_CALL moxsNorm_Inf_64f(const Mox64f* src, int len, Mox64f* norm);
MOX_API MoxStatus MOX_CALL moxsNorm_Inf_32fc32f(const Mox32fc* src, int len, Mox32f* norm);
MOX_API MoxStatus MOX_CALL moxsNorm_Inf_64fc64f(const Mox64fc* src, int len, Mox64f* norm);
MOX_API MoxStatus MOX_CALL moxsNorm_L1_32f(const Mox32f* src, int len, Mox32f* norm);
MOX_API MoxStatus MOX_CALL moxsNorm_L1_64f(const Mox64f* src, int len, Mox64f* norm);
MOX_API MoxStatus MOX_CALL moxsNorm_L1_32fc64f(const Mox32fc* src, int len, Mox64f* norm);
MOX_API MoxStatus MOX_CALL moxsNorm_L1_64fc64f(const Mox64fc* src, int len, Mox64f* norm);
MOX_API MoxStatus MOX_CALL moxsNorm_L2_32f(const Mox32f* src, int len, Mox32f* norm);
MOX_API MoxStatus MOX_CALL moxsNorm_L2_64f(const Mox64f* src, int len, Mox64f* norm);
MOX_API MoxStatus MOX_CALL moxsNorm_L2_32fc64f(const Mox32fc* src, int len, Mox64f* norm);
MOX_API MoxStatus MOX_CALL moxsNorm_L2_64fc64f(const Mox64fc* src, int len, Mox64f* norm);
MOX_API MoxStatus MOX_CALL moxsNormDiff_Inf_32f(const Mox32f* src1, const Mox32f* src2, int len,
                                                Mox32f* norm);
MOX_API MoxStatus MOX_CALL moxsNormDiff_Inf_64f(const Mox64f* src1, const Mox64f* src2, int len,
                                                Mox64f* norm);
MOX_API MoxStatus MOX_CALL moxsNormDiff_Inf_32fc32f(const Mox32fc* src1, const Mox32fc* src2,
                                                    int len, Mox32f* norm);
MOX_API MoxStatus MOX_CALL moxsNormDiff_Inf_64fc64f(const Mox64fc* src1, const Mox64fc* src2,
                                                    int len, Mox64f* norm);
MOX_API MoxStatus MOX_CALL moxsNormDiff_L1_32f(const Mox32f* src1, const Mox32f* src2, int len,
                                               Mox32f* norm);
MOX_API MoxStatus MOX_CALL moxsNormDiff_L1_64f(const Mox64f* src1, const Mox64f* src2, int len,
                                               Mox64f* norm);
MOX_API MoxStatus MOX_CALL moxsNormDiff_L1_32fc64f(const Mox32fc* src1, const Mox32fc* src2,
                                                   int len, Mox64f* norm);
MOX_API MoxStatus MOX_CALL moxsNormDiff_L1_64fc64f(const Mox64fc* src1, const Mox64fc* src2,
                                                   int len, Mox64f* norm);
MOX_API MoxStatus MOX_CALL moxsNormDiff_L2_32f(const Mox32f* src1, const Mox32f* src2, int len,
                                               Mox32f* norm);
MOX_API MoxStatus MOX_CALL moxsNormDiff_L2_64f(const Mox64f* src1, const Mox64f* src2, int len,
                                               Mox64f* norm);
MOX_API MoxStatus MOX_CALL moxsNormDiff_L2_32fc64f(const Mox32fc* src1, const Mox32fc* src2,
                                                   int len, Mox64f* norm);
MOX_API MoxStatus MOX_CALL moxsNormDiff_L2_64fc64f(const Mox64fc* src1, const Mox64fc* src2,
                                                   int len, Mox64f* norm);

/** 16-bit data: exact integer norms (Inf up to 32768, or 65535 for a difference). The 32f forms
 *  round them to float in the current rounding mode (L2: the root of the exact sum, taken in
 *  double). The _Sfs forms scale by 2^-scaleFactor and truncate, never round, saturating at the
 *  largest value of the result; the L2 forms scale the double root. */
MOX_API MoxStatus MOX_CALL moxsNorm_Inf_16s32f(const Mox16s* src, int len, Mox32f* norm);
MOX_API MoxStatus MOX_CALL moxsNorm_Inf_16s32s_Sfs(const Mox16s* src, int len, Mox32s* norm,
                                                   int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsNorm_L1_16s32f(const Mox16s* src, int len, Mox32f* norm);
MOX_API MoxStatus MOX_CALL moxsNorm_L1_16s32s_Sfs(const Mox16s* src, int len, Mox32s* norm,
                                                  int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsNorm_L1_16s64s_Sfs(const Mox16s* src, int len, Mox64s* norm,
                                                  int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsNorm_L2_16s32f(const Mox16s* src, int len, Mox32f* norm);
MOX_API MoxStatus MOX_CALL moxsNorm_L2_16s32s_Sfs(const Mox16s* src, int len, Mox32s* norm,
                                                  int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsNorm_L2Sqr_16s64s_Sfs(const Mox16s* src, int len, Mox64s* norm,
                                                     int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsNormDiff_Inf_16s32f(const Mox16s* src1, const Mox16s* src2, int len,
                                                   Mox32f* norm);
MOX_API MoxStatus MOX_CALL moxsNormDiff_Inf_16s32s_Sfs(const Mox16s* src1, const Mox16s* src2,
                                                       int len, Mox32s* norm, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsNormDiff_L1_16s32f(const Mox16s* src1, const Mox16s* src2, int len,
                                                  Mox32f* norm);
MOX_API MoxStatus MOX_CALL moxsNormDiff_L1_16s32s_Sfs(const Mox16s* src1, const Mox16s* src2,
                                                      int len, Mox32s* norm, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsNormDiff_L1_16s64s_Sfs(const Mox16s* src1, const Mox16s* src2,
                                                      int len, Mox64s* norm, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsNormDiff_L2_16s32f(const Mox16s* src1, const Mox16s* src2, int len,
                                                  Mox32f* norm);
MOX_API MoxStatus MOX_CALL moxsNormDiff_L2_16s32s_Sfs(const Mox16s* src1, const Mox16s* src2,
                                                      int len, Mox32s* norm, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsNormDiff_L2Sqr_16s64s_Sfs(const Mox16s* src1, const Mox16s* src2,
                                                         int len, Mox64s* norm, int scaleFactor);

/* ---- Robust estimation ------------------------------------------------------------------ */

/** The Cauchy estimator of residuals x for a scale c, in single precision:
 *  srcDst[n] = 0.5 ln(1 + (x r)^2) with r = 1 / c, the logarithm that of moxsLn_32f_I. */
MOX_API MoxStatus MOX_CALL moxsCauchy_32f_I(Mox32f* srcDst, int len, Mox32f c);

/** Its derivatives, in single precision:
 *  srcDst[n] = x / (c^2 + x^2), and for DD2 also d2f[n] = q^2 (c^2 - x^2) with q = 1 / (c^2 + x^2).
 *  Where c^2 + x^2 overflows, both results are 0. d2f must not overlap srcDst. Errors:
 * moxStatusNullPointer (srcDst, then d2f), moxStatusBadLength, then moxStatusNonPositiveParam for c
 * of 0 or less; a NaN c gives NaN. */
MOX_API MoxStatus MOX_CALL moxsCauchyD_32f_I(Mox32f* srcDst, int len, Mox32f c);
MOX_API MoxStatus MOX_CALL moxsCauchyDD2_32f_I(Mox32f* srcDst, Mox32f* d2f, int len, Mox32f c);

/* ---- Zero crossings, ranges and nearest values ------------------------------------------- */

/** A measure of sign changes over the pairs (x[n], x[n+1]), as a float: zcType 0 counts negative
 *  products (32f: the single-precision product, so one that underflows or is NaN does not
 *  count); 1 counts pairs whose sign bits differ, -0.0 being negative; 2 is half the sum of
 *  |sgn(x[n+1]) - sgn(x[n])|, sgn(-0.0) and sgn(NaN) being 0, where the 16s form drops the half.
 *  One element gives 0. Errors: moxStatusNullPointer, moxStatusBadLength for len below 1, then
 *  moxStatusBadCrossingType for any other type. */
MOX_API MoxStatus MOX_CALL moxsZeroCrossing_16s32f(const Mox16s* src, int len, Mox32f* valZC,
                                                   int zcType);
MOX_API MoxStatus MOX_CALL moxsZeroCrossing_32f(const Mox32f* src, int len, Mox32f* valZC,
                                                int zcType);

/** The number of elements with lowerBound < src[n] < upperBound. */
MOX_API MoxStatus MOX_CALL moxsCountInRange_32s(const Mox32s* src, int len, int* counts,
                                                Mox32s lowerBound, Mox32s upperBound);

/** The entry of an ascending table nearest to a value, and its index: the last entry not above
 *  the value, or the next one when that is strictly nearer, so ties go to the lower index; a
 *  value at or beyond an end gives that end. The order of the table is not checked. Errors:
 *  moxStatusNullPointer for a null pointer (the input vector and the outputs, then the table),
 *  moxStatusBadLength for a len or tblLen below 1. */
MOX_API MoxStatus MOX_CALL moxsFindNearestOne_16u(Mox16u inpVal, Mox16u* outVal, int* outIndex,
                                                  const Mox16u* table, int tblLen);
MOX_API MoxStatus MOX_CALL moxsFindNearest_16u(const Mox16u* vals, Mox16u* outVals, int* outIndexes,
                                               int len, const Mox16u* table, int tblLen);

#endif
